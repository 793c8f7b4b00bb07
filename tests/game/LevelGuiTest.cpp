// The level's HUD: where its controls stand, what they do, and the window
// protocol through which every in-level window is opened and closed.
#include "LevelFixture.h"
#include "battle/BWWaveManager.h"
#include "core/BWAppSettings.h"
#include "engine/AudioEngine.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "turrets/BWTurretSlot.h"

#include <algorithm>

using engine::Rect;
using engine::Vec2;

namespace {

// Measures HUD nodes in world coordinates on the 1280 x 720 window of the base fixture, and opens
// bare windows to exercise the window protocol. The helpers that use the HUD need a running level,
// so a case starts one first.
class LevelGuiTest : public LevelTestBase {
protected:
    // The HUD is looked up afresh on each call, so after a level is restarted the helpers see the
    // new HUD and not the old one.
    BWLevelGui* gui() const { return BWLevel::current()->gui(); }

    // Two opposite corners are converted, and min and abs keep the size positive for a mirrored
    // node. The result is the true outline only for a node that is not rotated.
    static Rect worldBox(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        const Vec2 a = node->convertToWorldSpace({0, 0});
        const Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static Vec2 middle(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
    // The comparisons are strict: a point exactly on an edge is outside, so controls that merely
    // touch do not count as overlapping.
    static bool contains(const Rect& r, Vec2 p) {
        return p.x > r.origin.x && p.x < r.origin.x + r.size.width && p.y > r.origin.y &&
               p.y < r.origin.y + r.size.height;
    }
    // Half a unit of slack on each side keeps rounding in the layout from failing a control that
    // sits flush with the screen edge.
    static bool onScreen(const Rect& r) {
        return r.origin.x >= -0.5f && r.origin.y >= -0.5f && r.origin.x + r.size.width <= 1280.5f &&
               r.origin.y + r.size.height <= 720.5f;
    }
    /// A window of the frame most windows share, with the tag given.
    static BWWindow* windowWithTag(int tag) {
        // Closing a window takes it from its parent, so a case that still looks at it afterwards
        // holds it in a RefPtr.
        BWWindow* window = BWWindow::create();
        window->setTag(tag);
        window->setContentSize({500, 200});
        return window;
    }
    // Searches the log of audio requests for a "play " entry with the name anywhere in it. The log
    // keeps earlier requests, so a case clears it before the action whose sound it checks.
    bool played(const std::string& sound) const {
        const auto& requests = engine::AudioEngine::instance().requests();
        return std::any_of(requests.begin(), requests.end(), [&](const std::string& r) {
            return r.rfind("play ", 0) == 0 && r.find(sound) != std::string::npos;
        });
    }
    // True only if the open markers of all five slots are enabled. A false result means that at
    // least one is off, not that all are.
    bool slotsTakeTouches() const {
        for (int tag = 0; tag < 5; ++tag) {
            if (!gui()->getSlot(tag)->area()->openMarker()->isEnabled()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(LevelGuiTest, EveryControlIsOnScreenAndTheMiddleOfEachIsItsOwn) {
    startLevel(0, 1);
    // The normal-speed button is left out because it shares the place of the speed-up button and
    // would fail the check of pairs below.
    struct Control {
        const char* name;
        engine::Node* node;
    } controls[] = {
        {"pause", gui()->pauseButton()},       {"first shop", gui()->shopButton(0)},
        {"second shop", gui()->shopButton(1)}, {"meteors", gui()->meteorButton()},
        {"mines", gui()->mineButton()},        {"next wave", gui()->nextWaveButton()},
        {"speed up", gui()->speedUpButton()},  {"repair", gui()->repairButton()},
        {"gold panel", gui()->goldPanel()},    {"health track", gui()->healthTrack()},
    };
    for (const auto& a : controls) {
        EXPECT_TRUE(onScreen(worldBox(a.node))) << a.name;
        // Each pair is checked both ways, because the middle of a small control can lie inside a
        // large one while the large one's middle lies outside the small one.
        for (const auto& b : controls) {
            // A tap on the middle of a control hits that control alone.
            if (&a != &b) {
                EXPECT_FALSE(contains(worldBox(b.node), middle(worldBox(a.node)))) << a.name << " in " << b.name;
            }
        }
    }
    // The two speed buttons take turns at one place.
    EXPECT_EQ(gui()->speedUpButton()->position(), gui()->normalSpeedButton()->position());
}

TEST_F(LevelGuiTest, TheLayoutGrowsWithTheWindow) {
    // The casts give the list a single element type. The lambda asks for the HUD each time it
    // runs, so it can measure both levels, and the boxes it returns are plain copies that outlive
    // the first one.
    const auto boxes = [this] {
        std::vector<Rect> all;
        for (engine::Node* node :
             {static_cast<engine::Node*>(gui()->pauseButton()), static_cast<engine::Node*>(gui()->shopButton(0)),
              static_cast<engine::Node*>(gui()->shopButton(1)), static_cast<engine::Node*>(gui()->meteorButton()),
              static_cast<engine::Node*>(gui()->mineButton()), static_cast<engine::Node*>(gui()->repairButton()),
              static_cast<engine::Node*>(gui()->nextWaveButton()), static_cast<engine::Node*>(gui()->speedUpButton()),
              static_cast<engine::Node*>(gui()->goldPanel()), static_cast<engine::Node*>(gui()->healthTrack()),
              gui()->starMarker(2), gui()->starMarker(3)}) {
            all.push_back(worldBox(node));
        }
        return all;
    };
    startLevel(0, 1);
    const std::vector<Rect> small = boxes();
    // The old director goes first, so the second level is laid out by a new one at the larger
    // size.
    engine::Director::destroyInstance();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1920, 1080));
    startLevel(0, 1);
    const std::vector<Rect> large = boxes();
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        // 1920 / 1280 and 1080 / 720 are both 1.5, so every position and size must grow by that
        // factor: a left edge at 100 moves to 150.
        EXPECT_NEAR(large[i].origin.x, 1.5f * small[i].origin.x, 0.5f);
        EXPECT_NEAR(large[i].origin.y, 1.5f * small[i].origin.y, 0.5f);
        EXPECT_NEAR(large[i].size.width, 1.5f * small[i].size.width, 0.5f);
        EXPECT_NEAR(large[i].size.height, 1.5f * small[i].size.height, 0.5f);
    }
}

TEST_F(LevelGuiTest, ControlsStandInTheCornersAPlayerLooksFor) {
    startLevel(0, 1);
    const auto centre = [](engine::Node* node) { return middle(worldBox(node)); };
    // 640 and 360 are the middle of the 1280 x 720 window, and y grows upwards. The pause button
    // is thus in the lower left quarter and the repair button in the upper left one.
    EXPECT_LT(centre(gui()->pauseButton()).x, 640);
    EXPECT_LT(centre(gui()->pauseButton()).y, 360);
    // The first shop button is the outer one: the second stands to its left, still in the right
    // half.
    EXPECT_GT(centre(gui()->shopButton(0)).x, centre(gui()->shopButton(1)).x);
    EXPECT_GT(centre(gui()->shopButton(1)).x, 640);
    EXPECT_LT(centre(gui()->shopButton(0)).y, 360);
    // Each weapon sits right above its shop button.
    EXPECT_FLOAT_EQ(centre(gui()->meteorButton()).x, centre(gui()->shopButton(0)).x);
    EXPECT_FLOAT_EQ(centre(gui()->mineButton()).x, centre(gui()->shopButton(1)).x);
    EXPECT_GT(centre(gui()->meteorButton()).y, centre(gui()->shopButton(0)).y);
    EXPECT_LT(centre(gui()->repairButton()).x, 640);
    EXPECT_GT(centre(gui()->repairButton()).y, 360);
    EXPECT_GT(centre(gui()->goldPanel()).x, 640);
    EXPECT_GT(centre(gui()->goldPanel()).y, 360);
    // The health bar runs right of the repair button, its fill along the track;
    // the two-star mark stands left of the three-star mark, both below the track.
    const Rect track = worldBox(gui()->healthTrack());
    EXPECT_GE(track.origin.x, worldBox(gui()->repairButton()).origin.x);
    EXPECT_FLOAT_EQ(worldBox(gui()->healthFill()).origin.x, track.origin.x);
    // The marks are compared by their own origins rather than by their middles, because the origin
    // is the point placed along the track.
    const Vec2 two = gui()->starMarker(2)->convertToWorldSpace({0, 0});
    const Vec2 three = gui()->starMarker(3)->convertToWorldSpace({0, 0});
    EXPECT_GT(two.x, track.origin.x);
    EXPECT_LT(two.x, three.x);
    EXPECT_LT(three.x, track.origin.x + track.size.width);
    EXPECT_LT(two.y, track.origin.y);
    EXPECT_EQ(gui()->starMarker(3)->childrenCount(), 3u);
}

TEST_F(LevelGuiTest, CountLabelsFollowTheStocks) {
    // This stock is set before the level starts, so it shows that a new HUD reads the profile. The
    // two below change while the HUD is up and show that it follows.
    BWPlayerInfo::instance()->meteors(3);
    startLevel(0, 1);
    EXPECT_EQ(gui()->meteorCountText(0), "3");
    // Both labels of a count are read, since an update that reached only one of them would leave
    // the other with the old number.
    EXPECT_EQ(gui()->meteorCountText(1), "3");
    BWPlayerInfo::instance()->mines(12);
    BWPlayerInfo::instance()->healths(0);
    EXPECT_EQ(gui()->mineCountText(0), "12");
    EXPECT_EQ(gui()->mineCountText(1), "12");
    EXPECT_EQ(gui()->repairCountText(1), "0");
}

TEST_F(LevelGuiTest, OnlyTheRunningLevelsHudFollowsTheProfile) {
    BWLevel* level = startLevel(0, 1);
    BWPlayerInfo::instance()->setMoney(100);
    // A second HUD of the level, not the one the level shows.
    engine::RefPtr<BWLevelGui> stray(BWLevelGui::create(*level, engine::Node::create()));
    ASSERT_TRUE(stray);
    // The text from its creation is kept, because the stray HUD must stay at that text while the
    // shown one goes from 100 to 135.
    const std::string strayGold = stray->goldLabel()->getString();
    BWPlayerInfo::instance()->addMoney(35);
    BWPlayerInfo::instance()->meteors(4);
    EXPECT_EQ(gui()->goldLabel()->getString(), "135");
    EXPECT_EQ(gui()->meteorCountText(), "4");
    EXPECT_EQ(stray->goldLabel()->getString(), strayGold);
    EXPECT_NE(stray->meteorCountText(), "4");
    // A HUD that is gone hears nothing more (the sanitizer build sees one that would).
    stray = nullptr;
    BWPlayerInfo::instance()->addMoney(1);
    EXPECT_EQ(gui()->goldLabel()->getString(), "136");
}

TEST_F(LevelGuiTest, PressingAnEmptyMeteorOrMineStockOnlyClicks) {
    BWLevel* level = startLevel(0, 1);
    BWPlayerInfo::instance()->meteors(0);
    BWPlayerInfo::instance()->mines(0);
    for (engine::MenuItem* button : {gui()->meteorButton(), gui()->mineButton()}) {
        // The log is cleared for each button, so the click of the meteor button cannot pass for
        // that of the mine button.
        engine::AudioEngine::instance().clearRequests();
        // The handler is called directly with the button as its sender, so the case does not
        // depend on where the button stands.
        gui()->btnOnPress(button);
        EXPECT_TRUE(played("btn_onPress"));
        EXPECT_EQ(gui()->currentWindow(), nullptr);
        EXPECT_FALSE(level->isPaused());
    }
    EXPECT_EQ(BWPlayerInfo::instance()->meteors(), 0);
    EXPECT_EQ(BWPlayerInfo::instance()->mines(), 0);
    EXPECT_EQ(gui()->meteorCountText(), "0");
}

TEST_F(LevelGuiTest, SpeedButtonsSwapAndTheNextWaveStartsAtNormalSpeed) {
    BWLevel* level = startLevel(0, 1);
    gui()->btnOnPress(gui()->nextWaveButton());
    EXPECT_FALSE(gui()->nextWaveButton()->isVisible());
    EXPECT_TRUE(gui()->speedUpButton()->isVisible());
    EXPECT_FALSE(gui()->normalSpeedButton()->isVisible());
    gui()->btnOnPress(gui()->speedUpButton());
    EXPECT_FLOAT_EQ(level->speed(), 2.0f);
    EXPECT_TRUE(gui()->normalSpeedButton()->isVisible());
    EXPECT_FALSE(gui()->speedUpButton()->isVisible());
    gui()->btnOnPress(gui()->normalSpeedButton());
    EXPECT_FLOAT_EQ(level->speed(), 1.0f);
    // The game is left at double speed on purpose: the end of the first wave then has to bring the
    // speed back to 1 by itself.
    gui()->btnOnPress(gui()->speedUpButton());

    // The first wave ends while the game runs fast, the second at normal
    // speed: either way only the next-wave button is left.
    for (int wave = 1; wave <= 2; ++wave) {
        SCOPED_TRACE(wave);
        // The first wave was started at the top of the case, so only the second needs the button.
        if (wave == 2) {
            gui()->btnOnPress(gui()->nextWaveButton());
        }
        // The guard ends the loop after 6000 frames if the wave never finishes, and the ASSERT
        // below then reports it instead of the case hanging.
        for (int guard = 0; guard < 6000 && !gui()->nextWaveButton()->isVisible(); ++guard) {
            // Damage can remove enemies from the level's list, so the loop walks a snapshot. It
            // runs again each frame because new enemies keep appearing until the wave is over.
            for (auto& enemy : level->enemies()->snapshot()) {
                if (!enemy->isDestroyed()) {
                    enemy->setDamage(1000, 6);
                }
            }
            frames(1);
        }
        ASSERT_TRUE(gui()->nextWaveButton()->isVisible());
        EXPECT_FLOAT_EQ(level->speed(), 1.0f);
        EXPECT_FALSE(gui()->isFast());
        EXPECT_FALSE(gui()->speedUpButton()->isVisible());
        EXPECT_FALSE(gui()->normalSpeedButton()->isVisible());
        // The counter already names the wave to come: after the first wave it reads "lvl 2 - 2/3
        // wave", after the second "lvl 2 - 3/3 wave". Level index 1 is shown as 2.
        EXPECT_EQ(gui()->waveText(), "lvl 2 - " + std::to_string(wave + 1) + "/3 wave");
    }
}

TEST_F(LevelGuiTest, SurvivalShowsNoWaveFigures) {
    engine::Director::instance().runWithScene(BWLevel::freeModeScene());
    frames(1);
    const std::string& text = gui()->waveText();
    // An empty text passes as well as one of spaces, since all_of is true for no characters.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) << text;
    engine::LabelBMFont* timer = gui()->addTimer();
    EXPECT_EQ(timer->getString(), "00:00");
    EXPECT_EQ(timer->parent(), gui());
    // The timer is centred across the window at three quarters of its height: 640 of 1280 and 540
    // of 720.
    EXPECT_EQ(timer->position(), Vec2(640, 540));
}

TEST_F(LevelGuiTest, AClosedSlotWithoutEnoughGoldFlashesTheGoldRedAndOpensNothing) {
    BWLevel* level = startLevel(0, 1);
    // Turrets on the other slots take every placement left.
    for (int other : {0, 1, 3, 4}) {
        // A slot that already has a turret is skipped, and so is any slot left once the placements
        // run out. Slot 2 is never touched, so it can be the closed one.
        if (level->freeSlots() > 0 && !gui()->getSlot(other)->turret()) {
            level->addTurretToSlot(BWTurret::Laser, other, 1);
        }
    }
    ASSERT_EQ(level->freeSlots(), 0);
    BWTurretSlot* slot = gui()->getSlot(2);
    ASSERT_EQ(slot->state(), BWTurretSlot::Closed);
    // One gold short of the price is the nearest amount that must still be refused.
    BWPlayerInfo::instance()->setMoney(level->slotPrice() - 1);
    engine::AudioEngine::instance().clearRequests();
    engine::MenuItem* marker = slot->area()->closedMarker();
    // A real tap through the driver checks the whole way from the touch to the slot, not just the
    // handler.
    driver->tap(marker->convertToWorldSpace({0.5f * marker->contentSize().width, 0.5f * marker->contentSize().height}));
    // The slot counts as pressed even though the purchase is refused.
    EXPECT_EQ(gui()->pressedSlot(), slot);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_TRUE(played("bad_action"));
    EXPECT_EQ(gui()->goldLabel()->color(), (engine::Color3B{255, 50, 50}));
    driver->runSeconds(0.2);
    EXPECT_EQ(gui()->goldLabel()->color(), (engine::Color3B{255, 50, 50}));
    // The label is still red after 0.2 s and white again after 0.3 s, so the flash has to end
    // between the two.
    driver->runSeconds(0.1);
    EXPECT_EQ(gui()->goldLabel()->color(), (engine::Color3B{255, 255, 255}));
}

// ---- the window protocol ---------------------------------------------------------------------

TEST_F(LevelGuiTest, AnOpenWindowPausesTheLevelDimsTheFieldAndTakesTheControlsAway) {
    BWLevel* level = startLevel(0, 1);
    BWWindow* window = windowWithTag(BWWindow::TagShop);
    window->setWidthFraction(0.8f);
    // The window is examined again after it has been closed, when the HUD no longer holds it.
    engine::RefPtr<BWWindow> keep(window);
    gui()->openWindow(window);

    EXPECT_EQ(gui()->currentWindow(), window);
    EXPECT_EQ(window->parent(), gui());
    EXPECT_TRUE(level->isPaused());
    // The scale makes the window 80% of the screen width: 1280 * 0.8 = 1024, and 1024 / 500 =
    // 2.048 for a content width of 500.
    EXPECT_FLOAT_EQ(window->scale(), 1280 * 0.8f / 500);
    EXPECT_EQ(window->position(), Vec2(640, 360));
    EXPECT_FALSE(gui()->menu()->isEnabled());
    // The button is checked apart from its menu, as both have an enabled state of their own.
    EXPECT_FALSE(gui()->pauseButton()->isEnabled());
    EXPECT_FALSE(slotsTakeTouches());
    EXPECT_TRUE(level->turretsTouchDisabled());
    // The back key is the window's now.
    EXPECT_FALSE(gui()->isBackKeyEnabled());
    EXPECT_TRUE(window->isBackKeyEnabled());

    // Under the window a black veil over the whole field, and past its edges
    // as far as the tallest shape reaches: no strip is left undimmed after
    // the window changes shape.
    engine::Node* background = window->background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent(), gui());
    ASSERT_EQ(background->childrenCount(), 1u);
    engine::Node* veil = background->children().front().get();
    EXPECT_EQ(veil->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(veil->opacity(), 120);
    const Rect covered = worldBox(veil);
    EXPECT_LE(covered.minX(), 0);
    EXPECT_GE(covered.maxX(), 1280);
    EXPECT_LE(covered.minY(), 0);
    EXPECT_GE(covered.maxY(), BWAppSettings::tallestHeight());
    const auto& kids = gui()->children();
    const auto at = [&](engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; });
    };
    // Both nodes are known to be children of the HUD from the checks above, so neither search ends
    // at end(). The earlier place in the list means that the veil is drawn beneath the window.
    EXPECT_LT(at(background), at(window));

    gui()->closeWindow(window, true);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    // From here on the case checks that closing undoes each change that opening made: the pause,
    // the menu, the slots, the turrets and the back key.
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->background(), nullptr);
    EXPECT_EQ(background->parent(), nullptr);
    EXPECT_FALSE(level->isPaused());
    EXPECT_TRUE(gui()->menu()->isEnabled());
    EXPECT_TRUE(slotsTakeTouches());
    EXPECT_FALSE(level->turretsTouchDisabled());
    EXPECT_TRUE(gui()->isBackKeyEnabled());
    EXPECT_FALSE(window->isBackKeyEnabled());
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotIdle);
}

TEST_F(LevelGuiTest, TheMoveWindowLeavesSlotsAndTurretsTouchableAndTheFieldUndimmed) {
    BWLevel* level = startLevel(0, 1);
    BWWindow* window = windowWithTag(BWWindow::TagTurretMove);
    gui()->openWindow(window);
    EXPECT_FALSE(gui()->menu()->isEnabled());
    EXPECT_TRUE(slotsTakeTouches());
    EXPECT_FALSE(level->turretsTouchDisabled());
    ASSERT_NE(window->background(), nullptr);
    // The window still gets a background node, but one without the veil, so the field stays bright
    // while a target slot is chosen.
    EXPECT_EQ(window->background()->childrenCount(), 0u);
    EXPECT_TRUE(level->isPaused());
    // Closing it puts the slots' own look back.
    gui()->updateSlots(BWTurretSlot::MoveTarget);
    gui()->closeWindow(window, true);
    EXPECT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::Open);
}

TEST_F(LevelGuiTest, OpeningAWindowWhileAnotherIsOpenClosesTheFirst) {
    BWLevel* level = startLevel(0, 1);
    // Both windows are held here because the first is still examined after the second has replaced
    // it.
    engine::RefPtr<BWWindow> first(windowWithTag(BWWindow::TagShop));
    engine::RefPtr<BWWindow> second(windowWithTag(BWWindow::TagSlotBuy));
    gui()->openWindow(first.get());
    engine::Node* firstBackground = first->background();
    gui()->openWindow(second.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(firstBackground->parent(), nullptr);
    EXPECT_EQ(second->parent(), gui());
    EXPECT_EQ(gui()->currentWindow(), second.get());
    // Closing a window lets the level run and turns the menu on again, so this checks that
    // replacing one window with another still ends paused and with the menu off.
    EXPECT_TRUE(level->isPaused());
    EXPECT_FALSE(gui()->menu()->isEnabled());
    // One veil, not two.
    const auto veils = std::count_if(gui()->children().begin(), gui()->children().end(), [](const auto& child) {
        return child->zOrder() >= 10 && child->childrenCount() == 1;
    });
    EXPECT_EQ(veils, 1);
}

TEST_F(LevelGuiTest, TheBackKeyClosesAWindowButNotTheVictoryOrDefeatWindow) {
    startLevel(0, 1);
    struct Case {
        int tag;
        bool closes;
    } cases[] = {{BWWindow::TagShop, true},       {BWWindow::TagSlotBuy, true},  {BWWindow::TagTurretInfo, true},
                 {BWWindow::TagTurretMove, true}, {BWWindow::TagVictory, false}, {BWWindow::TagDefeat, false}};
    // Each tag gets a window of its own, and none may stay open at the end of a pass, or the next
    // opening would also have to close the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::RefPtr<BWWindow> window(windowWithTag(c.tag));
        gui()->openWindow(window.get());
        frames(1);
        driver->backKey();
        frames(1);
        // Comparing with !c.closes covers both outcomes in one line: the window must still be the
        // current one exactly when its tag is not to be closed by the key.
        EXPECT_EQ(gui()->currentWindow() == window.get(), !c.closes);
        EXPECT_EQ(window->parent() == gui(), !c.closes);
        if (!c.closes) {
            // Not even the HUD's own handling closes these.
            gui()->onBackKey();
            EXPECT_EQ(gui()->currentWindow(), window.get());
            // The key has left this window open, so it is closed in code before the next tag is
            // tried.
            gui()->closeWindow(window.get(), true);
        }
    }
}

}  // namespace
