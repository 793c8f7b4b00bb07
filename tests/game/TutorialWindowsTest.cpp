// The first levels' teaching pages and the new-turret notices, on a running
// level: which window a level opens at its start, where each page's buttons
// lead, what the back key does, and what a notice shows.
#include "LevelFixture.h"
#include "battle/BWWaveManager.h"
#include "gui/BWLevelGui.h"
#include "gui/BWNewTurretsWindow.h"
#include "gui/BWTutorialWindow.h"
#include "gui/BWTutorialWindow4.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWTextButton.h"

#include <string>
#include <vector>

namespace {

// Every helper asks BWLevel::current() again instead of keeping a pointer, because many tests
// start several levels in a row and a kept level or window would belong to an earlier one.
class TutorialWindowsTest : public LevelTestBase {
protected:
    BWLevelGui* gui() const { return BWLevel::current()->gui(); }
    BWLevel* level() const { return BWLevel::current(); }

    /// The teaching page that is open, 0 for none (or another window).
    int openPage() const {
        // dynamic_cast turns a null pointer into null, so a closed window needs no check of its
        // own before the page number is read.
        const auto* page = dynamic_cast<const BWTutorialWindow*>(gui()->currentWindow());
        return page ? page->page() : 0;
    }
    /// The open window's buttons, by their titles.
    std::vector<BWTextButton*> buttons() const {
        // Looks at the window's direct children only and keeps their child order, which need not
        // be the order on screen; a test that cares about left and right has to sort the result by
        // position.
        std::vector<BWTextButton*> found;
        if (BWWindow* window = gui()->currentWindow()) {
            for (const auto& child : window->children()) {
                if (auto* button = dynamic_cast<BWTextButton*>(child.get())) {
                    found.push_back(button);
                }
            }
        }
        return found;
    }
    // Gives the first button whose title matches exactly, or null when the open window has none or
    // no window is open.
    BWTextButton* button(const std::string& title) const {
        for (BWTextButton* each : buttons()) {
            if (each->title()->getString() == title) {
                return each;
            }
        }
        return nullptr;
    }
    /// Taps the middle of the open window's button with that title, as a player would.
    void tapButton(const std::string& title) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on to
        // its own checks; the message names the page that was open instead.
        BWTextButton* target = button(title);
        ASSERT_NE(target, nullptr) << "no \"" << title << "\" on page " << openPage();
        // The middle is worked out in the button's own unscaled coordinates; convertToWorldSpace
        // then brings in the position and scale of the button and its window, so the tap lands
        // right however the window is scaled.
        const engine::Size size = target->contentSize();
        driver->tap(target->convertToWorldSpace({0.5f * size.width, 0.5f * size.height}));
        frames(1);
    }
    void pressBack() {
        driver->backKey();
        frames(1);
    }
    /// The opening banner: a "Level N" label in the enemy layer, or null.
    engine::LabelBMFont* banner() const {
        for (const auto& child : level()->enemyLayer()->children()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child.get());
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix test: "Level 3" passes, while a label with the word further on does not.
            if (label && label->getString().rfind("Level ", 0) == 0) {
                return label;
            }
        }
        return nullptr;
    }
    // Tells only that the label exists, not that it can be seen: a banner still waiting at opacity
    // 0 counts as shown. Tests that care about visibility read banner()->opacity().
    bool bannerShown() const { return banner() != nullptr; }
    // Opens a notice of the test's choosing on a freshly started level. It uses startLevel, which
    // leaves out the opening, as this level would otherwise bring its own plasma notice. The
    // result may be null, so callers assert on it before use.
    BWNewTurretsWindow* notice(BWTurret::TurretTypes type, int turretLevel) {
        startLevel(0, 2);
        BWNewTurretsWindow* window = BWNewTurretsWindow::create(type, turretLevel);
        if (window) {
            gui()->openWindow(window);
        }
        return window;
    }
};

// ---- the first level's three pages ---------------------------------------------------------------

TEST_F(TutorialWindowsTest, TheFirstLevelStartsOnPageOneOverADimmedPausedFieldWithoutTheBanner) {
    startLevelWithItsOpening(0, 0);
    frames(5);
    EXPECT_EQ(openPage(), 1);
    // Teaching pages carry no tag, unlike the turret notices, which are tagged TagNewTurret.
    EXPECT_EQ(gui()->currentWindow()->tag(), engine::Node::kNoTag);
    ASSERT_NE(gui()->currentWindow()->background(), nullptr);
    EXPECT_EQ(gui()->currentWindow()->background()->childrenCount(), 1u);  // the dimming veil
    EXPECT_TRUE(level()->isPaused());
    // The HUD's menu is switched off while a page is open and comes back once the last page
    // closes.
    EXPECT_FALSE(gui()->menu()->isEnabled());
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(level()->levelInfoShown());
}

TEST_F(TutorialWindowsTest, NextBackNextAndToBattleWalkThePagesAndEndWithTheBanner) {
    startLevelWithItsOpening(0, 0);
    tapButton("Next");
    EXPECT_EQ(openPage(), 2);
    // Going back and forth once shows that a page can be opened again within the same chain, and
    // that "Back" does not end the teaching.
    tapButton("Back");
    EXPECT_EQ(openPage(), 1);
    tapButton("Next");
    EXPECT_EQ(openPage(), 2);
    EXPECT_TRUE(level()->isPaused());  // paused all along the chain
    EXPECT_FALSE(bannerShown());
    tapButton("Next");
    EXPECT_EQ(openPage(), 3);
    tapButton("To battle");
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_TRUE(gui()->menu()->isEnabled());
    EXPECT_TRUE(bannerShown());
}

TEST_F(TutorialWindowsTest, TheBackKeyOnAnyPageEndsTheTeachingWithoutTheBanner) {
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        startLevelWithItsOpening(0, 0);
        // Turns page - 1 times: no tap for page 1, two taps for page 3. Each round starts the
        // level anew, since the back key has ended the teaching of the round before.
        for (int turned = 1; turned < page; ++turned) {
            tapButton("Next");
        }
        ASSERT_EQ(openPage(), page);
        pressBack();
        // A long wait before looking, so that a banner which merely came late would be caught as
        // well.
        frames(200);
        EXPECT_EQ(gui()->currentWindow(), nullptr);
        EXPECT_FALSE(level()->isPaused());
        EXPECT_FALSE(bannerShown());
        // The HUD hears the back key again: it no longer goes to a page.
        EXPECT_TRUE(gui()->isBackKeyEnabled());
    }
}

TEST_F(TutorialWindowsTest, EachPageShowsItsPictureCentredWithItsButtonsAtItsFoot) {
    struct Case {
        int page;
        // The order of the rows matters: pages 1 to 3 are reached by tapping on from the row
        // before, page 4 is opened on that same level, and page 5 needs the second level.
        std::vector<std::string> titles;  // left to right
    } cases[] = {{1, {"Next"}}, {2, {"Back", "Next"}}, {3, {"To battle"}}, {4, {"Ok"}}, {5, {"Ok"}}};
    startLevelWithItsOpening(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        if (c.page == 2 || c.page == 3) {
            tapButton("Next");
        } else if (c.page == 4) {
            // Page 3 is still open here; the new window takes its place as the current one, which
            // the page check below confirms.
            gui()->openWindow(BWTutorialWindow4::create());
        } else if (c.page == 5) {
            startLevelWithItsOpening(0, 1);
        }
        ASSERT_EQ(openPage(), c.page);
        auto* window = dynamic_cast<BWTutorialWindow*>(gui()->currentWindow());
        engine::Sprite* picture = window->picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->position(), engine::Vec2(0, 0));
        EXPECT_EQ(window->contentSize(), picture->contentSize());
        // Half the screen's width, in its middle.
        EXPECT_NEAR(window->contentSize().width * window->scaleX(), 640, 0.5f);
        EXPECT_EQ(window->position(), engine::Vec2(640, 360));
        std::vector<BWTextButton*> found = buttons();
        ASSERT_EQ(found.size(), c.titles.size());
        // The expected titles are listed from left to right, so the buttons are put in order of x
        // before the two lists are compared index by index.
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->position().x < b->position().x; });
        const engine::Rect inside = picture->boundingBox();
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->title()->getString(), c.titles[i]);
            const engine::Rect box = found[i]->boundingBox();
            EXPECT_GE(box.origin.x, inside.origin.x);
            EXPECT_LE(box.origin.x + box.size.width, inside.origin.x + inside.size.width);
            EXPECT_GE(box.origin.y, inside.origin.y);
            // The picture is centred on the window's origin, so y = 0 is its middle height. The
            // button's top edge, not just its centre, has to lie below that line.
            EXPECT_LT(box.origin.y + box.size.height, 0) << "in the picture's lower half";
        }
        // A lone "Ok" sits in the middle, while the lone "Next" of page 1 and "To battle" of page
        // 3 sit right of it. Page 2 has a button on either side and is left out.
        if (c.titles == std::vector<std::string>{"Ok"}) {
            EXPECT_FLOAT_EQ(found[0]->position().x, 0);
        } else if (c.page != 2) {
            EXPECT_GT(found[0]->position().x, 0) << "on the right";
        }
    }
}

// ---- the second level and the first wave's hint -----------------------------------------------------

TEST_F(TutorialWindowsTest, TheSecondLevelStartsOnPageFiveWhoseOkBringsTheBanner) {
    startLevelWithItsOpening(0, 1);
    EXPECT_EQ(openPage(), 5);
    EXPECT_FALSE(bannerShown());
    tapButton("Ok");
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_TRUE(bannerShown());

    // Started again because "Ok" has already closed the page. Leaving by the back key closes it
    // too, but brings no banner.
    startLevelWithItsOpening(0, 1);
    pressBack();
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(bannerShown());
}

TEST_F(TutorialWindowsTest, PageFourComesBackWithTheNextWaveButtonAfterTheFirstLevelsFirstWaveOnly) {
    struct Case {
        int pack, index, wavesStarted;
        bool hint;
    } cases[] = {{0, 0, 1, true}, {0, 0, 2, false}, {0, 1, 1, false}, {0, 2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pack << "/" << c.index << " after wave " << c.wavesStarted);
        startLevel(c.pack, c.index);
        // The wave has been beaten: nothing on the field, nothing left to come.
        level()->waveManager()->m_nextWave = c.wavesStarted;
        level()->checkAliveEnemies();
        EXPECT_TRUE(gui()->nextWaveButton()->isVisible());
        EXPECT_EQ(openPage(), c.hint ? 4 : 0);
        if (c.hint) {
            tapButton("Ok");
            EXPECT_EQ(gui()->currentWindow(), nullptr);
            EXPECT_FALSE(level()->isPaused());
        }
    }
}

// ---- new-turret notices --------------------------------------------------------------------------------

TEST_F(TutorialWindowsTest, ALevelWithANoticeOpensItOverTheBanner) {
    startLevelWithItsOpening(0, 2);  // brings plasma level 2
    auto* window = dynamic_cast<BWNewTurretsWindow*>(gui()->currentWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tag(), BWWindow::TagNewTurret);
    // The space before the line break is part of the text, so the comparison needs it.
    EXPECT_EQ(window->text()->getString(), "Plasma \n2 lvl");
    EXPECT_TRUE(bannerShown());
    EXPECT_TRUE(level()->isPaused());
    EXPECT_NEAR(window->contentSize().width * window->scaleX(), 0.4f * 1280, 0.5f);

    pressBack();
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(level()->isPaused());

    // The second way out, the window's own close button, needs a fresh notice because the back key
    // has closed the first.
    startLevelWithItsOpening(0, 2);
    ASSERT_NE(gui()->currentWindow(), nullptr);
    engine::ControlButton* close = gui()->currentWindow()->closeButton();
    ASSERT_NE(close, nullptr);
    driver->tap(close->convertToWorldSpace({0.5f * close->contentSize().width, 0.5f * close->contentSize().height}));
    frames(1);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
}

// The notice opens while the level is being set up, before its scene is on
// the stage; entering the stage must not set the battle going behind it: the
// banner waits unseen and the starting turret waits below its slot.
TEST_F(TutorialWindowsTest, TheNoticeHoldsTheBannerAndTheStartingTurretUntilItCloses) {
    startLevelWithItsOpening(0, 3);  // a torpedo to rise on the middle slot, and its notice
    // Asserted rather than expected, since the next line takes the turret at index 0.
    ASSERT_EQ(level()->turrets()->count(), 1u);
    BWTurret* turret = level()->turrets()->at(0);
    frames(120);
    ASSERT_NE(banner(), nullptr);
    // After 120 frames the label exists but its fade-in has not begun, which shows that the pause
    // holds its animation too.
    EXPECT_EQ(banner()->opacity(), 0);
    EXPECT_EQ(turret->state(), BWTurret::Hidden);

    pressBack();
    // Thirty frames are enough to see the fade begin; the turret needs longer to rise, so its
    // state is checked only after 120 more.
    frames(30);
    EXPECT_GT(banner()->opacity(), 0);
    frames(120);
    EXPECT_EQ(turret->state(), BWTurret::Ready);
}

TEST_F(TutorialWindowsTest, ALevelWithoutNoticesOpensNoWindow) {
    startLevelWithItsOpening(0, 4);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_TRUE(bannerShown());
    EXPECT_FALSE(level()->isPaused());
}

TEST_F(TutorialWindowsTest, ANoticeShowsTheKindAndLevelAndTheTurretWithCannonsOnlyWhereTheFieldShowsThem) {
    struct Case {
        BWTurret::TurretTypes type;
        int turretLevel;
        const char* text;
        // Whether the notice has a cannons node at all: where this is false, cannons() has to be
        // null, not a node without children.
        bool cannons;
    } cases[] = {
        {BWTurret::Laser, 3, "Laser \n3 lvl", true},      {BWTurret::Plasma, 2, "Plasma \n2 lvl", true},
        {BWTurret::Torpedo, 1, "Torpedo \n1 lvl", false}, {BWTurret::Beam, 1, "Beam \n1 lvl", false},
        {BWTurret::Flak, 2, "Flak \n2 lvl", false},       {BWTurret::Shock, 3, "Shock \n3 lvl", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BWNewTurretsWindow* window = notice(c.type, c.turretLevel);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->text()->getString(), c.text);
        const BWTurretTypeInfo& record = BWTurretsDB::instance()->getTurretInfo(c.type, c.turretLevel);
        ASSERT_NE(window->body(), nullptr);
        // The body at rest: the first of its three frames, standing on the platform.
        const engine::Size sheet = window->body()->texture()->contentSize();
        EXPECT_FLOAT_EQ(window->body()->contentSize().width, sheet.width / 3);
        const engine::Rect platform = window->platform()->boundingBox();
        // Both lower left corners are compared in world space, so differing parents, anchors or
        // scales do not matter: the body's has to be the higher one.
        EXPECT_GT(window->body()->convertToWorldSpace({0, 0}).y, window->platform()->convertToWorldSpace({0, 0}).y);
        EXPECT_LT(platform.origin.x + platform.size.width / 2, 0) << "the turret stands left of the text";
        if (c.cannons) {
            ASSERT_NE(window->cannons(), nullptr);
            EXPECT_EQ(window->cannons()->childrenCount(), static_cast<std::size_t>(record.m_cannonCount));
            // Keeps the count above from agreeing on zero, which would let a turret without
            // cannons pass.
            EXPECT_GT(record.m_cannonCount, 0);
        } else {
            EXPECT_EQ(window->cannons(), nullptr);
        }
    }
}

TEST_F(TutorialWindowsTest, ANoticeForAKindWithoutANameShowsOnlyTheLevelLine) {
    // A type value for which the notice has no name. The window is still created and opened, and
    // its text keeps the line break but not the space that follows a name.
    const auto nameless = static_cast<BWTurret::TurretTypes>(4);
    BWNewTurretsWindow* window = notice(nameless, 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text()->getString(), "\n1 lvl");
    EXPECT_EQ(gui()->currentWindow(), window);
    pressBack();
    EXPECT_EQ(gui()->currentWindow(), nullptr);
}

TEST_F(TutorialWindowsTest, SurvivalOpensNoWindowAndNoBanner) {
    // Runs the survival scene directly instead of going through the fixture's level start; gui()
    // still works, as it follows BWLevel::current().
    engine::Director::instance().runWithScene(BWLevel::freeModeScene());
    frames(2);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(bannerShown());
}

}  // namespace
