// The host that keeps everything on this computer: records that survive a
// restart and a damaged file, the events log and its rotation, dialogs
// drawn by the game's presenter or answered by the script, sharing and the
// store page.
#include "LocalHost.h"
#include "ServicesTestSupport.h"

#include <sys/stat.h>

using services::LocalHost;
using services::LocalRecords;
using services_test::TempDir;

namespace {

// A presenter that keeps what it is asked to show; the test answers the
// dialog on it as a player's tap would.
struct FakePresenter : services::Presenter {
    std::vector<services::YesNoDialog> dialogs;
    // The callback that carries the player's answer back. It is empty while no dialog waits on
    // this presenter, which is what tap() checks.
    std::function<void(int)> answer;
    // Counts only the closings the host asks for. A tap does not raise it, so tests can tell a
    // dialog answered by the player from one taken off the screen.
    int closed = 0;
    std::vector<services::InfoScreen> infos;
    std::string summary;
    std::vector<services::AchievementEntry> achievements;
    std::vector<services::AchievementEntry> announced;

    void showYesNoDialog(const services::YesNoDialog& dialog, std::function<void(int)> given) override {
        dialogs.push_back(dialog);
        answer = std::move(given);
    }
    // Dropping the callback along with the dialog makes a later tap() fail the test instead of
    // answering a dialog that is gone.
    void closeYesNoDialog() override {
        ++closed;
        answer = nullptr;
    }
    void showInfo(const services::InfoScreen& screen) override { infos.push_back(screen); }
    void showAchievements(const std::string& line, const std::vector<services::AchievementEntry>& entries) override {
        summary = line;
        achievements = entries;
    }
    void announceAchievement(const services::AchievementEntry& entry) override { announced.push_back(entry); }
    /// The player taps the button that gives `given`.
    void tap(int given) {
        // A failure here ends only tap(), not the test that called it, so the lines after the call
        // still run.
        ASSERT_TRUE(answer) << "no dialog on the screen";
        // The callback is copied out and the member cleared before the call. Should delivering
        // lead to a new dialog, showYesNoDialog stores a new callback in the member, and clearing
        // it afterwards would wipe that one out.
        std::function<void(int)> deliver = answer;
        answer = nullptr;
        deliver(given);
    }

    // Looks for the part in the body lines of each info screen shown so far. Titles are not
    // searched, so tests compare them directly.
    bool saidSomething(const std::string& part) const {
        for (const services::InfoScreen& screen : infos) {
            for (const std::string& line : screen.lines) {
                if (line.find(part) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Stands in for the computer: it records what the host asks for and answers with success or
// failure as its flags say. The functions made by make() point back to this object, so it must
// outlive each host built from them; assigning a fresh FakePlatform to it is fine, as its address
// stays the same.
struct FakePlatform {
    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
    std::vector<std::string> logged;
    bool clipboardWorks = true;
    bool urlWorks = true;
    std::time_t clock = 1714557600;  // 2024-05-01 10:00 UTC
    FakePresenter presenter;

    /// With a screen, the game's presenter is installed in the facade.
    LocalHost::Platform make(bool withScreen) {
        // Without a screen this installs null, which also removes a presenter that an earlier
        // make(true) in the same test left in the facade.
        services::install_presenter(withScreen ? &presenter : nullptr);
        LocalHost::Platform p;
        // The text is recorded whether or not the clipboard works, so tests can see the attempt as
        // well as how the host takes a failure.
        p.setClipboardText = [this](const std::string& text) {
            clipboard.push_back(text);
            return clipboardWorks;
        };
        p.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return urlWorks;
        };
        p.log = [this](const std::string& line) { logged.push_back(line); };
        // Reads the clock at each call, so a test that moves it on changes the time for hosts that
        // already exist. The frame function is left unset; tests with answer lines set it
        // themselves.
        p.now = [this] { return clock; };
        return p;
    }

    bool loggedSomething(const std::string& part) const {
        for (const std::string& line : logged) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

class LocalHostTest : public ::testing::Test {
protected:
    void SetUp() override { services::shutdown(); }
    // Ends the facade before the fixture's platform is destroyed, since the facade may still hold
    // a pointer to the presenter inside it.
    void TearDown() override { services::shutdown(); }

    struct Observer : services::ui_dialog_observer {
        std::vector<int> answers;
        void ui_on_yes_no_dialog(int, int answer) override { answers.push_back(answer); }
    };

    // Opens a dialog through the facade with `host` installed; `tap`, when
    // set, is the answer the player gives on the drawn dialog before the next
    // frame. Returns what the observer received by then.
    std::vector<int> ask(LocalHost& host, const std::string& positive, const std::string& negative,
                         const std::string& third, std::optional<int> tap = std::nullopt) {
        // Lives only for this call, so each ask() returns just the answers to its own dialog.
        Observer observer;
        services::install_host(&host);
        // An EXPECT and not an ASSERT, because a function that returns a value cannot use the
        // ASSERT macros.
        EXPECT_TRUE(services::open_yes_no_dialog(7, &observer, "Sell it?", "", positive, negative, third));
        // The tap falls between opening and pump(), like input arriving between two frames. A host
        // that answers by itself must be given no tap, because nothing would be drawn to tap on.
        if (tap) {
            platform.presenter.tap(*tap);
        }
        services::pump();
        // The host usually belongs to the calling test and may be destroyed right after this, so
        // the facade must not keep its pointer. The next ask() installs its host again.
        services::install_host(nullptr);
        return observer.answers;
    }

    TempDir dir;
    FakePlatform platform;
};

TEST_F(LocalHostTest, AchievementsAndTheBestScoreSurviveARestart) {
    {
        // The inner block destroys this host before the next one opens the same folder, as a
        // restart would.
        LocalHost host(dir.path(), platform.make(false));
        host.reportAchievement(0, "brinewall.achievement.01", 100);
        host.reportAchievement(43, "brinewall.achievement.44", 100);
        host.reportAchievement(5, "brinewall.achievement.06", 50);  // not whole: not kept
        host.submitScore(0, "board", 12000);
        host.submitScore(0, "board", 9000);  // lower: the best stays
    }
    // An hour is added so that a rewritten date would show: reporting achievement 0 again now
    // could only store 1714561200 instead of 1714557600.
    platform.clock += 3600;
    LocalHost again(dir.path(), platform.make(false));
    const LocalRecords& r = again.records();
    EXPECT_TRUE(r.isUnlocked(0));
    EXPECT_TRUE(r.isUnlocked(43));
    EXPECT_FALSE(r.isUnlocked(5));
    EXPECT_EQ(r.unlockedCount(), 2);
    EXPECT_EQ(r.unlockedAt(0), std::optional<std::int64_t>(1714557600));
    EXPECT_EQ(r.bestScore(0), std::optional<int>(12000));
    EXPECT_EQ(r.bestScore(1), std::nullopt);

    again.reportAchievement(0, "brinewall.achievement.01", 100);
    again.submitScore(0, "board", 15000);
    // Opened while the second host still exists, so the better score must have been written when
    // it was submitted and not on destruction.
    LocalHost third(dir.path(), platform.make(false));
    EXPECT_EQ(third.records().unlockedAt(0), std::optional<std::int64_t>(1714557600)) << "the first win counts";
    EXPECT_EQ(third.records().bestScore(0), std::optional<int>(15000));
    // A file of this name beside the records would be a leftover of saving; none may remain once
    // the save is done.
    EXPECT_FALSE(std::filesystem::exists(third.records().filePath() + ".tmp"));
}

TEST_F(LocalHostTest, TheRecordsFormatRoundTrips) {
    LocalRecords::Data data;
    // Values at the edges: the first and the last achievement index, a time of 0 and a score below
    // zero. All are real entries and must not be taken for missing ones.
    data.unlocked = {{0, 1}, {17, 1714557600}, {49, 0}};
    data.bestScores = {{0, 48250}, {3, -5}};
    LocalRecords::Data back;
    std::string error;
    ASSERT_TRUE(LocalRecords::parse(LocalRecords::serialize(data), back, error)) << error;
    EXPECT_EQ(back.unlocked, data.unlocked);
    EXPECT_EQ(back.bestScores, data.bestScores);
}

// A damaged file is kept aside as it was; every entry line that still reads
// is kept, so one bad line costs that one record.
TEST_F(LocalHostTest, ADamagedRecordsFileIsKeptAsideAndItsGoodEntriesKept) {
    // Holds two entries, achievement 3 and a score of 500 on leaderboard 0, and is used below both
    // whole and cut.
    std::string good = LocalRecords::serialize({{{3, 100}}, {{0, 500}}});
    struct Case {
        const char* name;
        std::string text;
        int unlocked;             // achievements kept
        std::optional<int> best;  // best score of leaderboard 0 kept
    };
    // In the layout of the literal cases the last seven characters are the line break before "end
    // 2", the line itself and its own break, so "cut short" loses the end line but no entry. A
    // wrong count, a missing end or text after it marks the file as damaged, yet good entries
    // still count: with "achievement x" the score of 500 stays. A repeated index counts as one
    // achievement. An empty file is damaged too, unlike one that does not exist.
    const Case cases[] = {
        {"empty", "", 0, std::nullopt},
        {"someone else's file", "hello world\n", 0, std::nullopt},
        {"cut short", good.substr(0, good.size() - 7), 1, 500},
        {"no final line break", good.substr(0, good.size() - 1), 1, 500},
        {"count mismatch", "brinewall-services 1\nachievement 3 100\nend 2\n", 1, std::nullopt},
        {"bad number", "brinewall-services 1\nachievement x 100\nbest-score 0 500\nend 2\n", 0, 500},
        {"negative index", "brinewall-services 1\nachievement -3 100\nend 1\n", 0, std::nullopt},
        {"unknown entry", "brinewall-services 1\ntrophy 3 100\nend 1\n", 0, std::nullopt},
        {"repeated entry", "brinewall-services 1\nachievement 3 100\nachievement 3 200\nend 2\n", 1, std::nullopt},
        {"text after the end", good + "achievement 4 100\n", 2, 500},
        {"line ends converted", "brinewall-services 1\r\nachievement 3 100\r\nend 1\r\n", 1, std::nullopt},
        {"binary", std::string("\0\xff\x01brinewall", 12), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder. Otherwise the copy set aside by the case before
        // would still be there, and the name ending in .damaged-1 would already be taken.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::string path = dir.file(LocalRecords::kFileName);
        services_test::writeFile(path, c.text);
        platform.logged.clear();

        // Building the host is enough to load the file and move it aside; no call on the host is
        // needed before the checks.
        LocalHost host(dir.path(), platform.make(false));
        EXPECT_EQ(host.records().unlockedCount(), c.unlocked);
        EXPECT_EQ(host.records().bestScore(0), c.best);
        std::string aside = path + ".damaged-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(services_test::readFile(aside), c.text) << "kept as it was";
        EXPECT_TRUE(platform.loggedSomething(aside)) << "the log says where it went";

        // Index 1 occurs in none of the damaged texts, so this adds exactly one achievement to
        // whatever was recovered.
        host.reportAchievement(1, "id", 100);  // records go on in a new file
        // Reads the folder once more, so these checks are about what was written to disk and not
        // about what the first host still had in memory.
        LocalHost again(dir.path(), platform.make(false));
        EXPECT_TRUE(again.records().isUnlocked(1));
        EXPECT_EQ(again.records().unlockedCount(), c.unlocked + 1) << "what was recovered is saved";
        EXPECT_EQ(again.records().bestScore(0), c.best);
    }
}

// A records file that cannot be read (a folder, a pipe, a link to a device)
// is left exactly as it is and nothing is saved over it.
TEST_F(LocalHostTest, AnUnreadableRecordsFileIsLeftAlone) {
    // Three things that can stand at the path without being a regular file. Reading the pipe could
    // wait without end, and reading the device to its end would not finish, so the test gets
    // through only if the host looks at the kind of file before it reads.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        const std::string path = dir.file(LocalRecords::kFileName);
        c.make(path);
        // symlink_status looks at the link itself. A check that follows links would report the
        // device behind it and miss that the link had been replaced by a file.
        const auto before = std::filesystem::symlink_status(path).type();
        platform.logged.clear();
        LocalHost host(dir.path(), platform.make(false));
        // Would normally save the records. Here the achievement may only be kept in memory, since
        // a save would replace what stands at the path.
        host.reportAchievement(1, "id", 100);
        EXPECT_TRUE(host.records().isUnlocked(1)) << "kept for this run";
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
        EXPECT_TRUE(platform.loggedSomething("left as it is"));
    }
}

TEST_F(LocalHostTest, APipeAsTheEventsLogDoesNotStallTheGame) {
    const std::string path = dir.file(services::EventLog::kFileName);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);  // nobody reads it: an open for writing would wait
    LocalHost host(dir.path(), platform.make(false));
    // Must return although no reader has the pipe open. The event is given up and the log told,
    // and the pipe stays where it was.
    host.logEvent("level_0_0_started");
    EXPECT_TRUE(platform.loggedSomething("Events are not being logged"));
    EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

TEST_F(LocalHostTest, AnUnwritableDataFolderIsReportedNotFatal) {
    // A plain file used as the data folder: nothing can be created beneath it, whichever user runs
    // the test, which permission bits would not ensure for an administrator.
    std::string blocker = dir.file("not-a-folder");
    services_test::writeFile(blocker, "x");
    LocalHost host(blocker, platform.make(false));
    host.reportAchievement(0, "id", 100);
    host.logEvent("level_0_0_started");
    host.logEvent("level_0_0_won");
    EXPECT_TRUE(host.records().isUnlocked(0)) << "kept for this run";
    EXPECT_TRUE(platform.loggedSomething("not saved"));
    int eventComplaints = 0;
    for (const std::string& line : platform.logged) {
        // The comparison counts as 1 or 0, so this adds up the lines with the complaint. Two
        // events failed above, yet the sum has to be 1.
        eventComplaints += line.find("Events are not being logged") != std::string::npos;
    }
    EXPECT_EQ(eventComplaints, 1) << "said once, not for every event";
}

TEST_F(LocalHostTest, EachEventIsOneLineWithItsTime) {
    LocalHost host(dir.path(), platform.make(false));
    // The events go through the facade because it supplies the names level_ended and
    // rate_me_pressed; the host only adds the time and writes the line.
    services::install_host(&host);
    services::log_event("level_0_3_started");
    // Sixty-one seconds change both the minute and the second, from 10:00:00 to 10:01:01, so the
    // times below show that the clock is read for each event.
    platform.clock += 61;
    services::on_level_ended(false);
    // The line break inside the name must become a space, or one event would take up two lines and
    // the second would have no time.
    services::log_event("two\nlines");
    services::on_rate_me_pressed();
    std::vector<std::string> lines = services_test::readLines(host.events().filePath());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "2024-05-01T10:00:00Z level_0_3_started",
                         "2024-05-01T10:01:01Z level_ended",
                         "2024-05-01T10:01:01Z two lines",
                         "2024-05-01T10:01:01Z rate_me_pressed",
                     }));
}

TEST_F(LocalHostTest, TheEventsLogRotatesPastOneMegabyte) {
    LocalHost host(dir.path(), platform.make(false));
    const std::string path = host.events().filePath();
    const std::string rotated = host.events().rotatedPath();
    // The time takes 20 characters, then come a space, the 10 letters of the name and the line
    // break: 32 bytes. The fixed clock gives the other lines in this test the same prefix, so
    // their lengths differ only by the name.
    const std::string line = services::EventLog::formatLine("mines_used", platform.clock) + "\n";

    // The first event below brings the file exactly to the limit, the second past it.
    const std::size_t first = line.size() + 2;  // "meteors_used" is two letters longer
    std::string filler;
    // Stops while there is still room for at least one more line. With 32-byte lines and a first
    // event of 34 bytes, 32 to 63 bytes are left to fill, so the subtraction below cannot go under
    // zero and the dashed line is not empty.
    while (filler.size() + 2 * line.size() <= services::EventLog::kRotateSize - first) {
        filler += line;
    }
    filler += std::string(services::EventLog::kRotateSize - first - filler.size() - 1, '-') + "\n";
    // Written after the host was built, so a size remembered from then would be wrong: the log has
    // to go by the size the file has when an event is added.
    services_test::writeFile(path, filler);
    services_test::writeFile(rotated, "the oldest events\n");
    host.logEvent("meteors_used");
    ASSERT_EQ(std::filesystem::file_size(path), services::EventLog::kRotateSize) << "at the limit, not past it";
    // This line has 34 bytes too and takes the file past the limit. The event is written first and
    // the file renamed afterwards, so it ends up as the last line of the renamed file.
    host.logEvent("mines_bought");
    ASSERT_FALSE(std::filesystem::exists(path)) << "past the limit: renamed";
    std::string old = services_test::readFile(rotated);
    EXPECT_GT(old.size(), services::EventLog::kRotateSize);
    // The search from the end finds the event exactly its own length before the end, 32 + 2 bytes,
    // so nothing follows it.
    EXPECT_EQ(old.rfind(services::EventLog::formatLine("mines_bought", platform.clock) + "\n"),
              old.size() - line.size() - 2);
    EXPECT_EQ(old.find("the oldest events"), std::string::npos) << "the previous .1 is replaced";

    // The renaming left no live file behind; the next event has to create it and be its only line.
    host.logEvent("health_used");
    EXPECT_EQ(services_test::readLines(path),
              std::vector<std::string>{services::EventLog::formatLine("health_used", platform.clock)});
}

TEST_F(LocalHostTest, EveryEventIsKeptAcrossARotation) {
    // A limit of 4096 bytes in place of the usual one, so that a few hundred events are enough for
    // several rotations. The function that would receive complaints does nothing, as each append
    // is checked by its result.
    services::EventLog log(
        dir.path(), [](const std::string&) {}, 4096);
    const int events = 500;
    for (int i = 0; i < events; ++i) {
        ASSERT_TRUE(log.append("event_" + std::to_string(i), 0));
    }
    std::vector<std::string> old = services_test::readLines(log.rotatedPath());
    std::vector<std::string> current = services_test::readLines(log.filePath());
    // Without a rotation there would be nothing here to read, and the order checked below would
    // prove nothing about one.
    ASSERT_FALSE(old.empty());
    EXPECT_LE(std::filesystem::file_size(log.filePath()), 4096u) << "the live file never stays past its limit";
    // A file is renamed only after the event that took it past the limit has been written, so the
    // renamed file is the larger of the two.
    EXPECT_GT(std::filesystem::file_size(log.rotatedPath()), 4096u);
    // The newest events are the tail of .1 followed by the live file, in order.
    std::vector<std::string> tail = old;
    tail.insert(tail.end(), current.begin(), current.end());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // The 500 lines come to 15390 bytes, which makes three rotations. The renamed file then
        // holds events 269 to 401, 133 lines, and the live one 402 to 499, 98 lines. The first
        // number expected is 500 - 231 = 269, and each line after it must be one higher, so an
        // event lost at the change of files would shift the rest.
        int expected = events - static_cast<int>(tail.size()) + static_cast<int>(i);
        EXPECT_EQ(tail[i], services::EventLog::formatLine("event_" + std::to_string(expected), 0));
    }
}

TEST_F(LocalHostTest, TheDrawnDialogsAnswerReachesTheObserver) {
    for (int given : {1, 0, 2}) {
        SCOPED_TRACE(given);
        // Clears the dialogs and the count of closings from the round before. The presenter keeps
        // its address, so installing it again in make() gives the facade the same object.
        platform.presenter = FakePresenter{};
        LocalHost host(dir.path(), platform.make(true));
        EXPECT_EQ(ask(host, "Rate", "Never", "Later", given), std::vector<int>{given});
        ASSERT_EQ(platform.presenter.dialogs.size(), 1u);
        const services::YesNoDialog& shown = platform.presenter.dialogs[0];
        EXPECT_EQ(shown.id, 7);
        EXPECT_EQ(shown.message, "Sell it?");
        EXPECT_EQ((std::vector<std::string>{shown.positive, shown.negative, shown.third}),
                  (std::vector<std::string>{"Rate", "Never", "Later"}));
        EXPECT_EQ(platform.presenter.closed, 0) << "the presenter closes a dialog answered on it itself";
    }
}

TEST_F(LocalHostTest, TheDrawnDialogWaitsForThePlayer) {
    LocalHost host(dir.path(), platform.make(true));
    services::install_host(&host);
    Observer observer;
    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "Selling", "Yes", "No", ""));
    // Frames go by without input. The host must not make up an answer, and the dialog has to stay
    // on the screen.
    for (int frame = 0; frame < 3; ++frame) {
        services::pump();
    }
    EXPECT_TRUE(observer.answers.empty());
    EXPECT_TRUE(host.dialogShown());
    EXPECT_FALSE(services::open_yes_no_dialog(2, &observer, "Exit?", "", "Yes", "No", ""))
        << "a second dialog is refused while the first waits";
    EXPECT_EQ(platform.presenter.dialogs.size(), 1u);
    // The tap reaches the facade at once, but the observer hears of it only in the next pump(), as
    // with any other host.
    platform.presenter.tap(0);
    EXPECT_TRUE(observer.answers.empty()) << "the answer waits for the next frame";
    services::pump();
    EXPECT_EQ(observer.answers, std::vector<int>{0});
    EXPECT_FALSE(host.dialogShown());
    EXPECT_TRUE(services::open_yes_no_dialog(2, &observer, "Exit?", "", "Yes", "No", ""));
}

TEST_F(LocalHostTest, TheScriptAnswersAtOnceAndWithoutAScreenTheAnswerIsNo) {
    for (int scripted : {0, 1, 2}) {
        SCOPED_TRACE(scripted);
        platform.logged.clear();
        platform.presenter = FakePresenter{};
        // The last argument is the answer the script gives to dialogs. It is used even though a
        // presenter is installed, so nothing needs to be drawn.
        LocalHost host(dir.path(), platform.make(true), scripted);
        EXPECT_EQ(ask(host, "Yes", "No", "Later"), std::vector<int>{scripted});
        EXPECT_TRUE(platform.presenter.dialogs.empty()) << "a dialog answered as it opens is not drawn";
        EXPECT_TRUE(platform.loggedSomething("Dialog 7 \"Sell it?\": answered " + std::to_string(scripted)));
    }
    // Neither a presenter nor a script's answer: no player could respond, so the host answers 0
    // itself instead of leaving the dialog pending.
    LocalHost unseen(dir.path(), platform.make(false));
    EXPECT_EQ(ask(unseen, "Yes", "No", ""), std::vector<int>{0});
    EXPECT_TRUE(platform.loggedSomething("for want of a screen"));
}

// A replay's answers come first, in order, each once its frame has come;
// when none is due the script's answer (or the drawn dialog) takes over.
TEST_F(LocalHostTest, QueuedAnswersComeFirstOnceTheirFrameHasCome) {
    for (bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "with the script's answer" : "drawn");
        platform.presenter = FakePresenter{};
        platform.logged.clear();
        std::uint64_t frame = 10;
        LocalHost::Platform p = platform.make(true);
        // Captured by reference, so the test moves the host through the frames by assigning to the
        // variable. It has to be set before p is moved into the host.
        p.frame = [&frame] { return frame; };
        LocalHost host(dir.path(), std::move(p), scripted ? std::optional<int>(1) : std::nullopt);
        // Each line is a frame and an answer. At frame 10 the first dialog takes {5, 0}, which is
        // overdue, and the second {10, 2}; at frame 30 the third takes {30, 0}. The second call
        // adds to the queue and does not replace it.
        host.queueAnswers({{5, 0}, {10, 2}});
        host.queueAnswers({{30, 0}});
        std::vector<int> answers;
        for (std::uint64_t at : {10, 10, 30}) {
            frame = at;
            std::vector<int> got = ask(host, "Yes", "No", "Later");
            answers.insert(answers.end(), got.begin(), got.end());
        }
        EXPECT_EQ(answers, (std::vector<int>{0, 2, 0})) << "the due answers, in order";
        EXPECT_TRUE(platform.loggedSomething("answered 2 (\"Later\") by the script's answer line"));
        frame = 40;
        // With the lines used up, a scripted host answers at once and draws nothing, so no tap may
        // be passed; without a script the dialog is drawn and the player taps 1. Both ways give 1.
        EXPECT_EQ(ask(host, "Yes", "No", "Later", scripted ? std::nullopt : std::optional<int>(1)), std::vector<int>{1})
            << "with none left, the script's answer or the player's";
        EXPECT_EQ(platform.presenter.dialogs.size(), scripted ? 0u : 1u);
    }
}

// An answer line for a dialog already on the screen answers it on the frame
// after its own, leaving its own frame to the replayed input; when that input
// answers, the line is spent on it and answers nothing else.
TEST_F(LocalHostTest, AnAnswerLineAnswersTheOpenDialogOnceItsFrameHasPassed) {
    std::uint64_t frame = 10;
    LocalHost::Platform p = platform.make(true);
    p.frame = [&frame] { return frame; };
    LocalHost host(dir.path(), std::move(p));
    std::vector<std::pair<int, std::uint64_t>> heard;
    host.setAnswerListener([&heard](int answer, std::uint64_t at) { heard.emplace_back(answer, at); });
    // One line for each of the three dialogs below: the first is answered by its line, the second
    // by a tap on the line's own frame, the third by its line again.
    host.queueAnswers({{20, 1}, {50, 0}, {70, 1}});
    services::install_host(&host);
    Observer observer;

    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "", "Yes", "No", ""));
    // The host's frame is itself the loop variable. The last pump() in the loop runs at frame 20
    // and the loop leaves 21 behind, which is the frame of the pump() after it.
    for (frame = 11; frame <= 20; ++frame) {
        services::pump();
    }
    EXPECT_TRUE(host.dialogShown()) << "not yet on the line's own frame";
    services::pump();  // frame 21: the line answers
    EXPECT_FALSE(host.dialogShown());
    EXPECT_EQ(platform.presenter.closed, 1) << "the drawn dialog is taken away";
    // The call before let the line answer the dialog. One more pump() makes sure the answer has
    // been delivered before the observer is checked.
    services::pump();
    EXPECT_EQ(observer.answers, std::vector<int>{1});

    frame = 40;
    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "", "Yes", "No", ""));
    frame = 50;
    // Comes before the pump() of frame 50, so the input wins over the line {50, 0}. Both say 0;
    // what matters is that the line is used up with it.
    platform.presenter.tap(0);  // the replayed tap of frame 50
    services::pump();
    frame = 60;
    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "", "Yes", "No", ""));
    // If {50, 0} were still queued it would be overdue and answer this third dialog with 0.
    // Staying open until frame 70 has passed shows that only {70, 1} is left for it.
    for (frame = 61; frame <= 70; ++frame) {
        services::pump();
    }
    EXPECT_TRUE(host.dialogShown()) << "the line of frame 50 was spent on the tap, not on this dialog";
    services::pump();
    services::pump();
    EXPECT_EQ(observer.answers, (std::vector<int>{1, 0, 1}));
    // The lines take effect on frames 21 and 71 but are reported as 20 and 70, their own frames.
    // The tap is reported with 50, the frame it came on. Queued again, these pairs would answer on
    // the same frames as here.
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::uint64_t>>{{1, 20}, {0, 50}, {1, 70}}))
        << "each answer is heard with the frame a replay gives it on";
    // The host is local and is destroyed before TearDown shuts the facade down, so it is taken out
    // of the facade here.
    services::install_host(nullptr);
}

// A line still to come may be meant for the dialog now opening (a replayed
// tap's): the script's answer waits until the lines are used up.
TEST_F(LocalHostTest, TheScriptsAnswerLeavesADialogToALineStillToCome) {
    std::uint64_t frame = 40;
    LocalHost::Platform p = platform.make(true);
    p.frame = [&frame] { return frame; };
    LocalHost host(dir.path(), std::move(p), 1);
    // The host has both a script's answer, 1, and a line that is not due yet. The dialog opened at
    // frame 40 must be drawn and wait for the line instead of getting the 1.
    host.queueAnswers({{50, 0}});
    services::install_host(&host);
    Observer observer;
    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "", "Yes", "No", ""));
    EXPECT_TRUE(host.dialogShown());
    // The line of frame 50 answers at frame 51, and the pump() of frame 52 leaves time for the
    // delivery, which frees the slot for the next dialog.
    for (frame = 41; frame <= 52; ++frame) {
        services::pump();
    }
    // No lines are left, so the script's answer applies again: this dialog gets 1 as it opens and
    // is not drawn, and the presenter's count stays at one.
    ASSERT_TRUE(services::open_yes_no_dialog(11, &observer, "Sell it?", "", "Yes", "No", ""));
    services::pump();
    EXPECT_EQ(observer.answers, (std::vector<int>{0, 1}));
    EXPECT_EQ(platform.presenter.dialogs.size(), 1u);
    services::install_host(nullptr);
}

TEST_F(LocalHostTest, SharingPutsTheMessageOnTheClipboard) {
    struct Case {
        const char* name;
        bool clipboardWorks;
        std::string said;
    };
    const Case cases[] = {
        {"clipboard", true, "Copied to the clipboard"},
        {"no clipboard", false, "could not be put on the clipboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets what was recorded in the round before and sets the flags back to working, so the
        // case's flag is applied after it. make() then installs the fresh presenter.
        platform = FakePlatform{};
        platform.clipboardWorks = c.clipboardWorks;
        LocalHost host(dir.path(), platform.make(true));
        host.share(services::ShareTarget::Twitter, "I bet you can't beat my score");
        EXPECT_EQ(platform.clipboard, std::vector<std::string>{"I bet you can't beat my score"});
        ASSERT_EQ(platform.presenter.infos.size(), 1u);
        EXPECT_EQ(platform.presenter.infos[0].title, "Share on Twitter");
        EXPECT_TRUE(platform.presenter.saidSomething(c.said));
        // The message itself is on the screen in both cases, so the player can still read it when
        // the clipboard has failed.
        EXPECT_TRUE(platform.presenter.saidSomething("I bet you can't beat my score"));
        EXPECT_TRUE(platform.loggedSomething(c.said)) << "and the log has it";
    }
}

TEST_F(LocalHostTest, TheStorePageOpensOnlyWhenALinkIsSet) {
    struct Case {
        const char* name;
        std::string link;
        bool urlWorks;
        std::vector<std::string> opened;
        std::string said;  // on the screen; empty when nothing is to be said
    };
    // Without a link the browser is not tried at all, so opened stays empty. When opening fails
    // the link is recorded, because the attempt was made, and the player is told.
    const Case cases[] = {
        {"link", "https://example.org/brinewall", true, {"https://example.org/brinewall"}, ""},
        {"no link", "", true, {}, "has no store page"},
        {"cannot open",
         "https://example.org/brinewall",
         false,
         {"https://example.org/brinewall"},
         "could not be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform = FakePlatform{};
        platform.urlWorks = c.urlWorks;
        LocalHost host(dir.path(), platform.make(true));
        host.openStorePage(c.link);
        EXPECT_EQ(platform.opened, c.opened);
        // Success is not announced on the screen, only in the log. The two cases in which nothing
        // opened must explain themselves there.
        if (c.said.empty()) {
            EXPECT_TRUE(platform.presenter.infos.empty());
            EXPECT_TRUE(platform.loggedSomething("Opened the store page"));
        } else {
            EXPECT_TRUE(platform.presenter.saidSomething(c.said));
        }
    }
}

TEST_F(LocalHostTest, TheAchievementsScreenListsEveryAchievementWithItsState) {
    LocalHost host(dir.path(), platform.make(true));
    host.reportAchievement(0, "a", 100);
    // The first and the last index are the two won ones, so a list shifted by one or cut at either
    // end would fail the loop below.
    host.reportAchievement(49, "b", 100);
    host.showAchievements();
    EXPECT_EQ(platform.presenter.summary, "2 of 50 achievements won");
    const std::vector<services::AchievementEntry>& entries = platform.presenter.achievements;
    ASSERT_EQ(entries.size(), 50u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].index, static_cast<int>(i));
        EXPECT_FALSE(entries[i].name.empty() || entries[i].description.empty());
        EXPECT_EQ(entries[i].unlocked, i == 0 || i == 49) << i;
        // The date is filled in exactly for the achievements that are won; a date on a locked one
        // fails as much as a missing one.
        EXPECT_EQ(entries[i].wonOn.empty(), !entries[i].unlocked) << i;
    }
    EXPECT_EQ(entries[0].name, "First Catch");
    EXPECT_EQ(entries[0].wonOn, "2024-05-01");
    // The list is written to the log although a presenter is installed, with a mark for won or not
    // and the date after the won ones.
    EXPECT_TRUE(platform.loggedSomething("[x] First Catch - Destroy your first pirate ship. (won 2024-05-01)"));
    EXPECT_TRUE(platform.loggedSomething("[ ] Reef Guard"));
}

TEST_F(LocalHostTest, AnUnlockIsAnnouncedOnce) {
    LocalHost host(dir.path(), platform.make(true));
    host.reportAchievement(7, "a", 100);
    host.reportAchievement(7, "a", 100);
    host.reportAchievement(8, "b", 50);
    host.reportAchievement(1, "c", 100);
    // Of the four reports, the second for 7 is a repeat and the one for 8 is only at 50, which
    // leaves 7 and 1. They are announced in the order in which they were won, not by index.
    ASSERT_EQ(platform.presenter.announced.size(), 2u) << "a half-done or repeated report is no news";
    EXPECT_EQ(platform.presenter.announced[0].name, "First Light");
    EXPECT_TRUE(platform.presenter.announced[0].unlocked);
    EXPECT_EQ(platform.presenter.announced[1].name, "Reef Guard");
}

TEST_F(LocalHostTest, WithoutAScreenTheScreensGoToTheLog) {
    LocalHost host(dir.path(), platform.make(false));
    host.reportAchievement(7, "a", 100);
    host.submitScore(0, "brinewall.leaderboard.total", 31337);
    // make(false) left no presenter in the facade, so the log is the only place where the two
    // screens can appear. It receives both the summary and the single entries.
    host.showAchievements();
    host.showLeaderboard(0, "brinewall.leaderboard.total");
    EXPECT_TRUE(platform.loggedSomething("Achievements: 1 of 50 achievements won"));
    EXPECT_TRUE(platform.loggedSomething("[x] First Light"));
    EXPECT_TRUE(platform.loggedSomething("[ ] Unsinkable"));
    EXPECT_TRUE(platform.loggedSomething("Leaderboard: Your best total score: 31337"));
}

TEST_F(LocalHostTest, TheLeaderboardShowsTheBestTotalScore) {
    LocalHost host(dir.path(), platform.make(true));
    // Asked before any score exists, so the screen has to say so instead of showing a 0 that could
    // pass for a result.
    host.showLeaderboard(0, "board");
    host.submitScore(0, "board", 700);
    // Lower than the 700 before it, so the second screen still has to show 700.
    host.submitScore(0, "board", 650);
    host.showLeaderboard(0, "board");
    ASSERT_EQ(platform.presenter.infos.size(), 2u);
    EXPECT_EQ(platform.presenter.infos[0].title, "Leaderboard");
    EXPECT_NE(platform.presenter.infos[0].lines.at(0).find("No score yet"), std::string::npos);
    EXPECT_EQ(platform.presenter.infos[1].lines.at(0), "Your best total score: 700");
}

}  // namespace
