// The facade's promises to the game: one dialog at a time, answers only from
// pump() and only to an observer that still exists, pause hooks only on a
// real change, each achievement once, and the events of the table.
#include "ServicesTestSupport.h"

#include <memory>
#include <thread>

using services_test::RecordingHost;

namespace {

// One delivery as the observer saw it. A test looks at how many of these there are as well as at
// their values, so a repeated or a missing call shows.
struct Answer {
    int id;
    int answer;
};

// Stores the answer before it runs onAnswer, so a callback that opens another dialog or checks the
// vector already finds the current answer in it. An empty onAnswer means the observer only
// records.
class RecordingObserver : public services::ui_dialog_observer {
public:
    std::vector<Answer> answers;
    std::function<void(int, int)> onAnswer;
    void ui_on_yes_no_dialog(int id, int answer) override {
        answers.push_back({id, answer});
        if (onAnswer) {
            onAnswer(id, answer);
        }
    }
};

class FacadeTest : public ::testing::Test {
protected:
    // The facade is reached through free functions whose state outlives a single test, so it is
    // shut down first to start from nothing. The host goes in before init(), and by the time a
    // test body starts it has been configured exactly once, which
    // AHostInstalledAfterInitIsConfigured relies on.
    void SetUp() override {
        services::shutdown();
        services::install_host(&host);
        services::init(services::make_init_info(services::defaultDeploymentSettings()));
    }
    // The test framework calls this before it destroys the fixture's members, so the facade is
    // shut down while the host it was given by pointer still exists.
    void TearDown() override { services::shutdown(); }

    // The message is built from the id and so is not empty. A refusal seen through this helper
    // therefore comes from the facade's state or the lack of a host, not from the texts.
    bool open(int id, services::ui_dialog_observer* observer) {
        return services::open_yes_no_dialog(id, observer, "Message " + std::to_string(id), "Title", "Yes", "No", "");
    }

    RecordingHost host;
};

TEST_F(FacadeTest, ASecondDialogIsRefusedUntilTheFirstAnswerIsDelivered) {
    RecordingObserver observer;
    ASSERT_TRUE(open(2, &observer));
    EXPECT_TRUE(services::dialog_pending());
    EXPECT_FALSE(open(11, &observer)) << "nothing is answered yet";

    // Answering only stores the result. The dialog keeps its slot until pump() has delivered it,
    // so the facade passes through three states here: open, answered, free.
    services::set_yes_no_dialog_result(1);
    EXPECT_FALSE(open(11, &observer)) << "answered, but the answer has not been delivered";
    EXPECT_TRUE(services::dialog_pending());

    services::pump();
    EXPECT_FALSE(services::dialog_pending());
    EXPECT_TRUE(open(11, &observer));
    // Four openings were tried and two were accepted. The ids 2 and 11 in this order show that
    // neither refused attempt was kept and shown later.
    ASSERT_EQ(host.dialogs.size(), 2u) << "a refused dialog never reaches the host";
    EXPECT_EQ(host.dialogs[0].id, 2);
    EXPECT_EQ(host.dialogs[1].id, 11);
}

TEST_F(FacadeTest, DialogsThatCannotOpenLeaveNothingPending) {
    RecordingObserver observer;
    // A dialog without a message is refused even though a host is installed, and the refusal must
    // not take the single slot, or no later dialog could open.
    EXPECT_FALSE(services::open_yes_no_dialog(0, &observer, "", "Title", "Yes", "No", ""));
    EXPECT_FALSE(services::dialog_pending());

    // Passing null takes the host away. With nobody to show the dialog no answer could ever come,
    // so opening has to fail and leave the slot free.
    services::install_host(nullptr);
    EXPECT_FALSE(open(0, &observer));
    EXPECT_FALSE(services::dialog_pending());
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(FacadeTest, TheHostGetsEveryTextOfTheDialog) {
    RecordingObserver observer;
    // The five texts all differ, so two of them exchanged on the way to the host would fail the
    // comparison.
    ASSERT_TRUE(services::open_yes_no_dialog(2, &observer, "Please vote", "Exit", "Ok", "No, thanks", "Later"));
    ASSERT_EQ(host.dialogs.size(), 1u);
    const services::YesNoDialog& d = host.dialogs[0];
    EXPECT_EQ(d.id, 2);
    EXPECT_EQ(d.message, "Please vote");
    EXPECT_EQ(d.title, "Exit");
    EXPECT_EQ(d.positive, "Ok");
    EXPECT_EQ(d.negative, "No, thanks");
    EXPECT_EQ(d.third, "Later");
}

TEST_F(FacadeTest, AnAnswerGivenAtOnceWaitsForPump) {
    struct Case {
        int id;
        int answer;
    };
    // The facade and the host are shared by the three rounds, so each round can open its dialog
    // only if the pump() of the round before freed the slot. The ids and answers vary together,
    // and 2 passes through unchanged although open() gives the dialog no third text.
    for (Case c : {Case{0, 1}, Case{2, 0}, Case{11, 2}}) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        // Makes the host answer while open_yes_no_dialog is still running, the case in which a
        // direct call to the observer would reach the caller before its own call had returned.
        host.answerAtOnce = c.answer;
        RecordingObserver observer;
        ASSERT_TRUE(open(c.id, &observer));
        EXPECT_TRUE(observer.answers.empty()) << "never from inside open_yes_no_dialog";
        services::pump();
        ASSERT_EQ(observer.answers.size(), 1u);
        EXPECT_EQ(observer.answers[0].id, c.id);
        EXPECT_EQ(observer.answers[0].answer, c.answer);
        // Nothing new has been answered since the last call, so a second pump() must find nothing
        // to deliver.
        services::pump();
        EXPECT_EQ(observer.answers.size(), 1u) << "delivered once";
    }
}

TEST_F(FacadeTest, EachAnswerReachesTheObserverOfItsOwnDialog) {
    RecordingObserver first, second;
    ASSERT_TRUE(open(0, &first));
    services::set_yes_no_dialog_result(1);
    services::pump();
    ASSERT_TRUE(open(11, &second));
    services::set_yes_no_dialog_result(0);
    services::set_yes_no_dialog_result(1);  // a second answer to the same dialog is ignored
    services::pump();

    // Checked after both dialogs are over: first still has one answer, so the later delivery did
    // not reach it. For dialog 11 the result 0 was given before 1, and 0 is what second must hold.
    ASSERT_EQ(first.answers.size(), 1u);
    EXPECT_EQ(first.answers[0].id, 0);
    EXPECT_EQ(first.answers[0].answer, 1);
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_EQ(second.answers[0].id, 11);
    EXPECT_EQ(second.answers[0].answer, 0);
}

TEST_F(FacadeTest, TheObserverMayOpenTheNextDialogFromItsAnswer) {
    RecordingObserver observer;
    bool reopened = false;
    // Runs inside pump(). open() can succeed here only if the slot was freed before the observer
    // was called.
    observer.onAnswer = [&](int, int) { reopened = open(11, &observer); };
    ASSERT_TRUE(open(2, &observer));
    services::set_yes_no_dialog_result(1);
    services::pump();
    EXPECT_TRUE(reopened) << "the answered dialog is no longer pending when its answer arrives";
    // This is dialog 11, opened during the delivery. If pump() cleared the slot after calling the
    // observer instead of before, the new dialog would be lost here.
    EXPECT_TRUE(services::dialog_pending());
}

// Counts its answers in a place that outlives it, so that a call after its
// end shows (and a sanitizer build catches the call itself).
class CountingObserver : public services::ui_dialog_observer {
public:
    explicit CountingObserver(int* count) : m_count(count) {}
    void ui_on_yes_no_dialog(int, int) override { ++*m_count; }

private:
    int* m_count;
};

TEST_F(FacadeTest, AnObserverThatIsGoneIsNotCalled) {
    struct Case {
        const char* name;
        bool answerBeforeLeaving;
        bool byDestructor;
    };
    // Both orders of answering and leaving, each with both ways of leaving. When the answer comes
    // first it is already waiting for pump() and has to be dropped there; when it comes later it
    // finds a dialog without an observer.
    const Case cases[] = {
        {"forgotten, then answered", false, false},
        {"answered, then forgotten", true, false},
        {"destroyed, then answered", false, true},
        {"answered, then destroyed", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the observer that points at it and so destroyed after it, which keeps
        // the counter valid for the whole round.
        int calls = 0;
        auto leaving = std::make_unique<CountingObserver>(&calls);
        RecordingObserver bystander;
        ASSERT_TRUE(open(0, leaving.get()));
        if (c.answerBeforeLeaving) {
            services::set_yes_no_dialog_result(1);
        }
        if (c.byDestructor) {
            // CountingObserver has no destructor of its own, so being forgotten at this point has
            // to come from its base class.
            leaving.reset();  // the scene was replaced
        } else {
            // The object stays alive in this branch, so a delivery that wrongly took place would
            // be counted instead of touching freed memory.
            services::forget_observer(leaving.get());
        }
        services::forget_observer(&bystander);  // waits for nothing: harmless
        EXPECT_TRUE(services::dialog_pending()) << "the host may still be showing it";
        if (!c.answerBeforeLeaving) {
            services::set_yes_no_dialog_result(1);
        }
        services::pump();
        EXPECT_EQ(calls, 0);
        // The answer reaches nobody, yet pump() still has to free the slot. Leaving does not free
        // it, as the check before the answer shows, so without this step the next dialog would be
        // refused.
        EXPECT_FALSE(services::dialog_pending());

        ASSERT_TRUE(open(2, &bystander)) << "the next dialog opens as usual";
        services::set_yes_no_dialog_result(0);
        services::pump();
        EXPECT_EQ(bystander.answers.size(), 1u);
    }
}

TEST_F(FacadeTest, AnAnswerFromAnotherThreadArrivesOnThePumpingThread) {
    RecordingObserver observer;
    // Starts as the id of no thread, so the comparison at the end also fails if onAnswer does not
    // run at all.
    std::thread::id deliveredOn;
    observer.onAnswer = [&](int, int) { deliveredOn = std::this_thread::get_id(); };
    ASSERT_TRUE(open(2, &observer));
    // The join orders the other thread's answer before everything that follows, so the empty
    // vector checked next means that the answer is waiting, not that it has yet to be given.
    std::thread([] { services::set_yes_no_dialog_result(1); }).join();
    EXPECT_TRUE(observer.answers.empty());
    services::pump();
    ASSERT_EQ(observer.answers.size(), 1u);
    EXPECT_EQ(observer.answers[0].answer, 1);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(FacadeTest, AnAnswerWithNoDialogPendingIsDropped) {
    // Given before any dialog is open. Were it stored, the pump() below would hand 1 to dialog 0,
    // which nobody has answered.
    services::set_yes_no_dialog_result(1);
    RecordingObserver observer;
    ASSERT_TRUE(open(0, &observer));
    services::pump();
    EXPECT_TRUE(observer.answers.empty()) << "the stray answer must not answer the next dialog";
    EXPECT_TRUE(services::dialog_pending());
}

TEST_F(FacadeTest, SetPausedCallsTheHooksOnlyOnARealChange) {
    struct Case {
        const char* name;
        std::vector<bool> calls;
        std::string expected;
    };
    // The hooks follow the state, not the calls. In the last case true, true, false, false, true
    // gives P, nothing, R, nothing, P, which is "PRP". The facade starts out running, so a resume
    // as the first call is no change.
    const Case cases[] = {
        {"resume while running", {false}, ""},
        {"pause", {true}, "P"},
        {"pause twice", {true, true}, "P"},
        {"pause and resume", {true, false}, "PR"},
        {"resume twice after a pause", {true, false, false}, "PR"},
        {"alternating", {true, false, true, false}, "PRPR"},
        {"repeats in between", {true, true, false, false, true}, "PRP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the facade back to running. The case "pause" ends paused, so without this the
        // first true of "pause twice" would be no change and its P would be missing.
        services::shutdown();
        std::string seen;
        services::set_game_hooks([&] { seen += "P"; }, [&] { seen += "R"; }, nullptr, nullptr);
        for (bool paused : c.calls) {
            services::set_paused(paused);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(services::is_paused(), c.calls.back());
    }
}

TEST_F(FacadeTest, KeysAndTheBackgroundReachTheirReceivers) {
    std::vector<std::string> seen;
    services::set_game_hooks(
        nullptr, nullptr, [&](int key) { seen.push_back("down " + std::to_string(key)); },
        [&](int key) { seen.push_back("up " + std::to_string(key)); });
    services::on_key_down(4);
    services::on_key_up(4);
    services::set_paused(true);  // no pause hook registered: nothing happens
    EXPECT_EQ(seen, (std::vector<std::string>{"down 4", "up 4"}));

    services::set_app_is_goint_to_bg(true);
    EXPECT_TRUE(services::app_is_going_to_bg());
    services::set_app_is_goint_to_bg(false);
    EXPECT_FALSE(services::app_is_going_to_bg());
    // Only the two changes of the background flag reach the host. The keys and the pause before
    // them went to the game's hooks and left no entry here.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(FacadeTest, AnAchievementReachesTheHostOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> reports;
        std::vector<std::string> expected;
    };
    // Identifiers count from 01 while indexes count from 0, so index 47 is reported as .48. In the
    // progress case 40 goes out, the second 40 is dropped, 100 goes out and the later 60 is
    // dropped because the achievement is complete. The valid indexes are 0 to 49, so -1 and 50 on
    // either side give nothing.
    const Case cases[] = {
        {"once", {{0, 100.0}}, {"achievement 0 brinewall.achievement.01 100"}},
        {"repeated", {{1, 100.0}, {1, 100.0}, {1, 100.0}}, {"achievement 1 brinewall.achievement.02 100"}},
        {"others still go",
         {{1, 100.0}, {49, 100.0}, {1, 100.0}},
         {"achievement 1 brinewall.achievement.02 100", "achievement 49 brinewall.achievement.50 100"}},
        {"progress, then complete",
         {{47, 40.0}, {47, 40.0}, {47, 100.0}, {47, 60.0}},
         {"achievement 47 brinewall.achievement.48 40", "achievement 47 brinewall.achievement.48 100"}},
        {"above 100 counts as 100", {{3, 250.0}, {3, 100.0}}, {"achievement 3 brinewall.achievement.04 100"}},
        {"outside the configured ones", {{-1, 100.0}, {50, 100.0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The facade remembers what it has reported, and index 1 occurs in two cases, so without a
        // shutdown "others still go" would lose its first line. The host's calls are cleared after
        // the shutdown so that only this case's calls are compared.
        services::shutdown();
        host.calls.clear();
        services::install_host(&host);
        services::init(services::make_init_info(services::defaultDeploymentSettings()));
        for (auto [index, percent] : c.reports) {
            services::report_achievement(index, percent);
        }
        EXPECT_EQ(host.calls, c.expected);
    }
}

TEST_F(FacadeTest, IndexesNameTheIdentifiersOfTheRecord) {
    services::init_info info;
    info.set_store_link("https://example.org/game");
    // The add functions return the position at which the identifier was stored. That number is
    // what the game passes to report_achievement and submit_score later on.
    EXPECT_EQ(info.add_leaderboard("board.zero"), 0);
    EXPECT_EQ(info.add_achievement("ach.zero"), 0);
    EXPECT_EQ(info.add_achievement("ach.one"), 1);
    services::init(info);
    // Empties the caller's record. If the facade had kept a reference to it, the reports below
    // would find no identifiers.
    info = services::init_info{};  // the facade keeps its own copy

    services::report_achievement(1, 100.0);
    services::submit_score(4200, 0);
    services::submit_score(10, 1);  // no such leaderboard
    services::show_leaderboard(0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"achievement 1 ach.one 100", "score 0 board.zero 4200",
                                                    "leaderboard 0 board.zero"}));
}

TEST_F(FacadeTest, EventsAndScreensGoToTheHost) {
    services::DeploymentSettings settings = services::defaultDeploymentSettings();
    settings.storeLink = "https://example.org/brinewall";
    settings.gameTitle = "Deep Test";
    settings.storeName = "the test shop";
    services::set_deployment(settings);
    // SetUp has already run init() with the default settings; this second call has to replace that
    // record, since the store link expected below is the new one.
    services::init(services::make_init_info(settings));

    services::log_event("level_0_3_started");
    services::on_level_ended(false);
    // One press gives two entries at the host, first the event and then the opening of the store
    // link.
    services::on_rate_me_pressed();
    services::show_achievements();
    services::share_game_score_facebook("long message");
    services::share_game_score_twitter("short message");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"event level_0_3_started", "event level_ended",
                                                    "event rate_me_pressed", "store https://example.org/brinewall",
                                                    "achievements", "facebook long message", "twitter short message"}));
    EXPECT_EQ(services::game_title(), "Deep Test");
    EXPECT_EQ(services::GetAppStoreName(), "the test shop");
}

TEST_F(FacadeTest, AHostInstalledAfterInitIsConfigured) {
    EXPECT_EQ(host.configured, 1);
    RecordingHost late;
    services::install_host(&late);
    EXPECT_EQ(late.configured, 1);
}

}  // namespace

TEST_F(FacadeTest, AGamePlayedForShowHasItsDialogsAnsweredAndCountsForNothing) {
    std::vector<int> asked;
    services::begin_showcase([&asked](int id) {
        asked.push_back(id);
        return 1;
    });
    RecordingObserver observer;
    // The callback of the showcase takes the host's place: it is asked with the dialog's id, and
    // the 1 it returns takes the usual way through pump() to the observer.
    ASSERT_TRUE(open(11, &observer));
    EXPECT_TRUE(host.dialogs.empty()) << "the host shows nothing";
    EXPECT_TRUE(observer.answers.empty()) << "answers wait for pump()";
    services::pump();
    ASSERT_EQ(observer.answers.size(), 1u);
    EXPECT_EQ(observer.answers[0].answer, 1);
    EXPECT_EQ(asked, std::vector<int>{11});
    services::report_achievement(0, 100);
    services::submit_score(500, 0);
    services::log_event("level_0_2_won");
    EXPECT_TRUE(host.calls.empty());

    services::end_showcase();
    EXPECT_FALSE(services::in_showcase());
    // The same report was made during the show. It gets through now only because it was not marked
    // as done then; otherwise the rule of one report per achievement would swallow it.
    services::report_achievement(0, 100);
    services::log_event("level_0_2_won");
    ASSERT_EQ(host.calls.size(), 2u) << "the achievement held back during the show is reported for real";
    ASSERT_TRUE(open(2, &observer));
    // Counts only the dialog just opened, since dialog 11 was answered within the show and did not
    // reach the host.
    EXPECT_EQ(host.dialogs.size(), 1u);
}
