// The windows that end or interrupt a level, opened through the HUD on a
// running level and driven by taps: the pause window with its switches, the
// victory window with its stars and score, and the defeat window with its
// five-second repair offer.
#include "HostedLevelFixture.h"
#include "battle/BWBase.h"
#include "gui/BWLevelCompleteWindow.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelLoseWindow.h"
#include "gui/BWLevelPauseWindow.h"

#include <functional>
#include <string>

namespace {

// Waits are written as multiples of this, so it has to match the step that frames() advances by:
// the countdown test expects the label to drop by one second for each 60 frames.
constexpr int kFramesPerSecond = 60;

// Adds two steps that several tests share to the hosted level: bringing the base down, and
// checking where a window's button leads from a fresh level.
class EndOfLevelWindowsTest : public HostedLevelTest {
protected:
    // Deals damage equal to the health that is left, so one hit brings the base down whatever its
    // state. The frame afterwards lets the level react, because callers look for the defeat window
    // as soon as this returns.
    void destroyBase() {
        level()->base()->setDamage(level()->base()->m_hp);
        frames(1);
    }
    /// The window's displayed width of its own content.
    static float shownWidth(const engine::Node* window) { return window->contentSize().width * window->scaleX(); }
    /// On a fresh level, opens a window, taps the button it hands back, and
    /// checks where that leads: the menu scene named, or the level afresh ("").
    void expectWayOut(const std::function<engine::Node*()>& openAndFindButton, const std::string& menu) {
        // An empty menu name would leave the trace blank, so the restart case is given a word of
        // its own.
        SCOPED_TRACE(menu.empty() ? "restart" : menu);
        // Callers run this in a loop, and the case before may have left the level for a menu, so
        // each one starts from the beginning.
        startOver();
        startLevel(0, 2);
        // Kept only to compare addresses after the restart. The old level may be gone by then, so
        // the pointer must not be followed.
        BWLevel* before = level();
        // The callback runs before the tap and after startLevel, so the window it opens belongs to
        // the new level.
        tapOn(openAndFindButton());
        frames(1);
        if (!menu.empty()) {
            EXPECT_EQ(level(), nullptr);
            EXPECT_TRUE(menuIsRunning(menu)) << runningMenu();
        } else {
            // A failed ASSERT returns from this helper only; the calling test goes on with its
            // next case.
            ASSERT_NE(level(), nullptr);
            EXPECT_NE(level(), before);
            // Afresh, it opens on its new-turret notice again, and on nothing
            // else; the notice holds the battle, also once the old level is gone.
            frames(2);
            ASSERT_NE(gui()->currentWindow(), nullptr);
            EXPECT_EQ(gui()->currentWindow()->tag(), BWWindow::TagNewTurret);
            EXPECT_TRUE(level()->isPaused());
        }
    }
};

// ---- victory ---------------------------------------------------------------------------------

TEST_F(EndOfLevelWindowsTest, VictoryShowsWholePercentsStarsByTheStrictThresholdsAndTheTotal) {
    // Fractions go in and whole percents come out. In the first row 0.625 of the base's health
    // shows as 62, and the total is 75 + 62 + 230 = 367. The star count follows the health: the
    // last four rows share the same kills and gold and differ in health alone.
    const struct {
        float killed, health;
        int gold;
        const char *enemies, *base;
        int stars;
        const char* total;
    } cases[] = {
        {0.75f, 0.625f, 230, "75", "62", 2, "367"},  // shares are cut, not rounded
        {1.4f, 1.0f, 0, "100", "100", 3, "200"},     // more kills than ships counts as all of them
        {0.5f, 0.85f, 10, "50", "85", 2, "145"},     // the third star needs more than 85 %
        {0.5f, 0.86f, 10, "50", "86", 3, "146"},
        {0.5f, 0.55f, 10, "50", "55", 1, "115"},  // the second needs more than 55 %
        {0.5f, 0.56f, 10, "50", "56", 2, "116"},
    };
    startLevel(0, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("health ") + c.base + ", killed " + c.enemies);
        // No window is closed between the rows, so each call has to bring up its own figures in
        // place of the previous ones.
        gui()->showLevelFinalScreen(c.killed, c.health, c.gold);
        auto* window = openWindowAs<BWLevelCompleteWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->stars(), c.stars);
        // The row holds one node for each star earned and no empty places for those missed.
        EXPECT_EQ(window->starRow()->childrenCount(), static_cast<std::size_t>(c.stars));
        const auto& rows = window->scoreRows();
        // The checks below index rows 0 to 3, so the test stops here if there are not exactly
        // four.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].first->getString(), std::string("Enemies killed: ") + c.enemies + "%");
        // The points of a row are its percentage unchanged: 75 % of the enemies killed is worth
        // +75.
        EXPECT_EQ(rows[0].second->getString(), std::string("+") + c.enemies);
        EXPECT_EQ(rows[1].first->getString(), std::string("Base hp saved: ") + c.base + "%");
        EXPECT_EQ(rows[1].second->getString(), std::string("+") + c.base);
        EXPECT_EQ(rows[2].first->getString(), "Money saved: " + std::to_string(c.gold));
        EXPECT_EQ(rows[2].second->getString(), "+" + std::to_string(c.gold));
        EXPECT_EQ(rows[3].first->getString(), "Total score: ");
        EXPECT_EQ(rows[3].second->getString(), c.total);
        // Node y grows upwards, so each row must have a smaller y than the one before it.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_LT(rows[i].first->position().y, rows[i - 1].first->position().y) << "rows run downwards";
        }
        // Checking the top row is enough, since the loop has already shown that the others lie
        // below it.
        EXPECT_LT(rows[0].first->position().y, window->starRow()->boundingBox().minY()) << "below the stars";
    }
}

TEST_F(EndOfLevelWindowsTest, VictoryOpensCentredAtHalfTheWidthAndSubmitsTheTotalScore) {
    startLevel(0, 2);
    // The submitted figure is the player's total, not this window's score. This victory is worth
    // 100 + 100 + 50 = 250, while the profile already holds a result of 321.
    BWPlayerInfo::instance()->saveGame(0, 0, BWLevelInfo::TWO_STARS, 321);
    gui()->showLevelFinalScreen(1, 1, 50);
    auto* window = openWindowAs<BWLevelCompleteWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tag(), BWWindow::TagVictory);
    // The window is scaled to fit, so its content width times its scale gives 640 of the 1280
    // across.
    EXPECT_FLOAT_EQ(shownWidth(window), 0.5f * 1280);
    EXPECT_EQ(window->position(), engine::Vec2(640, 360));
    EXPECT_TRUE(level()->isPaused());
    ASSERT_EQ(host.scores.size(), 1u);
    EXPECT_EQ(host.scores[0], std::make_pair(0, BWPlayerInfo::instance()->getScoreTotal()));
    // The key gets a frame to take effect, so a window that did react to it would be caught.
    driver->backKey();
    frames(1);
    EXPECT_EQ(gui()->currentWindow(), window) << "the back key does not close the victory window";
}

TEST_F(EndOfLevelWindowsTest, TheLastLevelHasNoNextLevelButtonAndANarrowerRow) {
    // The widths are copied out as plain numbers because the next pass starts over and the window
    // may go with its level.
    float widths[2] = {};
    // Both cases use level index 9, so the pack alone decides whether a next level follows: pack 0
    // goes on, pack 2 does not.
    const struct {
        int pack, level;
        bool next;
    } cases[] = {{0, 9, true}, {2, 9, false}};
    for (int i = 0; i < 2; ++i) {
        startOver();
        startLevel(cases[i].pack, cases[i].level);
        gui()->showLevelFinalScreen(1, 1, 0);
        auto* window = openWindowAs<BWLevelCompleteWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window->button(BWLevelCompleteWindow::TagLevels), nullptr);
        EXPECT_NE(window->button(BWLevelCompleteWindow::TagRestart), nullptr);
        // Without a next level the button is not made at all, so button() returns null for its
        // tag. Code that looks it up has to allow for that.
        EXPECT_EQ(window->button(BWLevelCompleteWindow::TagNextLevel) != nullptr, cases[i].next);
        widths[i] = window->buttonRow()->contentSize().width;
        // The row stays centred on the panel whatever its width.
        const engine::Rect row = window->buttonRow()->boundingBox();
        // The bounding box is in the parent's coordinates, where x = 0 is the centre line.
        EXPECT_FLOAT_EQ(row.midX(), 0);
    }
    EXPECT_LT(widths[1], widths[0]);
}

TEST_F(EndOfLevelWindowsTest, VictoryButtonsRestartGoOnAndLeave) {
    startLevel(0, 2);
    gui()->showLevelFinalScreen(1, 1, 0);
    // Compared by address after the tap, to tell a new level from the old one carried on.
    BWLevel* won = level();
    tapOn(openWindowAs<BWLevelCompleteWindow>()->button(BWLevelCompleteWindow::TagRestart));
    frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_NE(level(), won);
    EXPECT_EQ(level()->levelIndex(), 2);
    // A fresh start: on its new-turret notice, which holds the battle.
    ASSERT_NE(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->currentWindow()->tag(), BWWindow::TagNewTurret);
    EXPECT_TRUE(level()->isPaused());

    // The new-turret notice is still open, so the final screen has to take its place as the
    // current window before its button can be tapped.
    gui()->showLevelFinalScreen(1, 1, 0);
    tapOn(openWindowAs<BWLevelCompleteWindow>()->button(BWLevelCompleteWindow::TagNextLevel));
    frames(1);
    ASSERT_NE(level(), nullptr);
    // The restart kept index 2, so going on leads to index 3.
    EXPECT_EQ(level()->levelIndex(), 3);

    gui()->showLevelFinalScreen(1, 1, 0);
    tapOn(openWindowAs<BWLevelCompleteWindow>()->button(BWLevelCompleteWindow::TagLevels));
    frames(1);
    EXPECT_EQ(level(), nullptr);
    EXPECT_TRUE(menuIsRunning("levels")) << runningMenu();
}

TEST_F(EndOfLevelWindowsTest, ShareItemsPostTheScoreAndAskForARating) {
    startLevel(0, 2);
    // The shared text quotes the player's total, and a saved score makes it differ from that of an
    // empty profile.
    BWPlayerInfo::instance()->saveGame(0, 0, BWLevelInfo::THREE_STARS, 450);
    gui()->showLevelFinalScreen(1, 1, 0);
    auto* window = openWindowAs<BWLevelCompleteWindow>();
    const std::string expected = "I bet you can't beat my score in " + services::game_title() + " : " +
                                 std::to_string(BWPlayerInfo::instance()->getScoreTotal()) +
                                 " points. Try it if you dare :)";
    // Called without a window: the text is built from the game's title and the player's total, not
    // from the 200 points of this victory.
    EXPECT_EQ(BWLevelCompleteWindow::shareMessage(), expected);
    // static_cast checks nothing, so this relies on each tag asked for belonging to a menu item.
    auto item = [&](int tag) { return static_cast<engine::MenuItem*>(window->shareMenu()->getChildByTag(tag)); };

    tapOn(item(BWLevelCompleteWindow::TagShareLong));
    ASSERT_EQ(host.shares.size(), 1u);
    EXPECT_EQ(host.shares[0].first, services::ShareTarget::Facebook);
    // With position 0, rfind can match only at the very start, so this asks whether the post
    // begins with the text, not whether it contains it.
    EXPECT_EQ(host.shares[0].second.rfind(expected, 0), 0u) << "the short message comes first";
    EXPECT_GT(host.shares[0].second.size(), expected.size()) << "followed by a word about the game";

    EXPECT_FALSE(item(BWLevelCompleteWindow::TagShareShort)->isVisible());
    // The item is hidden, so its handler is called directly instead of through a tap. It posts the
    // text with nothing added.
    window->shareBtnCallback(item(BWLevelCompleteWindow::TagShareShort));
    ASSERT_EQ(host.shares.size(), 2u);
    EXPECT_EQ(host.shares[1], std::make_pair(services::ShareTarget::Twitter, expected));

    tapOn(item(BWLevelCompleteWindow::TagRateMe));
    EXPECT_EQ(host.count("rate_me_pressed"), 1);
}

// ---- defeat ----------------------------------------------------------------------------------

TEST_F(EndOfLevelWindowsTest, ACampaignDefeatCountsDownWhileTheLevelStandsStillThenOffersTheWayOut) {
    startLevel(0, 2);
    // With an argument healths() sets the stock of repairs, without one it reads it. At zero the
    // offer is still shown but cannot be taken.
    BWPlayerInfo::instance()->healths(0);
    destroyBase();
    auto* window = openWindowAs<BWLevelLoseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(level()->isPaused());
    EXPECT_EQ(window->titleLabel()->getString(), "Your base was destroyed");
    EXPECT_EQ(window->offerLabel()->getString(), "Restore your base");
    EXPECT_FLOAT_EQ(shownWidth(window), 0.6f * 1280);
    // Each pass reads the label near the start of a second and then runs 60 frames. Five passes
    // make up the whole offer, and the last one lets it lapse.
    for (const char* shown : {"00:05", "00:04", "00:03", "00:02", "00:01"}) {
        ASSERT_NE(window->timerLabel(), nullptr);
        EXPECT_EQ(window->timerLabel()->getString(), shown);
        // Restarting is not possible while the offer stands: the button does not exist yet.
        EXPECT_EQ(window->button(BWLevelLoseWindow::TagRestart), nullptr);
        frames(kFramesPerSecond);
    }
    // Once the offer lapses its label, button and text are gone and their accessors return null,
    // so pointers fetched earlier must not be used again.
    EXPECT_EQ(window->timerLabel(), nullptr);
    EXPECT_EQ(window->repairButton(), nullptr);
    EXPECT_EQ(window->offerLabel(), nullptr);
    for (auto tag : {BWLevelLoseWindow::TagRestart, BWLevelLoseWindow::TagLevels, BWLevelLoseWindow::TagMainMenu}) {
        ASSERT_NE(window->button(tag), nullptr);
        // A button that exists but hangs nowhere would not be drawn, so its parent is checked too.
        EXPECT_EQ(window->button(tag)->parent(), window);
    }
    EXPECT_EQ(window->button(BWLevelLoseWindow::TagMainMenu)->title()->getString(), "Main\nmenu");
    EXPECT_EQ(window->titleLabel()->getString(), "Your base was destroyed") << "a campaign defeat has no score";
    // The end of the level is reported when the base is lost for good. After a repair taken in
    // time the count stays at zero.
    EXPECT_EQ(host.count("level_ended"), 1);
    EXPECT_TRUE(level()->isPaused());
    driver->backKey();
    frames(kFramesPerSecond);
    EXPECT_EQ(gui()->currentWindow(), window) << "the back key does not close the defeat window";
    // A further second with the window open must not report the end again.
    EXPECT_EQ(host.count("level_ended"), 1);
}

TEST_F(EndOfLevelWindowsTest, ASurvivalDefeatScoresSevenASecond) {
    startLevel(0, 2);
    // The argument is the time survived in seconds: 100 x 7 = 700.
    gui()->showLevelLoseWindow(100);
    // One frame more than the whole offer, so that it has lapsed before the title is read.
    frames(BWLevelLoseWindow::kOfferSeconds * kFramesPerSecond + 1);
    auto* window = openWindowAs<BWLevelLoseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titleLabel()->getString(), "You score: 700");
}

TEST_F(EndOfLevelWindowsTest, TheRepairButtonWithoutARepairLeavesTheCountdownRunning) {
    startLevel(0, 2);
    BWPlayerInfo::instance()->healths(0);
    destroyBase();
    auto* window = openWindowAs<BWLevelLoseWindow>();
    ASSERT_NE(window, nullptr);
    // The tap falls in the middle of the first second. One second later about 1.5 s have passed
    // and the label reads 00:04; four more make 5.5 s, past the end of the offer.
    frames(kFramesPerSecond / 2);
    tapOn(window->repairButton());
    EXPECT_EQ(gui()->currentWindow(), window);
    // With no repair to spend, the tap must leave the base down.
    EXPECT_FLOAT_EQ(level()->base()->m_hp, 0);
    frames(kFramesPerSecond);
    EXPECT_EQ(window->timerLabel()->getString(), "00:04");
    frames(4 * kFramesPerSecond);
    EXPECT_NE(window->button(BWLevelLoseWindow::TagRestart), nullptr);
}

TEST_F(EndOfLevelWindowsTest, ARepairStandsTheBaseUpAndTheNextDestructionIsADefeatAgain) {
    startLevel(0, 2);
    // Two in stock, so spending one must leave 1, and the second defeat comes with a repair still
    // at hand.
    BWPlayerInfo::instance()->healths(2);
    destroyBase();
    auto* first = openWindowAs<BWLevelLoseWindow>();
    ASSERT_NE(first, nullptr);
    tapOn(first->repairButton());
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(level()->isPaused()) << "the battle goes on";
    EXPECT_FLOAT_EQ(level()->base()->m_hp, level()->base()->m_maxHp);
    EXPECT_EQ(BWPlayerInfo::instance()->healths(), 1);
    EXPECT_EQ(host.count("level_ended"), 0);

    destroyBase();
    auto* second = openWindowAs<BWLevelLoseWindow>();
    ASSERT_NE(second, nullptr) << "a repaired base that falls again is a defeat again";
    // The second offer starts from its full time, not from what was left of the first.
    EXPECT_EQ(second->countdown(), BWLevelLoseWindow::kOfferSeconds);
}

TEST_F(EndOfLevelWindowsTest, DefeatButtonsRestartOrLeave) {
    // An empty name stands for the restart, which is how expectWayOut reads it.
    const std::pair<BWLevelLoseWindow::ButtonTag, const char*> cases[] = {{BWLevelLoseWindow::TagRestart, ""},
                                                                          {BWLevelLoseWindow::TagLevels, "levels"},
                                                                          {BWLevelLoseWindow::TagMainMenu, "menu"}};
    for (const auto& [tag, menu] : cases) {
        // The capture copies tag into a variable of the lambda's own, because some compilers
        // refuse to capture a structured binding directly.
        expectWayOut(
            [&, tag = tag]() -> engine::Node* {
                gui()->showLevelLoseWindow(0);
                // The buttons appear only after the offer has lapsed, so the whole countdown has
                // to pass before one can be handed back.
                frames(BWLevelLoseWindow::kOfferSeconds * kFramesPerSecond + 1);
                return openWindowAs<BWLevelLoseWindow>()->button(tag);
            },
            menu);
    }
}

// ---- pause -----------------------------------------------------------------------------------

TEST_F(EndOfLevelWindowsTest, ThePauseButtonOpensTheLevelsOnePauseWindowAndItsCloseButtonResumes) {
    startLevel(0, 2);
    // The window can be fetched before it is first opened, and its pointer stays good for both
    // rounds.
    BWLevelPauseWindow* pause = gui()->GetPauseWindow();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isBackKeyEnabled()) << "it listens only while open";
    // The first round closes the window by its picture button and the second by the back key.
    // Opening it again shows that closing does not destroy it.
    for (int round = 0; round < 2; ++round) {
        tapOn(gui()->pauseButton());
        EXPECT_EQ(gui()->currentWindow(), pause);
        EXPECT_EQ(gui()->GetPauseWindow(), pause) << "one pause window for the level";
        EXPECT_TRUE(level()->isPaused());
        EXPECT_TRUE(pause->isBackKeyEnabled());
        EXPECT_FLOAT_EQ(shownWidth(pause), 0.35f * 1280);
        EXPECT_EQ(pause->position(), engine::Vec2(640, 360));
        if (round == 0) {
            tapOn(pause->pictureCloseButton());
        } else {
            driver->backKey();
            frames(1);
        }
        EXPECT_EQ(gui()->currentWindow(), nullptr);
        EXPECT_FALSE(level()->isPaused());
        EXPECT_FALSE(pause->isBackKeyEnabled());
    }
}

TEST_F(EndOfLevelWindowsTest, ThePauseSwitchesShowPushedExactlyWhenTheirSettingIsOff) {
    startLevel(0, 2);
    BWAppSettings* settings = BWAppSettings::instance();
    // Each setting appears both on and off, so each switch is seen starting from either look and
    // is turned both ways.
    const struct {
        bool effects, sound, music;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
    BWLevelPauseWindow* pause = gui()->GetPauseWindow();
    for (const auto& c : cases) {
        // The settings change while the window is closed and the same window serves each pass, so
        // it has to read them again whenever it opens.
        settings->setEffectsEnabled(c.effects);
        settings->soundEnabled(c.sound);
        settings->musicEnabled(c.music);
        tapOn(gui()->pauseButton());
        ASSERT_EQ(gui()->currentWindow(), pause);
        EXPECT_EQ(pause->effectsToggle()->isPushed(), !c.effects);
        EXPECT_EQ(pause->soundToggle()->isPushed(), !c.sound);
        EXPECT_EQ(pause->musicToggle()->isPushed(), !c.music);
        // Each tap turns its setting over, and the look follows.
        tapOn(pause->effectsToggle());
        tapOn(pause->soundToggle());
        tapOn(pause->musicToggle());
        EXPECT_EQ(settings->isEffectsEnabled(), !c.effects);
        EXPECT_EQ(settings->isSoundEnabled(), !c.sound);
        EXPECT_EQ(settings->isMusicEnabled(), !c.music);
        // Pushed means off, so after the tap the look equals the old value: a setting that was on
        // is now off, and its switch is pushed.
        EXPECT_EQ(pause->effectsToggle()->isPushed(), c.effects);
        EXPECT_EQ(pause->soundToggle()->isPushed(), c.sound);
        EXPECT_EQ(pause->musicToggle()->isPushed(), c.music);
        // The window has to be closed before the next pass can reach the pause button.
        driver->backKey();
        frames(1);
    }
}

TEST_F(EndOfLevelWindowsTest, TheEffectsSwitchTakesTheShipsTrailsAwayAndBringsThemBackAtOnce) {
    startLevel(0, 2);
    BWAppSettings::instance()->setEffectsEnabled(true);
    // Two ships of different kinds, so the switch has to reach each ship on the field and not just
    // one.
    BWEnemy* ships[] = {level()->addEnemy(BWEnemy::Type(0), 900, 400), level()->addEnemy(BWEnemy::Type(1), 1000, 300)};
    for (BWEnemy* ship : ships) {
        ASSERT_NE(ship->particles(), nullptr);
    }
    tapOn(gui()->pauseButton());
    BWLevelPauseWindow* pause = gui()->GetPauseWindow();
    tapOn(pause->effectsToggle());
    EXPECT_FALSE(BWAppSettings::instance()->isEffectsEnabled());
    // The battle is held while the pause window is open, and the trails must go and come back all
    // the same.
    for (BWEnemy* ship : ships) {
        EXPECT_EQ(ship->particles(), nullptr);
    }
    tapOn(pause->effectsToggle());
    EXPECT_TRUE(BWAppSettings::instance()->isEffectsEnabled());
    for (BWEnemy* ship : ships) {
        EXPECT_NE(ship->particles(), nullptr);
    }
}

TEST_F(EndOfLevelWindowsTest, PauseButtonsRestartOrLeave) {
    const std::pair<BWLevelPauseWindow::ButtonTag, const char*> cases[] = {{BWLevelPauseWindow::TagRestart, ""},
                                                                           {BWLevelPauseWindow::TagLevels, "levels"},
                                                                           {BWLevelPauseWindow::TagMainMenu, "menu"}};
    for (const auto& [tag, menu] : cases) {
        expectWayOut(
            [&, tag = tag]() -> engine::Node* {
                // Unlike the defeat window, this one has its buttons as soon as it opens, so there
                // is nothing to wait for.
                tapOn(gui()->pauseButton());
                return gui()->GetPauseWindow()->button(tag);
            },
            menu);
    }
}

}  // namespace
