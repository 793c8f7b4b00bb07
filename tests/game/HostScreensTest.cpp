// The host's dialogs and screens as the game draws them: every answer by its
// button, the back key and Enter, given once; a screen over a dialog, which
// comes back when the screen closes; the game behind out of reach while one
// is up; the notices of new achievements one after the other, taking no touches.
#include "LevelFixture.h"
#include "engine/Scene.h"
#include "gui/BWHostScreens.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace {

// The game behind the screens: a layer that counts the touches and back keys it hears.
class Behind : public engine::Layer {
public:
    static Behind* create() {
        // The new layer is autoreleased, so the caller has to add it to a parent to keep it.
        auto* layer = engine::makeAutoreleased<Behind>();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setBackKeyEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch&) override {
        ++touches;
        // Claims the touch after counting it.
        return true;
    }
    void onBackKey() override { ++backKeys; }
    int touches = 0;
    int backKeys = 0;
};

// Puts a counting layer in the running scene and installs the host screens over it, so a test can
// tell whether input stopped at a screen or went through to the game. The screens are uninstalled
// before the base fixture is torn down, the reverse of the order they were set up in.
class HostScreensTest : public LevelTestBase {
protected:
    void SetUp() override {
        LevelTestBase::SetUp();
        engine::Scene* scene = engine::Scene::create();
        behind = Behind::create();
        scene->addChild(behind);
        engine::Director::instance().runWithScene(scene);
        BWHostScreens::install();
        frames(1);
    }
    void TearDown() override {
        BWHostScreens::uninstall();
        LevelTestBase::TearDown();
    }

    BWHostScreens& screens() { return BWHostScreens::instance(); }
    void ask(const std::string& positive, const std::string& negative, const std::string& third) {
        // Each question starts with an empty list, and the callback appends to it, so an answer
        // given twice shows up as two entries instead of overwriting the first.
        answers.clear();
        screens().showYesNoDialog({11, "Do you really want to sell this turret?", "", positive, negative, third},
                                  [this](int answer) { answers.push_back(answer); });
    }
    // Needs a screen to be up, since the top screen is used without a null check.
    std::vector<std::string> labels() const {
        std::vector<std::string> shown;
        for (BWTextButton* button : BWHostScreens::instance().topScreen()->buttons()) {
            shown.push_back(button->title()->getString());
        }
        return shown;
    }
    void tapButton(std::size_t index) {
        // The index counts the buttons shown, not the three label slots: with "Rate", "" and
        // "Later", index 1 is "Later". An index past the end throws.
        engine::Director::instance().input().tapOn(screens().topScreen()->buttons().at(index));
    }

    Behind* behind = nullptr;
    std::vector<int> answers;
};

}  // namespace

TEST_F(HostScreensTest, EachWayOfAnsweringGivesItsAnswerOnce) {
    struct Case {
        const char* name;
        std::string positive, negative, third;
        std::vector<std::string> shown;
        std::optional<std::size_t> tap;  // the button tapped; none: the key below
        std::optional<engine::Key> key;  // none with no button either: the back key
        // The answer follows the label's slot, not its place on screen: positive gives 1, negative
        // 0, third 2, even when the third is drawn second.
        int answer;
    };
    // In the tap column 0 means the first button, while std::nullopt means no tap. With no labels
    // at all the dialog still shows one "OK", which answers 0 like a refusal.
    const Case cases[] = {
        {"positive", "Yes", "No", "", {"Yes", "No"}, 0, {}, 1},
        {"negative", "Yes", "No", "", {"Yes", "No"}, 1, {}, 0},
        {"third", "Rate", "Never", "Later", {"Rate", "Never", "Later"}, 2, {}, 2},
        {"third without a negative", "Rate", "", "Later", {"Rate", "Later"}, 1, {}, 2},
        {"no labels at all", "", "", "", {"OK"}, 0, {}, 0},
        {"back key", "Yes", "No", "", {"Yes", "No"}, std::nullopt, std::nullopt, 0},
        {"Enter", "Yes", "No", "", {"Yes", "No"}, std::nullopt, engine::Key::Return, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ask(c.positive, c.negative, c.third);
        ASSERT_NE(screens().topScreen(), nullptr);
        EXPECT_EQ(screens().topScreen()->kind(), "dialog");
        EXPECT_EQ(labels(), c.shown);
        // Tests whether an index is present, not its value, so a tap on button 0 still takes this
        // branch.
        if (c.tap) {
            tapButton(*c.tap);
        } else if (c.key) {
            engine::Director::instance().input().keyPressed(*c.key);
        } else {
            driver->backKey();
        }
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(screens().topScreen(), nullptr) << "the dialog goes with its answer";
        EXPECT_EQ(engine::Director::instance().input().modal(), nullptr);
        // With the dialog gone, this key must reach the layer behind and add no second answer. It
        // happens once per case, so the seven cases leave a count of 7 there; the key that answers
        // the "back key" case is not among them.
        driver->backKey();
        EXPECT_EQ(answers.size(), 1u) << "answered once";
    }
    EXPECT_EQ(behind->backKeys, static_cast<int>(std::size(cases))) << "only the back keys after each answer";
    EXPECT_EQ(behind->touches, 0);
}

TEST_F(HostScreensTest, TheGameBehindHearsNothingWhileAScreenIsUp) {
    ask("Yes", "No", "");
    driver->tap({40, 40});
    driver->backKey();
    EXPECT_EQ(behind->touches, 0);
    EXPECT_EQ(behind->backKeys, 0);
    // One answer of 0 comes from the back key alone; had the tap answered too, the list would hold
    // two entries.
    EXPECT_EQ(answers, std::vector<int>{0});
    driver->tap({40, 40});
    EXPECT_EQ(behind->touches, 1) << "and everything once it is gone";
}

TEST_F(HostScreensTest, AScreenOverADialogGivesItBackWhenItCloses) {
    ask("Yes", "No", "");
    BWHostWindow* dialog = screens().topScreen();
    screens().showInfo({"Store page", {"The store page could not be opened."}});
    ASSERT_NE(screens().topScreen(), dialog);
    // The dialog is hidden, not destroyed, while the other screen is up, which is why the pointer
    // taken above can still be used.
    EXPECT_FALSE(dialog->isVisible());
    driver->backKey();
    EXPECT_EQ(screens().topScreen(), dialog) << "the back key closed the screen on top only";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.empty());
    // The dialog that came back must still work: its first button gives 1 through the original
    // callback.
    tapButton(0);
    EXPECT_EQ(answers, std::vector<int>{1});

    // A dialog taken away by the host takes what stood over it along.
    ask("Yes", "No", "");
    screens().showInfo({"Leaderboard", {"Your best total score: 700"}});
    screens().closeYesNoDialog();
    EXPECT_EQ(screens().topScreen(), nullptr);
    EXPECT_TRUE(answers.empty()) << "no answer from the player";
}

TEST_F(HostScreensTest, TheAchievementsListTurnsItsPages) {
    std::vector<services::AchievementEntry> entries;
    // Twenty-three entries fill pages of ten: A0 to A9, A10 to A19, and A20 to A22. Only A12 is
    // won, so the second page shows both a won and a locked line.
    for (int i = 0; i < 23; ++i) {
        entries.push_back(
            {i, "A" + std::to_string(i), "do " + std::to_string(i), i == 12, i == 12 ? "2027-01-02" : ""});
    }
    screens().showAchievements("1 of 23 achievements won", entries);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Next", "Close"}));
    tapButton(0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Previous", "Next", "Close"}));
    const std::string page2 = screens().describeState().dump();
    EXPECT_NE(page2.find("page 2 of 3"), std::string::npos);
    EXPECT_NE(page2.find("A12 - do 12 (won 2027-01-02)"), std::string::npos);
    EXPECT_NE(page2.find("A10 - do 10 (locked)"), std::string::npos);
    EXPECT_EQ(page2.find("A9 "), std::string::npos) << "the first page's entries are gone";
    // "Next" has moved to index 1, because "Previous" now stands before it.
    tapButton(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Previous", "Close"})) << "the last page";
    EXPECT_NE(screens().describeState().dump().find("A22 - do 22"), std::string::npos);
    driver->backKey();
    EXPECT_EQ(screens().topScreen(), nullptr) << "one back key closes the list, however many pages were turned";
}

TEST_F(HostScreensTest, NoticesComeOneAfterTheOtherAndTakeNoTouches) {
    // Both are announced before any frame runs: the first is shown at once and the second waits,
    // hence the count of one waiting.
    screens().announceAchievement({0, "First Catch", "Destroy your first pirate ship.", true, "2027-01-02"});
    screens().announceAchievement({7, "First Light", "Destroy a pirate ship with a laser.", true, "2027-01-02"});
    ASSERT_NE(screens().toast(), nullptr);
    EXPECT_EQ(screens().describeState()["toast"], "First Catch");
    EXPECT_EQ(screens().describeState()["toasts_waiting"], 1);
    const engine::Node* toast = screens().toast();
    // Aims at the middle of the notice, converted from its own coordinates to the world's, so the
    // tap surely lands on it.
    driver->tap(toast->convertToWorldSpace({toast->contentSize().width / 2, toast->contentSize().height / 2}));
    EXPECT_EQ(behind->touches, 1) << "a tap on the notice reaches the game";
    EXPECT_EQ(engine::Director::instance().input().modal(), nullptr);

    // A notice's whole time is a slide in, the stay and a slide out. The steps below stop 0.1 s
    // before that time ends, then 0.1 s after it, when the second notice must have taken over; one
    // more full time outlasts that one too.
    const double shown = BWHostScreens::kToastStay + 2 * BWHostScreens::kToastSlide;
    driver->runSeconds(shown - 0.1);
    EXPECT_EQ(screens().describeState()["toast"], "First Catch");
    driver->runSeconds(0.2);
    EXPECT_EQ(screens().describeState()["toast"], "First Light");
    EXPECT_EQ(screens().describeState()["toasts_waiting"], 0);
    driver->runSeconds(shown);
    EXPECT_EQ(screens().toast(), nullptr);
    EXPECT_TRUE(screens().describeState()["toast"].is_null());
}
