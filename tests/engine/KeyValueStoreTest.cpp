#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using engine::KeyValueStore;
using engine::StoreLoadReport;
using Outcome = engine::StoreLoadReport::Outcome;
using Values = std::map<std::string, std::string>;
namespace fs = std::filesystem;

namespace {

// A store file as the game wrote it before lines carried checksums.
const std::string kOldFormatFile = "brinewall-store 1\n:levels :4321\n:money :100\n:sound%20on :true\nend 3 df6be619\n";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("bw-store-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        KeyValueStore::setDataDirectory(directory.string());
        engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        KeyValueStore::destroyInstance();
        engine::setLogSink(nullptr);
        std::error_code error;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(directory, error);
    }
    // Forgets the in-memory store so the next access reads the file again.
    KeyValueStore& reopen() {
        KeyValueStore::setDataDirectory("");
        KeyValueStore::setDataDirectory(directory.string());
        return KeyValueStore::instance();
    }
    // Saves `values` as one generation, as the game would.
    void save(const Values& values) {
        auto& store = KeyValueStore::instance();
        for (const auto& [key, value] : values) {
            store.setString(key, value);
        }
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitForSaves());
    }
    fs::path current() const { return directory / KeyValueStore::kFileName; }
    fs::path previous() const { return directory / KeyValueStore::kPreviousFileName; }
    fs::path aside(const fs::path& file, int n = 1) const { return file.string() + ".damaged-" + std::to_string(n); }
    fs::path directory;
    std::string logged;
};

// Flips a bit of the byte `offset` into the first `what`.
std::string flipFirst(std::string text, const std::string& what, std::size_t offset = 0) {
    text[text.find(what) + offset] ^= 0x04;
    return text;
}

}  // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndARestart) {
    auto& store = KeyValueStore::instance();
    EXPECT_EQ(store.getInteger("missing", 42), 42);
    store.setBool("soundEnabled", false);
    store.setInteger("negative", -2147483647 - 1);
    store.setString("awkward key\nwith = signs", "spaces, % signs,\ttabs\nand lines");
    store.setString("empty", "");
    ASSERT_TRUE(store.flush());

    auto& again = reopen();
    EXPECT_FALSE(again.getBool("soundEnabled", true));
    EXPECT_EQ(again.getInteger("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getString("awkward key\nwith = signs"), "spaces, % signs,\ttabs\nand lines");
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
    EXPECT_TRUE(store.getBool("sound on"));
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreNotOnDisk) {
    KeyValueStore::instance().setInteger("a", 1);
    KeyValueStore::instance().flush();
    KeyValueStore::instance().setInteger("a", 2);
    ASSERT_TRUE(KeyValueStore::instance().waitForSaves());
    Values values;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(readText(current()), values, error)) << error;
    EXPECT_EQ(values["a"], "1");
}

// The game's shutdown tears the store down without a flush of its own: what
// was changed since the last save must reach the disk there.
TEST_F(KeyValueStoreTest, TearingTheStoreDownSavesWhatWasNotYetFlushed) {
    KeyValueStore::instance().setInteger("a", 1);
    ASSERT_TRUE(KeyValueStore::instance().flush());
    KeyValueStore::instance().setInteger("a", 2);
    KeyValueStore::instance().setString("late", "kept");
    KeyValueStore::destroyInstance();

    auto& again = KeyValueStore::instance();
    EXPECT_EQ(again.getInteger("a"), 2);
    EXPECT_EQ(again.getString("late"), "kept");
}

TEST_F(KeyValueStoreTest, ValuesOfAnotherTypeReadAsTheFallback) {
    auto& store = KeyValueStore::instance();
    store.setString("word", "hello");
    store.setString("huge", "99999999999999999999");
    store.setInteger("number", 7);
    EXPECT_EQ(store.getInteger("word", -1), -1);
    EXPECT_EQ(store.getInteger("huge", -1), -1);
    EXPECT_EQ(store.getBool("word", true), true);
    EXPECT_EQ(store.getString("number"), "7");
}

TEST_F(KeyValueStoreTest, EachSaveKeepsThePreviousGeneration) {
    save({{"round", "1"}});
    EXPECT_FALSE(fs::exists(previous())) << "nothing to keep before the first save";
    save({{"round", "2"}});
    save({{"round", "3"}});
    Values values;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(readText(previous()), values, error)) << error;
    EXPECT_EQ(values["round"], "2");
    ASSERT_TRUE(KeyValueStore::parse(readText(current()), values, error)) << error;
    EXPECT_EQ(values["round"], "3");
}

TEST_F(KeyValueStoreTest, FlushesAskedForDuringASaveEndInTheLastState) {
    save({{"round", "0"}, {"tail", ""}});
    auto& store = KeyValueStore::instance();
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
    EXPECT_EQ(older["tail"].size(), static_cast<std::size_t>(std::stoi(older["round"]))) << "a complete earlier state";
}

// What each kind of damage to the current file costs. Two generations are on
// disk: the previous one holds `earlier`, the current one `latest`.
TEST_F(KeyValueStoreTest, DamageTable) {
    const Values earlier = {{"levels", "4321"}, {"money", "100"}, {"pack", "1"}};
    const Values latest = {{"levels", "4322"}, {"money", "250"}, {"pack", "1"}, {"sound", "true"}};
    const std::string latestText = KeyValueStore::serialize(latest);
    const std::string earlierText = KeyValueStore::serialize(earlier);
    auto withoutEndLine = [](std::string text) {
        text.erase(text.rfind("end "));
        return text;
    };
    auto crlf = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string current;
        std::optional<std::string> previous;  // nullopt: as saved
        Outcome outcome;
        Values expected;
    };
    const Case cases[] = {
        {"a flipped byte in a value", flipFirst(latestText, "4322"), {}, Outcome::RestoredPrevious, earlier},
        {"a flipped byte in the header", flipFirst(latestText, "store"), {}, Outcome::RestoredPrevious, earlier},
        {"cut in half", latestText.substr(0, latestText.size() / 2), {}, Outcome::RestoredPrevious, earlier},
        {"the checksum line gone", withoutEndLine(latestText), {}, Outcome::RestoredPrevious, earlier},
        {"line ends converted to CRLF", crlf(latestText), {}, Outcome::RestoredPrevious, earlier},
        {"a line deleted",
         [&] {
             std::string s = latestText;
             std::size_t line = s.find(":pack");
             return s.erase(line, s.find('\n', line) + 1 - line);
         }(),
         {},
         Outcome::RestoredPrevious,
         earlier},
        {"not ours", "<xml>hello</xml>\n", {}, Outcome::RestoredPrevious, earlier},
        {"empty", "", {}, Outcome::RestoredPrevious, earlier},
        {"both damaged: salvage keeps every sound line", flipFirst(latestText, ":money :250", 8),
         earlierText.substr(0, earlierText.find(":money")), Outcome::Salvaged,
         [&] {
             Values v = latest;
             v.erase("money");
             return v;
         }()},
        {"both damaged, CRLF and cut: nothing of the latest lost", crlf(latestText),
         earlierText.substr(0, earlierText.size() / 2), Outcome::Salvaged, latest},
        {"both damaged beyond use", "garbage\n", "more garbage\n", Outcome::Lost, {}},
        {"an earlier-format file damaged, no previous: its lines are kept",
         flipFirst(kOldFormatFile, "store"),
         "",
         Outcome::Salvaged,
         {{"levels", "4321"}, {"money", "100"}, {"sound on", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::destroyInstance();
        fs::remove_all(directory);
        fs::create_directories(directory);
        writeText(current(), c.current);
        if (!c.previous) {
            writeText(previous(), earlierText);
        } else if (!c.previous->empty()) {
            writeText(previous(), *c.previous);
        }
        logged.clear();
        auto& store = reopen();
        const StoreLoadReport& report = store.loadReport();
        EXPECT_EQ(report.outcome, c.outcome) << logged;
        EXPECT_TRUE(report.savesProgress());
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(store.getString(key, "(absent)"), value) << key;
        }
        EXPECT_EQ(store.hasKey("money"), c.expected.count("money") != 0);
        if (c.outcome == Outcome::Salvaged) {
            EXPECT_EQ(report.kept, c.expected.size());
        }
        // The damaged file is kept as it was, and the log says where.
        EXPECT_EQ(readText(aside(current())), c.current);
        EXPECT_NE(logged.find(aside(current()).string()), std::string::npos) << logged;
        ASSERT_FALSE(report.keptAs.empty());
        EXPECT_EQ(report.keptAs.front(), aside(current()).string());

        // Play goes on and saves normally; what was recovered is saved with it.
        store.setInteger("after", 5);
        EXPECT_TRUE(store.flush());
        auto& again = reopen();
        EXPECT_EQ(again.loadReport().outcome, Outcome::Clean);
        EXPECT_EQ(again.getInteger("after"), 5);
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(again.getString(key, "(absent)"), value) << key;
        }
    }
}

TEST_F(KeyValueStoreTest, AMissingCurrentFileFallsBackToThePreviousOne) {
    save({{"money", "100"}});
    save({{"money", "200"}});
    fs::remove(current());
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::RestoredPrevious);
    EXPECT_EQ(store.getInteger("money"), 100);
}

TEST_F(KeyValueStoreTest, ARestoredPreviousSaveBecomesTheCurrentFileWithoutAnyChange) {
    save({{"money", "100"}});
    save({{"money", "200"}});
    writeText(current(), "garbage");
    auto& store = reopen();
    ASSERT_EQ(store.loadReport().outcome, Outcome::RestoredPrevious);
    ASSERT_TRUE(store.flush());  // the game flushes at exit whether or not anything changed
    ASSERT_TRUE(store.waitForSaves());

    auto& again = reopen();
    EXPECT_EQ(again.loadReport().outcome, Outcome::Clean) << "the player would be told again on every start";
    EXPECT_EQ(again.getInteger("money"), 100);
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
    fs::create_directories(directory);
    for (int round = 1; round <= 2; ++round) {
        KeyValueStore::destroyInstance();
        writeText(current(), "garbage " + std::to_string(round));
        reopen();
    }
    EXPECT_EQ(readText(aside(current(), 1)), "garbage 1");
    EXPECT_EQ(readText(aside(current(), 2)), "garbage 2");
}

TEST_F(KeyValueStoreTest, EscapesAreExactlyTwoHexDigits) {
    Values values;
    std::string error;
    for (const char* value : {"%-1", "%+1", "%1", "%G0", "% 1"}) {
        SCOPED_TRACE(value);
        const std::string body = std::string("brinewall-store 1\n:key :") + value + "\n";
        EXPECT_TRUE(KeyValueStore::salvage(body).empty());
    }
    EXPECT_EQ(KeyValueStore::salvage("brinewall-store 1\n:key :%2D1\n").at("key"), "-1");
}

// Files that exist but cannot be read are left exactly as they are, and
// nothing is saved over them; play goes on without saving.
TEST_F(KeyValueStoreTest, UnreadableFilesAreLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool needsNonRoot;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"no read permission",
         [](const fs::path& p) {
             writeText(p, KeyValueStore::serialize({{"money", "1"}}));
             fs::permissions(p, fs::perms::none);
         },
         true},
    };
    for (const auto& c : cases) {
        for (bool asPrevious : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asPrevious ? " as the previous generation" : " as the store"));
            if (c.needsNonRoot && ::geteuid() == 0) {
                continue;  // permissions do not stop root
            }
            KeyValueStore::destroyInstance();
            fs::remove_all(directory);
            fs::create_directories(directory);
            const fs::path target = asPrevious ? previous() : current();
            if (asPrevious) {
                writeText(current(), KeyValueStore::serialize({{"money", "7"}}));
            }
            c.make(target);
            const auto before = fs::symlink_status(target).type();
            logged.clear();
            auto& store = reopen();
            EXPECT_EQ(store.loadReport().outcome, Outcome::Unreadable);
            EXPECT_FALSE(store.loadReport().savesProgress());
            EXPECT_EQ(store.loadReport().path, target.string());
            EXPECT_EQ(store.getInteger("money"), asPrevious ? 7 : 0) << "what can be read is played on";
            store.setInteger("money", 9);
            EXPECT_FALSE(store.flush());
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(fs::symlink_status(target).type(), before);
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
        out.seekp(static_cast<std::streamoff>(engine::file_limits::kStore) + 1);
        out.put('x');
    }
    auto& store = reopen();
    EXPECT_NE(store.loadReport().outcome, Outcome::Clean);
    EXPECT_NE(logged.find("larger than"), std::string::npos) << logged;
    EXPECT_TRUE(fs::exists(aside(current())));
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreMeansNoSaving) {
    fs::create_directories(directory.parent_path());
    writeText(directory, "a file where the folder should be");
    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::Unwritable);
    store.setInteger("money", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readText(directory), "a file where the folder should be");
    KeyValueStore::destroyInstance();
    fs::remove(directory);
}

TEST_F(KeyValueStoreTest, AFolderHeldByAnotherGameIsNotWritten) {
    save({{"money", "100"}});
    KeyValueStore::destroyInstance();
    // Another running game holds the lock (another open of the lock file).
    const int other = ::open((directory / KeyValueStore::kLockFileName).c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const std::string before = readText(current());

    auto& store = reopen();
    EXPECT_EQ(store.loadReport().outcome, Outcome::InUse);
    EXPECT_EQ(store.getInteger("money"), 100) << "its progress can still be shown";
    store.setInteger("money", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readText(current()), before);

    ::close(other);
    EXPECT_EQ(reopen().loadReport().outcome, Outcome::Clean) << "free again once the other game is gone";
}

// A child process flushes an ever-growing counter as fast as it can; we kill
// it at random moments. Whatever is on disk afterwards must be one complete
// flushed state, the last or the one before: every key holds the same round
// number, and damage is never reported.
TEST_F(KeyValueStoreTest, AKilledWriterLeavesTheLastOrThePreviousStateComplete) {
    std::mt19937 random(12345);
    int previousRound = -1;
    auto consistent = [](const Values& values) {
        const std::string round = values.count("round") ? values.at("round") : "";
        for (int k = 0; k < 50; ++k) {
            auto it = values.find("key" + std::to_string(k));
            if (it == values.end() || it->second != std::string(static_cast<std::size_t>(k * 7), 'x') + round) {
                return false;
            }
        }
        return true;
    };
    for (int attempt = 0; attempt < 12; ++attempt) {
        KeyValueStore::destroyInstance();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& store = KeyValueStore::instance();
            for (int round = store.getInteger("round", 0) + 1;; ++round) {
                store.setInteger("round", round);
                for (int k = 0; k < 50; ++k) {
                    store.setString("key" + std::to_string(k),
                                    std::string(static_cast<std::size_t>(k * 7), 'x') + std::to_string(round));
                }
                store.flush();
            }
        }
        ::usleep(2000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        logged.clear();
        auto& store = reopen();
        EXPECT_TRUE(logged.empty()) << logged;
        EXPECT_EQ(store.loadReport().outcome, Outcome::Clean);
        const int round = store.getInteger("round", 0);
        EXPECT_GE(round, previousRound);
        if (round > 0) {
            Values values;
            std::string error;
            ASSERT_TRUE(KeyValueStore::parse(readText(current()), values, error)) << error;
            EXPECT_TRUE(consistent(values));
        }
        if (fs::exists(previous())) {
            Values older;
            std::string error;
            ASSERT_TRUE(KeyValueStore::parse(readText(previous()), older, error)) << error;
            EXPECT_TRUE(consistent(older));
            EXPECT_LE(std::stoi(older.at("round")), round);
        }
        previousRound = round;
    }
    EXPECT_GT(previousRound, 0) << "the writer never got a flush done";
}

TEST_F(KeyValueStoreTest, AScratchStoreStartsEmptyWritesNothingAndGivesTheValuesBack) {
    save({{"levels", "4421"}, {"money", "100"}});
    const std::string onDisk = readText(current());
    auto& store = KeyValueStore::instance();
    store.setString("unsaved", "yes");
    store.beginScratch();
    EXPECT_TRUE(store.isScratch());
    EXPECT_FALSE(store.hasKey("levels"));
    store.setString("levels", "4444");
    EXPECT_TRUE(store.flush());
    ASSERT_TRUE(store.waitForSaves());
    EXPECT_EQ(readText(current()), onDisk);
    store.beginScratch();  // a second begin keeps the values set aside first
    store.endScratch();
    EXPECT_FALSE(store.isScratch());
    EXPECT_EQ(store.getString("levels"), "4421");
    EXPECT_EQ(store.getString("unsaved"), "yes");
    EXPECT_TRUE(store.hasUnsavedChanges());

    // Quitting during a scratch game saves what the player had.
    store.beginScratch();
    store.setString("levels", "4444");
    KeyValueStore::destroyInstance();
    EXPECT_EQ(reopen().getString("levels"), "4421");
    EXPECT_EQ(KeyValueStore::instance().getString("unsaved"), "yes");
}
