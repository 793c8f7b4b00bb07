// The host that keeps everything on this computer: records that survive a
// restart and a damaged file, the events log and its rotation, dialogs
// through message boxes or the script, sharing and the store page.
#include "LocalHost.h"
#include "ServicesTestSupport.h"

#include <sys/stat.h>

using services::LocalHost;
using services::LocalRecords;
using services_test::TempDir;

namespace {

// Runs a real LocalHost on a temporary folder while FakePlatform stands in for message boxes,
// clipboard, browser, log and clock. FakePlatform::make builds the functions given to the host,
// and they record what they are asked in the FakePlatform itself, where the tests look afterwards.
// Dialogs take the full way through the facade by means of ask, while most other tests call the
// host directly. A restart is played by making another LocalHost on the same folder, so what it
// knows must have come from the disk.
struct ShownBox {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// A platform whose message boxes answer from a queue (-1, "closed", when empty).
struct FakePlatform {
    std::vector<ShownBox> boxes;
    std::vector<int> presses;
    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
    std::vector<std::string> logged;
    bool clipboardWorks = true;
    bool urlWorks = true;
    std::time_t clock = 1714557600;  // 2024-05-01 10:00 UTC

    // The functions hold a pointer to this object, so it must outlive the hosts made from it. In
    // return, a change to clock, presses or the two "works" flags takes effect on a host that
    // already exists. Without a screen messageBox stays empty, which is how the host can tell that
    // it has none.
    LocalHost::Platform make(bool withScreen) {
        LocalHost::Platform p;
        if (withScreen) {
            p.messageBox = [this](const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons) {
                boxes.push_back({title, message, buttons});
                // Answering "closed" on an empty queue also ends a screen that keeps showing boxes
                // until it is closed.
                if (presses.empty()) {
                    return -1;
                }
                int press = presses.front();
                presses.erase(presses.begin());
                return press;
            };
        }
        p.setClipboardText = [this](const std::string& text) {
            // The text is recorded even when the call goes on to report failure, so a test can see
            // that the attempt was made.
            clipboard.push_back(text);
            return clipboardWorks;
        };
        p.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return urlWorks;
        };
        p.log = [this](const std::string& line) { logged.push_back(line); };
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
    // ask installs hosts in the global facade, so each test starts and ends with it shut down.
    void SetUp() override { services::shutdown(); }
    void TearDown() override { services::shutdown(); }

    // Opens a dialog through the facade with `host` installed and returns what
    // the observer received.
    std::vector<int> ask(LocalHost& host, const std::string& positive, const std::string& negative,
                         const std::string& third) {
        // The observer lives on the stack of ask, so the dialog must be answered and delivered
        // before ask returns.
        struct Observer : services::ui_dialog_observer {
            std::vector<int> answers;
            void ui_on_yes_no_dialog(int, int answer) override { answers.push_back(answer); }
        } observer;
        services::install_host(&host);
        // The check does not stop the function, because the ASSERT forms cannot be used in one
        // that returns a value. The empty title is deliberate: the button test checks what is
        // shown instead.
        EXPECT_TRUE(services::open_yes_no_dialog(7, &observer, "Sell it?", "", positive, negative, third));
        // Directly after opening, so the host must have answered by the time open_yes_no_dialog
        // returns.
        services::pump();
        // The host belongs to the calling test and may end soon, so the facade must not keep
        // pointing at it.
        services::install_host(nullptr);
        return observer.answers;
    }

    TempDir dir;
    FakePlatform platform;
};

TEST_F(LocalHostTest, AchievementsAndTheBestScoreSurviveARestart) {
    {
        // The inner block ends this host, so the next one can learn of the records only from the
        // folder.
        LocalHost host(dir.path(), platform.make(false));
        host.reportAchievement(0, "brinewall.achievement.01", 100);
        host.reportAchievement(43, "brinewall.achievement.44", 100);
        host.reportAchievement(5, "brinewall.achievement.06", 50);  // not whole: not kept
        host.submitScore(0, "board", 12000);
        host.submitScore(0, "board", 9000);  // lower: the best stays
    }
    // Moves the clock an hour on, so that a win time written anew would differ from the first one.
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

    // Reporting the same achievement again must leave its time at 1714557600, although the clock
    // now says 1714561200.
    again.reportAchievement(0, "brinewall.achievement.01", 100);
    again.submitScore(0, "board", 15000);
    // The host "again" is still alive here, so its records must have been saved when they were
    // reported and not when it ends.
    LocalHost third(dir.path(), platform.make(false));
    EXPECT_EQ(third.records().unlockedAt(0), std::optional<std::int64_t>(1714557600)) << "the first win counts";
    EXPECT_EQ(third.records().bestScore(0), std::optional<int>(15000));
    EXPECT_FALSE(std::filesystem::exists(third.records().filePath() + ".tmp"));
}

TEST_F(LocalHostTest, TheRecordsFormatRoundTrips) {
    LocalRecords::Data data;
    // Includes values that careless code could take for "nothing there": index 0, time 0 and a
    // negative score.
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
    // One achievement and one best score, in the same format the cases below spell out. The
    // closing line states the number of entries.
    std::string good = LocalRecords::serialize({{{3, 100}}, {{0, 500}}});
    struct Case {
        const char* name;
        std::string text;
        int unlocked;             // achievements kept
        std::optional<int> best;  // best score of leaderboard 0 kept
    };
    // A file counts as damaged even when all its entries can be read, as with a wrong count or
    // converted line ends. In "cut short" the 7 characters removed are "end 2", its line break and
    // the one before it, so the score line loses its line end and is still kept.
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
        // The previous case left a file set aside and a new records file. Both must go, because
        // the check below expects the name to end in -1.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::string path = dir.file(LocalRecords::kFileName);
        services_test::writeFile(path, c.text);
        platform.logged.clear();

        // The records are read while the host is being made, so the file has already been set
        // aside before the first report.
        LocalHost host(dir.path(), platform.make(false));
        EXPECT_EQ(host.records().unlockedCount(), c.unlocked);
        EXPECT_EQ(host.records().bestScore(0), c.best);
        std::string aside = path + ".damaged-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(services_test::readFile(aside), c.text) << "kept as it was";
        EXPECT_TRUE(platform.loggedSomething(aside)) << "the log says where it went";

        host.reportAchievement(1, "id", 100);  // records go on in a new file
        LocalHost again(dir.path(), platform.make(false));
        EXPECT_TRUE(again.records().isUnlocked(1));
        // No case contains index 1, so the new report adds exactly one to what was recovered.
        // Seeing both after a restart shows that the save held the recovered entries and not just
        // the new one.
        EXPECT_EQ(again.records().unlockedCount(), c.unlocked + 1) << "what was recovered is saved";
        EXPECT_EQ(again.records().bestScore(0), c.best);
    }
}

// A records file that cannot be read (a folder, a pipe, a link to a device)
// is left exactly as it is and nothing is saved over it.
TEST_F(LocalHostTest, AnUnreadableRecordsFileIsLeftAlone) {
    // The three things share the records file's name but cannot be read as a file: a plain open or
    // read could fail, wait or go on without end.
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
        // Removes the link left by a case and not the device it points to, since remove_all does
        // not follow links.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        const std::string path = dir.file(LocalRecords::kFileName);
        c.make(path);
        // symlink_status looks at the link itself. Following it would give the type of the device,
        // and a link replaced by something else could go unnoticed.
        const auto before = std::filesystem::symlink_status(path).type();
        platform.logged.clear();
        LocalHost host(dir.path(), platform.make(false));
        // Tries to save, which is the moment when the folder, pipe or link could be overwritten.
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
    host.logEvent("level_0_0_started");
    EXPECT_TRUE(platform.loggedSomething("Events are not being logged"));
    // The pipe must still be there, neither renamed nor replaced by a fresh log.
    EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

// Uses a plain file where the data folder should be, so nothing can be created below it. Unlike a
// folder without write permission, this also holds when the tests run as root.
TEST_F(LocalHostTest, AnUnwritableDataFolderIsReportedNotFatal) {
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
        // The comparison adds 1 for a matching line and 0 otherwise. Two events were logged, and
        // the total must still be 1.
        eventComplaints += line.find("Events are not being logged") != std::string::npos;
    }
    EXPECT_EQ(eventComplaints, 1) << "said once, not for every event";
}

// The clock starts at 10:00:00 and moves on by 61 seconds, so the later events carry 10:01:01. A
// line break inside an event becomes a space, because otherwise one event would be read back as
// two lines.
TEST_F(LocalHostTest, EachEventIsOneLineWithItsTime) {
    LocalHost host(dir.path(), platform.make(false));
    services::install_host(&host);
    services::log_event("level_0_3_started");
    platform.clock += 61;
    services::on_level_ended(false);
    services::log_event("two\nlines");
    services::on_rate_me_pressed();
    // The host is still open here, so the events must have reached the file as they were logged.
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
    const std::string line = services::EventLog::formatLine("mines_used", platform.clock) + "\n";

    // The first event below brings the file exactly to the limit, the second past it.
    const std::size_t first = line.size() + 2;  // "meteors_used" is two letters longer
    std::string filler;
    // Leaves between one and two lines' worth of room. The line below fills it with dashes and a
    // line break, and since at least one line is left, the number of dashes cannot drop below zero
    // and wrap round.
    while (filler.size() + 2 * line.size() <= services::EventLog::kRotateSize - first) {
        filler += line;
    }
    filler += std::string(services::EventLog::kRotateSize - first - filler.size() - 1, '-') + "\n";
    // Written after the host was made, so the log must take the size from the file and not from a
    // count begun at the start.
    services_test::writeFile(path, filler);
    services_test::writeFile(rotated, "the oldest events\n");
    host.logEvent("meteors_used");
    ASSERT_EQ(std::filesystem::file_size(path), services::EventLog::kRotateSize) << "at the limit, not past it";
    host.logEvent("mines_bought");
    // Rotation comes after the write that passes the limit, so the event is in the renamed file
    // and no live file exists until the next event.
    ASSERT_FALSE(std::filesystem::exists(path)) << "past the limit: renamed";
    std::string old = services_test::readFile(rotated);
    EXPECT_GT(old.size(), services::EventLog::kRotateSize);
    // "mines_bought" is two letters longer than "mines_used", so its line starts line.size() + 2
    // before the end. Finding it exactly there shows that it is the last line of the rotated file.
    EXPECT_EQ(old.rfind(services::EventLog::formatLine("mines_bought", platform.clock) + "\n"),
              old.size() - line.size() - 2);
    EXPECT_EQ(old.find("the oldest events"), std::string::npos) << "the previous .1 is replaced";

    host.logEvent("health_used");
    EXPECT_EQ(services_test::readLines(path),
              std::vector<std::string>{services::EventLog::formatLine("health_used", platform.clock)});
}

// Uses the log directly with a limit of 4096 bytes. The 500 events take 29 to 31 bytes each, about
// 15 kB together, so the file rotates several times and the oldest events are dropped with the
// replaced .1 file.
TEST_F(LocalHostTest, EveryEventIsKeptAcrossARotation) {
    services::EventLog log(
        dir.path(), [](const std::string&) {}, 4096);
    const int events = 500;
    for (int i = 0; i < events; ++i) {
        ASSERT_TRUE(log.append("event_" + std::to_string(i), 0));
    }
    std::vector<std::string> old = services_test::readLines(log.rotatedPath());
    std::vector<std::string> current = services_test::readLines(log.filePath());
    ASSERT_FALSE(old.empty());
    EXPECT_LE(std::filesystem::file_size(log.filePath()), 4096u) << "the live file never stays past its limit";
    EXPECT_GT(std::filesystem::file_size(log.rotatedPath()), 4096u);
    // The newest events are the tail of .1 followed by the live file, in order.
    std::vector<std::string> tail = old;
    tail.insert(tail.end(), current.begin(), current.end());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        int expected = events - static_cast<int>(tail.size()) + static_cast<int>(i);
        EXPECT_EQ(tail[i], services::EventLog::formatLine("event_" + std::to_string(expected), 0));
    }
}

TEST_F(LocalHostTest, DialogButtonsMapToAnswers) {
    struct Case {
        const char* name;
        std::string positive, negative, third;
        int press;  // index among the buttons shown; -1 closes the box
        std::vector<std::string> shown;
        int answer;
    };
    // The press is an index among the buttons shown, and empty labels are left out, so it has to
    // be translated back. With "Rate" and "Later" but no negative, press 1 is the third button and
    // gives 2. Closing the box, or an index it never had, counts as the negative answer 0.
    const Case cases[] = {
        {"positive", "Yes", "No", "", 0, {"Yes", "No"}, 1},
        {"negative", "Yes", "No", "", 1, {"Yes", "No"}, 0},
        {"closed", "Yes", "No", "", -1, {"Yes", "No"}, 0},
        {"third", "Rate", "Never", "Later", 2, {"Rate", "Never", "Later"}, 2},
        {"third without a negative", "Rate", "", "Later", 1, {"Rate", "Later"}, 2},
        {"negative alone", "", "Close", "", 0, {"Close"}, 0},
        {"an index the box never had", "Yes", "No", "", 5, {"Yes", "No"}, 0},
        {"no labels at all", "", "", "", 0, {"OK"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.boxes.clear();
        platform.presses = {c.press};
        // Made anew for each case on the same folder; dialogs leave nothing there that the next
        // case depends on.
        LocalHost host(dir.path(), platform.make(true));
        EXPECT_EQ(ask(host, c.positive, c.negative, c.third), std::vector<int>{c.answer});
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].buttons, c.shown);
        EXPECT_EQ(platform.boxes[0].message, "Sell it?");
        EXPECT_EQ(platform.boxes[0].title, "Brinewall") << "an empty title shows the game's";
    }
}

TEST_F(LocalHostTest, WithoutAScreenTheScriptAnswers) {
    for (int scripted : {0, 1}) {
        SCOPED_TRACE(scripted);
        platform.logged.clear();
        // The last argument is the fixed answer used when there is no message box to ask. Both
        // values are tried, so a host that always gave the same answer would fail.
        LocalHost host(dir.path(), platform.make(false), scripted);
        EXPECT_EQ(ask(host, "Yes", "No", ""), std::vector<int>{scripted});
        EXPECT_TRUE(platform.loggedSomething("Dialog 7 \"Sell it?\": answered " + std::to_string(scripted)));
    }
}

// A replay's answers come first, in order, each once its frame has come;
// when none is due the script's answer (or the box) is asked as before.
TEST_F(LocalHostTest, QueuedAnswersComeFirstOnceTheirFrameHasCome) {
    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "with a screen" : "headless");
        platform.boxes.clear();
        // Pressing "Yes" gives 1, the same as the script's answer below, so one expected list
        // serves both rounds.
        platform.presses = {0, 0};  // "Yes", whenever a box is shown
        platform.logged.clear();
        std::uint64_t frame = 10;
        LocalHost::Platform p = platform.make(screen);
        // Reads the local variable at each call, so the loop below can move the game on by
        // changing it.
        p.frame = [&frame] { return frame; };
        LocalHost host(dir.path(), std::move(p), 1);
        host.queueAnswers({{5, 0}, {10, 2}});
        // The second call must add to the queue and not replace it.
        host.queueAnswers({{30, 0}});
        std::vector<int> answers;
        // At frame 10 the entries for frames 5 and 10 are both due, and they are used one per
        // dialog: 0, then 2. At 20 the next entry waits for frame 30, so the fallback gives 1. At
        // 30 it gives 0, and at 40 the queue is empty and the fallback gives 1 again.
        for (std::uint64_t at : {10, 10, 20, 30, 40}) {
            frame = at;
            std::vector<int> got = ask(host, "Yes", "No", "Later");
            answers.insert(answers.end(), got.begin(), got.end());
        }
        EXPECT_EQ(answers, (std::vector<int>{0, 2, 1, 0, 1}))
            << "two due answers, then the fallback before frame 30, the last one, the fallback again";
        EXPECT_EQ(platform.boxes.size(), screen ? 2u : 0u) << "a box is shown only when no answer is due";
        EXPECT_TRUE(platform.loggedSomething("answered 2 (\"Later\") by the script's answer line"));
    }
}

// Covers the three sources of an answer: the queue, a pressed button and the script. The platform
// here has no frame function, and a queued answer for frame 0 must be due all the same.
TEST_F(LocalHostTest, TheListenerHearsEveryAnswerHoweverGiven) {
    std::vector<int> heard;
    platform.presses = {1};  // "No"
    LocalHost host(dir.path(), platform.make(true));
    host.setAnswerListener([&heard](int answer) { heard.push_back(answer); });
    host.queueAnswers({{0, 2}});
    EXPECT_EQ(ask(host, "Yes", "No", "Later"), std::vector<int>{2});
    // The queue is used up, so the box is asked. Its press is still waiting because the first
    // dialog never showed a box.
    EXPECT_EQ(ask(host, "Yes", "No", "Later"), std::vector<int>{0});
    LocalHost headless(dir.path(), platform.make(false), 1);
    headless.setAnswerListener([&heard](int answer) { heard.push_back(answer); });
    EXPECT_EQ(ask(headless, "Yes", "No", ""), std::vector<int>{1});
    EXPECT_EQ(heard, (std::vector<int>{2, 0, 1}));
}

TEST_F(LocalHostTest, SharingPutsTheMessageOnTheClipboard) {
    struct Case {
        const char* name;
        bool screen;
        bool clipboardWorks;
        std::string said;  // in the box, or in the log without a screen
    };
    const Case cases[] = {
        {"window", true, true, "Copied to the clipboard"},
        {"window, no clipboard", true, false, "could not be put on the clipboard"},
        {"headless", false, true, "Share on Twitter: copied to the clipboard"},
        {"headless, no clipboard", false, false, "Share on Twitter: the clipboard is not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case recorded. The host of that case has already ended with its
        // round of the loop.
        platform = FakePlatform{};
        platform.clipboardWorks = c.clipboardWorks;
        LocalHost host(dir.path(), platform.make(c.screen));
        host.share(services::ShareTarget::Twitter, "I bet you can't beat my score");
        // Holds in all four cases: the host must try the clipboard before it can say that it
        // failed.
        EXPECT_EQ(platform.clipboard, std::vector<std::string>{"I bet you can't beat my score"});
        if (c.screen) {
            ASSERT_EQ(platform.boxes.size(), 1u);
            EXPECT_NE(platform.boxes[0].message.find(c.said), std::string::npos) << platform.boxes[0].message;
            // The box repeats the message itself, so the player still has the text when the
            // clipboard did not take it.
            EXPECT_NE(platform.boxes[0].message.find("I bet you can't beat my score"), std::string::npos);
        } else {
            EXPECT_TRUE(platform.loggedSomething(c.said));
        }
    }
}

TEST_F(LocalHostTest, TheStorePageOpensOnlyWhenALinkIsSet) {
    struct Case {
        const char* name;
        std::string link;
        bool urlWorks;
        std::vector<std::string> opened;
        std::string said;
    };
    const Case cases[] = {
        {"link", "https://example.org/brinewall", true, {"https://example.org/brinewall"}, "Opened the store page"},
        {"no link", "", true, {}, "has no store page"},
        {"cannot open",
         "https://example.org/brinewall",
         false,
         {"https://example.org/brinewall"},
         "could not be opened"},
    };
    for (bool screen : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (screen ? " (window)" : " (headless)"));
            platform = FakePlatform{};
            platform.urlWorks = c.urlWorks;
            LocalHost host(dir.path(), platform.make(screen));
            host.openStorePage(c.link);
            // Without a link nothing may be handed to the browser, not even an empty address. When
            // opening fails, the attempt is still on record.
            EXPECT_EQ(platform.opened, c.opened);
            // Accepts the words in the box or in the log, so this test does not fix which of the
            // two is used. Asking for empty() first keeps boxes[0] from being read when no box was
            // shown.
            bool inBox = !platform.boxes.empty() && platform.boxes[0].message.find(c.said) != std::string::npos;
            EXPECT_TRUE(inBox || platform.loggedSomething(c.said));
            EXPECT_LE(platform.boxes.size(), 1u);
        }
    }
}

TEST_F(LocalHostTest, TheAchievementsScreenListsEveryAchievementWithItsState) {
    LocalHost host(dir.path(), platform.make(true));
    host.reportAchievement(0, "a", 100);
    host.reportAchievement(49, "b", 100);
    // Presses count among the buttons shown: next (the first page has no
    // "Previous"), next, next, previous (the last page has no "Next"), then the
    // box is closed.
    platform.presses = {0, 1, 1, 0, -1};
    host.showAchievements();
    ASSERT_EQ(platform.boxes.size(), 5u);
    // The sequence of buttons gives the pages visited: 1, 2, 3, 4 and back to 3. Press 0 means
    // "Next" on the first page but "Previous" on the others, because a missing button moves the
    // rest up.
    const std::vector<std::vector<std::string>> buttons = {{"Next", "Close"},
                                                           {"Previous", "Next", "Close"},
                                                           {"Previous", "Next", "Close"},
                                                           {"Previous", "Close"},
                                                           {"Previous", "Next", "Close"}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(platform.boxes[i].buttons, buttons[i]) << "box " << i;
        EXPECT_NE(platform.boxes[i].message.find("2 of 50 achievements won"), std::string::npos);
    }
    std::string all;
    // The first four boxes are pages 1 to 4, so together they must hold all lines. The fifth
    // repeats page 3 and adds nothing.
    for (std::size_t i = 0; i < 4; ++i) {
        all += platform.boxes[i].message;
    }
    std::vector<std::string> lines = host.achievementLines();
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& line : lines) {
        EXPECT_NE(all.find(line), std::string::npos) << "missing from the pages: " << line;
    }
    // The date comes from the platform's clock at the moment of the report.
    EXPECT_EQ(lines[0], "[x] First Catch - Destroy your first pirate ship. (won 2024-05-01)");
    EXPECT_EQ(lines[1].rfind("[ ] ", 0), 0u);
    EXPECT_EQ(lines[49].rfind("[x] ", 0), 0u);
}

// Index 7 is the first step of the laser ladder, listed here as "First Light". Both a won and an
// open entry must appear, so the log holds the whole list and not just the wins.
TEST_F(LocalHostTest, WithoutAScreenTheScreensGoToTheLog) {
    LocalHost host(dir.path(), platform.make(false));
    host.reportAchievement(7, "a", 100);
    host.submitScore(0, "brinewall.leaderboard.total", 31337);
    host.showAchievements();
    host.showLeaderboard(0, "brinewall.leaderboard.total");
    EXPECT_TRUE(platform.loggedSomething("Achievements: 1 of 50 achievements won"));
    EXPECT_TRUE(platform.loggedSomething("[x] First Light"));
    EXPECT_TRUE(platform.loggedSomething("[ ] Unsinkable"));
    EXPECT_TRUE(platform.loggedSomething("Leaderboard brinewall.leaderboard.total: Your best total score: 31337"));
}

// Shows the board once before any score and once after two. The lower 650 comes last, so a host
// that kept the latest score instead of the best would show the wrong number.
TEST_F(LocalHostTest, TheLeaderboardShowsTheBestTotalScore) {
    LocalHost host(dir.path(), platform.make(true));
    host.showLeaderboard(0, "board");
    host.submitScore(0, "board", 700);
    host.submitScore(0, "board", 650);
    host.showLeaderboard(0, "board");
    // No presses are queued, so each box closes at once and each call shows exactly one.
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_NE(platform.boxes[0].message.find("No score yet"), std::string::npos);
    EXPECT_NE(platform.boxes[1].message.find("Your best total score: 700"), std::string::npos);
}

}  // namespace
