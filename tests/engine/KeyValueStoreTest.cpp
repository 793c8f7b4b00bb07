/*
 * Exercises the key-value store against real files in a fresh temporary folder: plain saving and
 * loading, damaged or unreadable files, locking, failing writes and a process killed while saving.
 * A typical test saves or plants files, makes the store load again through reopen(), and then
 * checks the load report, the values, the log and the files. flush() hands the values to a writer
 * and waitForSaves() waits for it, so the disk is examined after a wait, an inline save or a
 * reopen. The store is one instance per process with static settings, which the fixture puts back
 * after each test. The last test checks the CRC-32 function on its own.
 */
#include "engine/Crc32.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using engine::KeyValueStore;
using engine::StoreLoadReport;
using Outcome = engine::StoreLoadReport::Outcome;
using Values = std::map<std::string, std::string>;
namespace fs = std::filesystem;

namespace {

// A store file as the game wrote it before lines carried checksums.
const std::string kOldFormatFile = "brinewall-store 1\n:levels :4321\n:money :100\n:sound%20on :true\nend 3 df6be619\n";

// Binary mode keeps line ends as they are, so damaged files can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary and closes at the end of the statement, so the text is in the file
// before the next call. It creates no folders; tests that plant files make the directory first.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = test_support::freshTempPath("bw-store");
        KeyValueStore::setDataDirectory(directory.string());
        // Collects log lines so that a test can demand silence or look for a message. The sink
        // captures this fixture and has to be removed in TearDown.
        engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        // The order matters. Destroying the store can still save, so the listener goes first,
        // because it may refer to locals of a finished test, and the folder is removed last.
        KeyValueStore::setSavedListener(nullptr);
        KeyValueStore::destroyInstance();
        KeyValueStore::setSavesInline(false);
        KeyValueStore::setFileReplacer({});
        engine::setLogSink(nullptr);
        std::error_code error;
        // Emptying a folder needs owner rights on it, so they are added back first. The error code
        // keeps a failed clean-up from throwing.
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(directory, error);
    }
    // Forgets the in-memory store so the next access reads the file again.
    KeyValueStore& reopen() {
        KeyValueStore::setDataDirectory("");
        KeyValueStore::setDataDirectory(directory.string());
        // Use the reference returned here afterwards, not one taken before the call.
        return KeyValueStore::instance();
    }
    // Saves `values` as one generation, as the game would.
    void save(const Values& values) {
        auto& store = KeyValueStore::instance();
        for (const auto& [key, value] : values) {
            store.setString(key, value);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(store.flush());
        // Without the wait the files might not hold these values yet when the helper returns.
        ASSERT_TRUE(store.waitForSaves());
    }
    fs::path current() const { return directory / KeyValueStore::kFileName; }
    fs::path previous() const { return directory / KeyValueStore::kPreviousFileName; }
    // The name a damaged file is expected to be kept under: the original path with .damaged-1 for
    // the first, .damaged-2 for the next.
    fs::path aside(const fs::path& file, int n = 1) const { return file.string() + ".damaged-" + std::to_string(n); }
    fs::path directory;
    std::string logged;
};

// Flips a bit of the byte `offset` into the first `what`.
std::string flipFirst(std::string text, const std::string& what, std::size_t offset = 0) {
    // Changes one bit, so the text stays plausible: with ":money :" and offset 8 the first digit
    // of 250 goes from '2' (0x32) to '6' (0x36), giving 650, which looks like a good number.
    // `what` must occur in the text.
    text[text.find(what) + offset] ^= 0x04;
    return text;
}

}  // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndARestart) {
    auto& store = KeyValueStore::instance();
    EXPECT_EQ(store.getInteger("missing", 42), 42);
    store.setBool("soundEnabled", false);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    store.setInteger("negative", -2147483647 - 1);
    // An entry takes one line with a space after its key, so spaces, line breaks and percent signs
    // inside a key or value come back whole only if they are escaped.
    store.setString("awkward key\nwith = signs", "spaces, % signs,\ttabs\nand lines");
    store.setString("empty", "");
    ASSERT_TRUE(store.flush());

    // There is no wait between the flush and this reopen: dropping the old store must let the
    // queued save finish.
    auto& again = reopen();
    EXPECT_FALSE(again.getBool("soundEnabled", true));
    EXPECT_EQ(again.getInteger("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getString("awkward key\nwith = signs"), "spaces, % signs,\ttabs\nand lines");
    // An empty value is a value: the key exists, and the fallback below must not be used for it.
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_EQ(again.loadReport().outcome, Outcome::Clean);
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(KeyValueStoreTest, FilesWrittenByTheEarlierFormatAreRead) {
    fs::create_directories(directory);
    writeText(current(), kOldFormatFile);
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Clean);
    EXPECT_EQ(store.getInteger("money"), 100);
    EXPECT_EQ(store.getString("levels"), "4321");
    // The file spells this key sound%20on, so escapes are decoded in keys as well as in values.
    EXPECT_TRUE(store.getBool("sound on"));
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreNotOnDisk) {
    KeyValueStore::instance().setInteger("a", 1);
    KeyValueStore::instance().flush();
    KeyValueStore::instance().setInteger("a", 2);
    // Waits for the save of 1. The 2 was set after that flush, so it must not slip into a save
    // already handed over: a flush takes the values as they stand when it is called.
    ASSERT_TRUE(KeyValueStore::instance().waitForSaves());
    Values values;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(readText(current()), values, error)) << error;
    EXPECT_EQ(values["a"], "1");
}

// The browser copies the store into its own storage when told of a save:
// told once for each save handed to the writer, never for a flush that
// saves nothing, nor by a store that does not save at all.
TEST_F(KeyValueStoreTest, TheSavedListenerHearsOfEverySaveAndOfNothingElse) {
    int told = 0;
    KeyValueStore::setSavedListener([&told] { ++told; });
    auto& store = KeyValueStore::instance();
    // A flush with nothing to save still succeeds, so its result alone does not tell whether
    // anything was written.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(told, 0) << "nothing changed, nothing saved";
    store.setInteger("money", 1);
    EXPECT_TRUE(store.flush());
    // Counted before any wait: the listener is called by the time flush returns, not when the
    // writing has ended.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(told, 1) << "a second flush of the same values saves nothing";
    store.setInteger("money", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(told, 2);
    ASSERT_TRUE(store.waitForSaves());

    // The old store goes before its folder is swapped for a file, so no late save of its own meets
    // the change.
    KeyValueStore::destroyInstance();
    fs::create_directories(directory.parent_path());
    fs::remove_all(directory);
    writeText(directory, "a file where the folder should be");
    auto& unsaving = reopen();
    unsaving.setInteger("money", 3);
    EXPECT_FALSE(unsaving.flush());
    EXPECT_EQ(told, 2) << "a store that cannot save tells of no save";
    // Torn down while `told` still exists and the file still blocks the folder.
    KeyValueStore::destroyInstance();
    fs::remove(directory);
}

// The game's shutdown tears the store down without a flush of its own: what
// was changed since the last save must reach the disk there.
TEST_F(KeyValueStoreTest, TearingTheStoreDownSavesWhatWasNotYetFlushed) {
    KeyValueStore::instance().setInteger("a", 1);
    ASSERT_TRUE(KeyValueStore::instance().flush());
    KeyValueStore::instance().setInteger("a", 2);
    KeyValueStore::instance().setString("late", "kept");
    KeyValueStore::destroyInstance();

    // The old instance is gone, so this call builds a new store from the files.
    auto& again = KeyValueStore::instance();
    EXPECT_EQ(again.getInteger("a"), 2);
    EXPECT_EQ(again.getString("late"), "kept");
}

TEST_F(KeyValueStoreTest, ValuesOfAnotherTypeReadAsTheFallback) {
    auto& store = KeyValueStore::instance();
    store.setString("word", "hello");
    // Twenty digits, more than even 64 bits hold. Such a number must read as the fallback, not be
    // cut down to the largest int.
    store.setString("huge", "99999999999999999999");
    store.setInteger("number", 7);
    EXPECT_EQ(store.getInteger("word", -1), -1);
    EXPECT_EQ(store.getInteger("huge", -1), -1);
    // A fallback of true shows that an unknown word is not simply taken as false.
    EXPECT_EQ(store.getBool("word", true), true);
    EXPECT_EQ(store.getString("number"), "7");
}

// After a save both files hold it, each a file of its own: one damaged file
// (an inode hit, a cut) must leave the other whole.
TEST_F(KeyValueStoreTest, EachSaveWritesTheStoreAndASeparateSecondCopy) {
    save({{"round", "1"}});
    save({{"round", "2"}});
    Values values;
    std::string error;
    for (const fs::path& file : {current(), previous()}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(KeyValueStore::parse(readText(file), values, error)) << error;
        // The second file holds round 2, not round 1: despite the name previous() it is a copy of
        // the last save.
        EXPECT_EQ(values["round"], "2");
    }
    struct stat one {
    }, other{};
    ASSERT_EQ(::stat(current().c_str(), &one), 0);
    ASSERT_EQ(::stat(previous().c_str(), &other), 0);
    EXPECT_NE(one.st_ino, other.st_ino) << "a hard link would share any damage";
}

TEST_F(KeyValueStoreTest, FlushesAskedForDuringASaveEndInTheLastState) {
    // Starts the rule that is checked at the end: the tail is as long as the round number, here 0.
    save({{"round", "0"}, {"tail", ""}});
    auto& store = KeyValueStore::instance();
    // Two hundred flushes without a wait, so new ones arrive while an earlier save may still be
    // running. Each must be accepted, and the last must win.
    for (int round = 1; round <= 200; ++round) {
        store.setInteger("round", round);
        store.setString("tail", std::string(static_cast<std::size_t>(round), 'x'));
        ASSERT_TRUE(store.flush());
    }
    ASSERT_TRUE(store.waitForSaves());
    EXPECT_EQ(reopen().getInteger("round"), 200);
    Values older;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(readText(previous()), older, error)) << error;
    // Round and tail must come from the same flush: a file saying round 57 has to hold 57 x's. A
    // mixture of two states would break this.
    EXPECT_EQ(older["tail"].size(), static_cast<std::size_t>(std::stoi(older["round"]))) << "a complete earlier state";
}

namespace {

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

std::string withoutLine(std::string text, const std::string& start) {
    // `start` must occur in the text. The length counts the line break too: in "ab\n:pack
    // :1\ncd\n" the line starts at 3 and its break is at 11, so 9 characters go.
    const std::size_t line = text.find(start);
    return text.erase(line, text.find('\n', line) + 1 - line);
}

// Every kind of damage a file meets, each as one change to a sound file.
struct Damage {
    const char* name;
    // Works on the text DamageTable builds; several entries search it for :levels, :money or
    // :pack, so those keys must stay in that table's values.
    std::function<std::string(const std::string&)> apply;
    bool readsAsSaved;  // a conversion the store reads through, not damage
};

std::vector<Damage> damages() {
    // Some of these are nearly invisible. Cutting the last byte loses just the final line break,
    // and with an entry line gone the remaining lines are still whole, so the file has to be
    // judged as a whole and not line by line alone.
    return {
        {"a flipped byte in a value", [](const std::string& t) { return flipFirst(t, ":money :", 8); }, false},
        {"a flipped byte in the header", [](const std::string& t) { return flipFirst(t, "store"); }, false},
        {"a flipped byte in a line checksum",
         [](const std::string& t) {
             std::string out = t;
             // The byte before the line break is the last one of the line's checksum. The value
             // itself is intact, but the line no longer matches its sum.
             out[out.find('\n', out.find(":levels")) - 1] ^= 0x04;
             return out;
         },
         false},
        {"cut in half", [](const std::string& t) { return t.substr(0, t.size() / 2); }, false},
        {"cut before its last byte", [](const std::string& t) { return t.substr(0, t.size() - 1); }, false},
        {"the end line gone", [](const std::string& t) { return t.substr(0, t.rfind("end ")); }, false},
        {"the header gone", [](const std::string& t) { return t.substr(t.find('\n') + 1); }, false},
        {"an entry line gone", [](const std::string& t) { return withoutLine(t, ":pack"); }, false},
        {"a garbage line added",
         [](const std::string& t) { return t.substr(0, t.find(":money")) + "@#!\n" + t.substr(t.find(":money")); },
         false},
        {"line ends converted to CRLF", crlf, true},
        {"not ours", [](const std::string&) { return std::string("<xml>hello</xml>\n"); }, false},
        {"empty", [](const std::string&) { return std::string(); }, false},
        {"grown past any store",
         [](const std::string& t) {
             // The sound text still stands at the front; it is the size, one MiB and more over the
             // limit, that makes this file unacceptable.
             return t + std::string(engine::file_limits::kStore + engine::file_limits::kMiB, 'x');
         },
         false},
    };
}

}  // namespace

// One damage at a time to the store file, to its second copy, or to both, as
// the store writes them (both hold the last save): no single damage costs
// anything saved; with both damaged every line that still reads is kept.
TEST_F(KeyValueStoreTest, DamageTable) {
    const Values latest = {{"levels", "4322"}, {"money", "250"}, {"pack", "1"}, {"sound", "true"}};
    const std::string sound = KeyValueStore::serialize(latest);
    enum class Where { Store, SecondCopy, Both };
    for (const Damage& damage : damages()) {
        for (Where where : {Where::Store, Where::SecondCopy, Where::Both}) {
            const char* whereName = where == Where::Store ? "the store" : where == Where::Both ? "both" : "the copy";
            SCOPED_TRACE(std::string(damage.name) + " to " + whereName);
            // The store of the previous round goes before the folder does, so nothing it saves can
            // land among the files planted next.
            KeyValueStore::destroyInstance();
            fs::remove_all(directory);
            fs::create_directories(directory);
            const std::string damaged = damage.apply(sound);
            // With Where::Store the first file is damaged and the second sound, with SecondCopy
            // the reverse, and with Both the two get the same damaged text.
            writeText(current(), where == Where::SecondCopy ? sound : damaged);
            writeText(previous(), where == Where::Store ? sound : damaged);
            logged.clear();
            auto& store = reopen();
            const StoreLoadReport& report = store.loadReport();
            // Holds for each row and place: damage is repaired or put aside, but it does not stop
            // saving.
            EXPECT_TRUE(report.savesProgress());
            if (damage.readsAsSaved) {
                EXPECT_EQ(report.outcome, Outcome::Clean) << logged;
            } else if (where == Where::Both) {
                // Which of the two depends on the damage: a foreign or empty file leaves no line
                // to salvage, while a flipped value leaves its neighbours. In both cases the two
                // files are kept aside byte for byte.
                EXPECT_TRUE(report.outcome == Outcome::Salvaged || report.outcome == Outcome::Lost) << logged;
                EXPECT_EQ(readText(aside(current())), damaged);
                EXPECT_EQ(readText(aside(previous())), damaged);
            } else {
                const bool inStore = where == Where::Store;
                // The outcome tells which file was hit. A bad store file is restored from the
                // copy, while a bad copy is merely reported, since the store file still has
                // everything.
                EXPECT_EQ(report.outcome, inStore ? Outcome::RestoredPrevious : Outcome::PreviousDamaged) << logged;
                EXPECT_EQ(report.path, inStore ? current().string() : previous().string()) << "names the bad file";
                const fs::path bad = inStore ? current() : previous();
                EXPECT_EQ(readText(aside(bad)), damaged) << "the damaged file is kept as it was";
                ASSERT_EQ(report.keptAs.size(), 1u);
                EXPECT_EQ(report.keptAs.front(), aside(bad).string());
                EXPECT_NE(logged.find(aside(bad).string()), std::string::npos) << logged;
            }
            // Whatever is held was saved so; a single damage costs nothing.
            for (const auto& [key, value] : latest) {
                // With one file damaged, each value must be there. With both damaged a key may be
                // missing, but it must not come back altered: money may be absent, never 650.
                if (where != Where::Both || damage.readsAsSaved) {
                    EXPECT_EQ(store.getString(key, "(absent)"), value) << key;
                } else if (store.hasKey(key)) {
                    EXPECT_EQ(store.getString(key), value) << key;
                }
            }

            // Play goes on and saves normally; the next start is clean and
            // has both copies again.
            store.setInteger("after", 5);
            EXPECT_TRUE(store.flush());
            // Loads what the flush has just written, which shows that the repair reached the disk
            // and not just memory.
            auto& again = reopen();
            EXPECT_EQ(again.loadReport().outcome, Outcome::Clean) << logged;
            EXPECT_EQ(again.getInteger("after"), 5);
            Values copy;
            std::string error;
            EXPECT_TRUE(KeyValueStore::parse(readText(previous()), copy, error)) << error;
            // Which keys survive double damage differs from row to row, so the expected copy is
            // built from those the store still holds, with their saved values, plus the new entry.
            EXPECT_EQ(copy, [&] {
                Values v;
                for (const auto& [key, value] : latest) {
                    if (again.hasKey(key)) {
                        v[key] = value;
                    }
                }
                v["after"] = "5";
                return v;
            }());
        }
    }
}

// Folders saved by earlier versions hold the state before the last change in
// the second file. A damaged store file then keeps every line of it that
// still reads; only what it lost comes from the older copy.
TEST_F(KeyValueStoreTest, ADamagedStoreKeepsItsSoundLinesOverAnOlderCopy) {
    // Older in levels and money, equal in pack and without sound, so a value shows which file it
    // was taken from.
    const Values earlier = {{"levels", "4321"}, {"money", "100"}, {"pack", "1"}};
    const Values latest = {{"levels", "4322"}, {"money", "250"}, {"pack", "1"}, {"sound", "true"}};
    const std::string latestText = KeyValueStore::serialize(latest);
    struct Case {
        const char* name;
        std::string current;
        Values expected;
    };
    // In the first case 650 fails its checksum, so money falls back to 100 while levels stays
    // 4322. Cut after the first entry, the store file gives only levels, the copy adds money and
    // pack, and sound is in neither. The last case has no line checksums at all, yet its lines are
    // still used, with pack coming from the copy.
    const Case cases[] = {
        {"a flipped byte in one value",
         flipFirst(latestText, ":money :", 8),
         {{"levels", "4322"}, {"money", "100"}, {"pack", "1"}, {"sound", "true"}}},
        {"the header and end lines gone", latestText.substr(latestText.find('\n') + 1, latestText.rfind("end ")),
         latest},
        {"cut after its first entry",
         latestText.substr(0, latestText.find(":money")),
         {{"levels", "4322"}, {"money", "100"}, {"pack", "1"}}},
        {"an earlier-format file with a damaged header",
         flipFirst(kOldFormatFile, "store"),
         {{"levels", "4321"}, {"money", "100"}, {"pack", "1"}, {"sound on", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::destroyInstance();
        fs::remove_all(directory);
        fs::create_directories(directory);
        writeText(current(), c.current);
        writeText(previous(), KeyValueStore::serialize(earlier));
        auto& store = reopen();
        // Reported as restored even where most values came from the damaged file itself.
        EXPECT_EQ(store.loadReport().outcome, Outcome::RestoredPrevious);
        Values held;
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(store.getString(key, "(absent)"), value) << key;
        }
        // A key that neither file can supply must be absent, not present with some default.
        EXPECT_EQ(store.hasKey("sound"), c.expected.count("sound") != 0);
    }
}

TEST_F(KeyValueStoreTest, WithBothCopiesDamagedEverySoundLineOfEitherIsKept) {
    const std::string latestText = KeyValueStore::serialize({{"levels", "4322"}, {"money", "250"}, {"pack", "1"}});
    const std::string earlierText = KeyValueStore::serialize({{"levels", "4321"}, {"money", "100"}, {"old", "x"}});
    fs::create_directories(directory);
    writeText(current(), flipFirst(latestText, ":money :", 8));
    // Keys are written in sorted order, so cutting at :old leaves levels and money whole and
    // removes the end line as well.
    writeText(previous(), earlierText.substr(0, earlierText.find(":old")));
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Salvaged);
    // Counts keys, not lines. Four sound lines are left, levels and pack in the store file and
    // levels and money in the copy, but levels is in both.
    EXPECT_EQ(store.loadReport().kept, 3u);
    EXPECT_EQ(store.getString("levels"), "4322") << "the store file's own line is newer";
    EXPECT_EQ(store.getString("money"), "100") << "the only sound line left of it";
    EXPECT_EQ(store.getString("pack"), "1");
    EXPECT_FALSE(store.hasKey("old"));

    KeyValueStore::destroyInstance();
    fs::remove_all(directory);
    fs::create_directories(directory);
    writeText(current(), "garbage\n");
    writeText(previous(), "more garbage\n");
    // With no sound line in either file there is nothing to salvage, which is reported apart from
    // a partial rescue.
    EXPECT_EQ(reopen().loadReport().outcome, Outcome::Lost);
}

TEST_F(KeyValueStoreTest, AMissingStoreFileIsRestoredFromItsCopy) {
    save({{"money", "100"}});
    save({{"money", "200"}});
    fs::remove(current());
    auto& store = reopen();
    // A missing store file beside an existing copy is treated as a loss to repair, not as a first
    // start with empty values.
    EXPECT_EQ(store.loadReport().outcome, Outcome::RestoredPrevious);
    // 200 and not 100, because the copy is renewed with each save.
    EXPECT_EQ(store.getInteger("money"), 200);
}

TEST_F(KeyValueStoreTest, ARestoredPreviousSaveBecomesTheCurrentFileWithoutAnyChange) {
    save({{"money", "100"}});
    save({{"money", "200"}});
    writeText(current(), "garbage");
    auto& store = reopen();
    ASSERT_EQ(store.loadReport().outcome, Outcome::RestoredPrevious);
    // No setter was called, so a store that saves just on changed values would skip this flush and
    // leave the garbage in place.
    ASSERT_TRUE(store.flush());  // the game flushes at exit whether or not anything changed
    ASSERT_TRUE(store.waitForSaves());

    auto& again = reopen();
    EXPECT_EQ(again.loadReport().outcome, Outcome::Clean) << "the player would be told again on every start";
    EXPECT_EQ(again.getInteger("money"), 200);
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
    fs::create_directories(directory);
    for (int round = 1; round <= 2; ++round) {
        // The store of the round before goes first, so that nothing it still saves replaces the
        // garbage planted next.
        KeyValueStore::destroyInstance();
        writeText(current(), "garbage " + std::to_string(round));
        reopen();
    }
    // The first file keeps its number and its text; the second gets the next free name.
    EXPECT_EQ(readText(aside(current(), 1)), "garbage 1");
    EXPECT_EQ(readText(aside(current(), 2)), "garbage 2");
}

TEST_F(KeyValueStoreTest, EscapesAreExactlyTwoHexDigits) {
    Values values;
    std::string error;
    // A lenient number parser such as strtol would accept the sign or the leading space in "-1",
    // "+1" and " 1". "%1" has one digit too few and G is no hex digit.
    for (const char* value : {"%-1", "%+1", "%1", "%G0", "% 1"}) {
        SCOPED_TRACE(value);
        const std::string body = std::string("brinewall-store 1\n:key :") + value + "\n";
        // The entry is dropped whole; a badly escaped value is not kept as raw text.
        EXPECT_TRUE(KeyValueStore::salvage(body).empty());
    }
    // %2D is the minus sign, so a proper escape gives the very text that "%-1" must not produce.
    EXPECT_EQ(KeyValueStore::salvage("brinewall-store 1\n:key :%2D1\n").at("key"), "-1");
}

// A store file that exists but cannot be read is left exactly as it is, and
// nothing is saved over it; play goes on without saving. The same in place of
// the second copy costs nothing: it is put aside whole and saving goes on.
TEST_F(KeyValueStoreTest, UnreadableFilesAreLeftAloneAndNeverStopSavingAsTheCopy) {
    struct Case {
        const char* name;
        // Puts something unreadable at the path. A pipe would block a plain open for reading,
        // since nobody writes to it, and /dev/zero has no end, so a loader that just opens and
        // reads would hang.
        std::function<void(const fs::path&)> make;
        bool needsNonRoot;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"no read permission",
         [](const fs::path& p) {
             // The content is valid, so the permission alone is what stops the load.
             writeText(p, KeyValueStore::serialize({{"money", "1"}}));
             fs::permissions(p, fs::perms::none);
         },
         true},
    };
    for (const auto& c : cases) {
        for (bool asPrevious : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asPrevious ? " as the second copy" : " as the store"));
            if (c.needsNonRoot && ::geteuid() == 0) {
                continue;  // permissions do not stop root
            }
            KeyValueStore::destroyInstance();
            fs::remove_all(directory);
            fs::create_directories(directory);
            const fs::path target = asPrevious ? previous() : current();
            if (asPrevious) {
                // The store file must be sound here, so that 7 can be played on while just the
                // copy is bad.
                writeText(current(), KeyValueStore::serialize({{"money", "7"}}));
            }
            c.make(target);
            // symlink_status looks at the link itself and not at the device behind it, so the
            // later comparison notices if the link was followed or replaced.
            const auto before = fs::symlink_status(target).type();
            logged.clear();
            auto& store = reopen();
            EXPECT_EQ(store.getInteger("money"), asPrevious ? 7 : 0) << "what can be read is played on";
            EXPECT_EQ(store.loadReport().path, target.string()) << "the message names the bad file";
            // Gives the flushes below something to save, so a refusal is a real one.
            store.setInteger("money", 9);
            if (asPrevious) {
                EXPECT_EQ(store.loadReport().outcome, Outcome::PreviousDamaged);
                EXPECT_TRUE(store.loadReport().savesProgress());
                EXPECT_EQ(fs::symlink_status(aside(target)).type(), before) << "kept aside whole";
                EXPECT_TRUE(store.flush());
                EXPECT_TRUE(store.waitForSaves());
                EXPECT_EQ(reopen().getInteger("money"), 9);
                // Saving did not write through the link or into the pipe: an ordinary file has
                // taken the old one's place.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << "a new copy";
                continue;
            }
            EXPECT_EQ(store.loadReport().outcome, Outcome::Unreadable);
            EXPECT_FALSE(store.loadReport().savesProgress());
            EXPECT_FALSE(store.flush());
            // Asked a second time so that the check at the end can show the refusal is not logged
            // again.
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(fs::symlink_status(target).type(), before);
            // Unlike damage, an unreadable store file is not even renamed.
            EXPECT_FALSE(fs::exists(aside(target)));
            EXPECT_NE(logged.find("will not be saved"), std::string::npos) << logged;
            EXPECT_EQ(logged.find("Progress not saved"), logged.rfind("Progress not saved")) << "said once";
        }
    }
}

TEST_F(KeyValueStoreTest, AFileLargerThanAnyStoreIsDamageNotAFullMemory) {
    fs::create_directories(directory);
    {
        std::ofstream out(current(), std::ios::binary);
        // Seeking past the limit and writing one byte makes a file of kStore + 2 bytes without
        // building that much text in memory. The inner block closes the stream before the store
        // loads.
        out.seekp(static_cast<std::streamoff>(engine::file_limits::kStore) + 1);
        out.put('x');
    }
    auto& store = reopen();
    // Whether anything can be salvaged is left open; what counts is that the size is noticed,
    // logged and the file put aside.
    EXPECT_NE(store.loadReport().outcome, Outcome::Clean);
    EXPECT_NE(logged.find("larger than"), std::string::npos) << logged;
    EXPECT_TRUE(fs::exists(aside(current())));
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreMeansNoSaving) {
    fs::create_directories(directory.parent_path());
    // With a file at the folder's own path, neither the store nor its lock file can be created.
    writeText(directory, "a file where the folder should be");
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Unwritable);
    store.setInteger("money", 1);
    EXPECT_FALSE(store.flush());
    // The store must not remove or replace what blocks its folder.
    EXPECT_EQ(readText(directory), "a file where the folder should be");
    KeyValueStore::destroyInstance();
    fs::remove(directory);
}

TEST_F(KeyValueStoreTest, AFolderHeldByAnotherGameIsNotWritten) {
    save({{"money", "100"}});
    // Gives up this process's own lock; otherwise the flock below would be refused.
    KeyValueStore::destroyInstance();
    // Another running game holds the lock (another open of the lock file).
    const int other = ::open((directory / KeyValueStore::kLockFileName).c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file and not to the process, so this second open counts as
    // another game. LOCK_NB makes a taken lock fail at once rather than hang the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const std::string before = readText(current());

    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::InUse);
    EXPECT_EQ(store.getInteger("money"), 100) << "its progress can still be shown";
    store.setInteger("money", 5);
    EXPECT_FALSE(store.flush());
    // Neither the load nor the refused flush may touch a file the other game is using.
    EXPECT_EQ(readText(current()), before);

    ::close(other);
    EXPECT_EQ(reopen().loadReport().outcome, Outcome::Clean) << "free again once the other game is gone";
}

// A child process flushes an ever-growing counter as fast as it can; we kill
// it at random moments. Whatever is on disk afterwards must be one complete
// flushed state, the last or the one before: every key holds the same round
// number, and damage is never reported.
TEST_F(KeyValueStoreTest, AKilledWriterLeavesTheLastOrThePreviousStateComplete) {
    // A fixed seed gives the same series of delays on each run, from 2 to just under 22
    // milliseconds, though where a kill lands still depends on the machine.
    std::mt19937 random(12345);
    int previousRound = -1;
    auto consistent = [](const Values& values) {
        const std::string round = values.count("round") ? values.at("round") : "";
        for (int k = 0; k < 50; ++k) {
            auto it = values.find("key" + std::to_string(k));
            // Key k must hold 7 times k x's followed by the round: in round 12, key3 is 21 x's and
            // then 12. One entry left over from another round is enough to fail.
            if (it == values.end() || it->second != std::string(static_cast<std::size_t>(k * 7), 'x') + round) {
                return false;
            }
        }
        return true;
    };
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Needed before the fork: a child gets only the thread that forked, so a live store would
        // reach it without its writer, and this process would still hold the folder lock.
        KeyValueStore::destroyInstance();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& store = KeyValueStore::instance();
            // Continues from the round on disk, so numbers keep growing over the attempts. The
            // loop has no end, so the child never returns into the test; the kill is its only way
            // out.
            for (int round = store.getInteger("round", 0) + 1;; ++round) {
                store.setInteger("round", round);
                for (int k = 0; k < 50; ++k) {
                    store.setString("key" + std::to_string(k),
                                    std::string(static_cast<std::size_t>(k * 7), 'x') + std::to_string(round));
                }
                // Not waited for, so the kill can land at any stage of a save.
                store.flush();
            }
        }
        ::usleep(2000 + random() % 20000);
        ::kill(child, SIGKILL);
        // The parent waits until the child is gone, because its lock on the folder lasts as long
        // as it does.
        int status = 0;
        ::waitpid(child, &status, 0);

        logged.clear();
        auto& store = reopen();
        // A save broken off halfway is no damage: whatever it leaves behind must not cause a
        // message.
        EXPECT_TRUE(logged.empty()) << logged;
        EXPECT_EQ(store.loadReport().outcome, Outcome::Clean);
        const int round = store.getInteger("round", 0);
        // A state once seen on disk may not be lost again. The start value of -1 lets the first
        // attempt end at round 0, killed before its first save was done.
        EXPECT_GE(round, previousRound);
        if (round > 0) {
            Values values;
            std::string error;
            ASSERT_TRUE(KeyValueStore::parse(readText(current()), values, error)) << error;
            EXPECT_TRUE(consistent(values));
        }
        // The copy may not exist yet if the child was killed before its first one was written.
        if (fs::exists(previous())) {
            Values older;
            std::string error;
            ASSERT_TRUE(KeyValueStore::parse(readText(previous()), older, error)) << error;
            EXPECT_TRUE(consistent(older));
            // The store file is written before its copy, so the copy may lag behind but cannot be
            // ahead.
            EXPECT_LE(std::stoi(older.at("round")), round);
        }
        previousRound = round;
    }
    EXPECT_GT(previousRound, 0) << "the writer never got a flush done";
}

// A save that fails (a full disk, a failed sync) is counted and said, harms
// nothing on disk, and is tried again at the next flush, changes or not.
TEST_F(KeyValueStoreTest, AFailedSaveIsToldHarmsNothingAndIsTriedAgain) {
    save({{"levels", "4321"}});
    const std::string before = readText(current());
    // The next store is built after the failing replacer is set, so its writes go through it.
    KeyValueStore::destroyInstance();
    bool full = true;
    // Fails as a full disk would, with a text in `problem` and a code in errno; the checks below
    // expect both to reach the log and lastFailure(). Once `full` is false the call goes through
    // to the real replacement.
    KeyValueStore::setFileReplacer([&full](const std::string& path, const std::string& data, std::string& problem) {
        if (full) {
            problem = "syncing " + path + ".tmp failed (No space left on device)";
            errno = ENOSPC;
            return false;
        }
        return safefile::replaceFile(path, data, problem);
    });
    auto& store = reopen();
    store.setString("levels", "4322");
    // True means the save was handed over, not that it worked; the failure comes out in
    // waitForSaves().
    ASSERT_TRUE(store.flush());
    // The ticket stands for this one save, so its fate can be asked for later.
    const std::uint64_t win = store.lastSaveTicket();
    EXPECT_FALSE(store.waitForSaves());
    EXPECT_TRUE(store.saveFailing());
    EXPECT_EQ(store.failedSaves(), 1u);
    EXPECT_EQ(store.lastFailure().error, ENOSPC);
    EXPECT_EQ(store.saveState(win), KeyValueStore::SaveState::Failed);
    EXPECT_NE(logged.find("No space left on device"), std::string::npos) << logged;
    // Both files still hold the earlier save, since a failed replacement leaves its target alone.
    EXPECT_EQ(readText(current()), before) << "nothing on disk is harmed";
    EXPECT_EQ(readText(previous()), before);

    full = false;  // space again; nothing changed since, the next flush still saves
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.waitForSaves());
    EXPECT_FALSE(store.saveFailing());
    // The ticket of the failed save turns to Saved, because the later save carried the same values
    // to disk.
    EXPECT_EQ(store.saveState(win), KeyValueStore::SaveState::Saved);
    KeyValueStore::setFileReplacer({});
    EXPECT_EQ(reopen().getString("levels"), "4322");
}

// A headless run saves inline: the save, and a failure of it, are known when
// the flush returns, whatever the machine's speed.
TEST_F(KeyValueStoreTest, InlineSavesAreDoneAndToldWithinTheFlush) {
    KeyValueStore::destroyInstance();
    // Notes the thread of each file written, which shows both how many writes were made and that
    // no background writer made them.
    std::vector<std::thread::id> savedOn;
    bool full = false;
    KeyValueStore::setFileReplacer([&](const std::string& path, const std::string& data, std::string& problem) {
        savedOn.push_back(std::this_thread::get_id());
        if (full) {
            problem = "writing " + path + ".tmp failed (No space left on device)";
            errno = ENOSPC;
            return false;
        }
        return safefile::replaceFile(path, data, problem);
    });
    // Set while no store exists, so the one opened next saves inline from its first flush.
    KeyValueStore::setSavesInline(true);
    auto& store = reopen();
    store.setString("levels", "4322");
    ASSERT_TRUE(store.flush());
    // Stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(savedOn.size(), 2u) << "the store and its copy, before the flush returned";
    EXPECT_EQ(savedOn[0], std::this_thread::get_id());
    // Read without waitForSaves(): with inline saves the file is already there.
    EXPECT_NE(readText(current()).find("4322"), std::string::npos);

    full = true;
    store.setString("levels", "4323");
    // Still true although the write has failed by now: even inline, the result of flush does not
    // report a failed write.
    ASSERT_TRUE(store.flush());
    store.checkSaves();  // what the game does every frame: it does not wait
    EXPECT_TRUE(store.saveFailing());
    KeyValueStore::destroyInstance();  // before what the replacer holds goes
    KeyValueStore::setFileReplacer({});
}

// Only the second copy failing costs nothing saved: the save counts as done.
TEST_F(KeyValueStoreTest, ASecondCopyThatCannotBeWrittenIsLoggedNotFailed) {
    KeyValueStore::destroyInstance();
    KeyValueStore::setFileReplacer([](const std::string& path, const std::string& data, std::string& problem) {
        // Picks out the second copy by its file name, so the store file itself is still written
        // for real.
        if (path.find(KeyValueStore::kPreviousFileName) != std::string::npos) {
            problem = "writing " + path + ".tmp failed (Input/output error)";
            errno = EIO;
            return false;
        }
        return safefile::replaceFile(path, data, problem);
    });
    auto& store = reopen();
    store.setInteger("money", 5);
    ASSERT_TRUE(store.flush());
    // The wait succeeds because the store file is on disk; the lost copy shows in the log alone.
    EXPECT_TRUE(store.waitForSaves());
    EXPECT_FALSE(store.saveFailing());
    EXPECT_NE(logged.find("second copy"), std::string::npos) << logged;
    KeyValueStore::setFileReplacer({});
    EXPECT_EQ(reopen().getInteger("money"), 5);
}

// A store file that is a symbolic link (to a synced folder, say) is followed:
// saves replace the file it leads to and the link stays.
TEST_F(KeyValueStoreTest, AStoreFileThatIsALinkIsFollowed) {
    const fs::path elsewhere = directory / "elsewhere";
    fs::create_directories(elsewhere);
    writeText(elsewhere / "real.store", KeyValueStore::serialize({{"money", "100"}}));
    // The target is relative, so it is resolved from the folder that holds the link.
    fs::create_symlink("elsewhere/real.store", current());
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Clean);
    EXPECT_EQ(store.getInteger("money"), 100);
    EXPECT_EQ(store.targetFilePath(), (elsewhere / "real.store").string());
    // Saved twice, because the second save would go astray if the first had replaced the link with
    // a plain file.
    for (int money : {200, 300}) {
        store.setInteger("money", money);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitForSaves());
    }
    EXPECT_TRUE(fs::is_symlink(current())) << "the link stays";
    Values values;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(readText(elsewhere / "real.store"), values, error)) << error;
    EXPECT_EQ(values["money"], "300");
    // Looked for in the data folder, not in the folder the link leads to.
    ASSERT_TRUE(KeyValueStore::parse(readText(previous()), values, error)) << error;
    EXPECT_EQ(values["money"], "300") << "the second copy is kept beside the link";
    EXPECT_EQ(reopen().getInteger("money"), 300);
}

// A writable folder whose lock file cannot be opened names the lock file.
TEST_F(KeyValueStoreTest, ALockFileThatCannotBeOpenedIsNamed) {
    fs::create_directories(directory / KeyValueStore::kLockFileName);  // no file can be opened there
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Unwritable);
    EXPECT_NE(store.loadReport().problem.find("lock file progress.lock"), std::string::npos)
        << store.loadReport().problem;
    // The folder itself can be written, so the message must not blame it.
    EXPECT_EQ(store.loadReport().problem.find("cannot be written"), std::string::npos);
}

TEST_F(KeyValueStoreTest, AScratchStoreStartsEmptyWritesNothingAndGivesTheValuesBack) {
    save({{"levels", "4421"}, {"money", "100"}});
    const std::string onDisk = readText(current());
    auto& store = KeyValueStore::instance();
    // A change not yet flushed, to see that it survives the scratch game and is still waiting to
    // be saved.
    store.setString("unsaved", "yes");
    store.beginScratch();
    EXPECT_TRUE(store.isScratch());
    EXPECT_FALSE(store.hasKey("levels"));
    store.setString("levels", "4444");
    // A flush in a scratch game reports success although nothing is written, so callers need no
    // special case.
    EXPECT_TRUE(store.flush());
    ASSERT_TRUE(store.waitForSaves());
    EXPECT_EQ(readText(current()), onDisk);
    // At this point the store holds the scratch value 4444. Setting values aside again would put
    // it in place of the player's 4421.
    store.beginScratch();  // a second begin keeps the values set aside first
    store.endScratch();
    EXPECT_FALSE(store.isScratch());
    EXPECT_EQ(store.getString("levels"), "4421");
    EXPECT_EQ(store.getString("unsaved"), "yes");
    // The change made before the scratch game is still owed to the disk.
    EXPECT_TRUE(store.hasUnsavedChanges());

    // Quitting during a scratch game saves what the player had.
    store.beginScratch();
    store.setString("levels", "4444");
    // Destroyed without endScratch(): the teardown must save the values set aside, with the
    // unflushed one among them, and drop 4444.
    KeyValueStore::destroyInstance();
    EXPECT_EQ(reopen().getString("levels"), "4421");
    EXPECT_EQ(KeyValueStore::instance().getString("unsaved"), "yes");
}

TEST(Crc32Test, TheStandardCheckValueAndAContinuedSum) {
    // The published check value of CRC-32 for these nine digits.
    EXPECT_EQ(engine::crc32("123456789"), 0xCBF43926u);
    // The second argument is the sum so far, so a text fed in two pieces gives the same result as
    // in one.
    EXPECT_EQ(engine::crc32("6789", engine::crc32("12345")), 0xCBF43926u);
    // No bytes leave the starting sum of 0 unchanged.
    EXPECT_EQ(engine::crc32(""), 0u);
}
