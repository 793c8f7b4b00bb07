/*
 * Runs the game's menu scenes in a headless 1280 x 720 window and checks layout, navigation,
 * stored progress, sound and the calls made to the game services. A typical test prepares the
 * profile, puts a scene up with show(), fetches its layer with running<T>(), taps items by their
 * place on the screen, then reads the outcome from the layer, the audio request log or the
 * recording host. Dialog replies go the other way, through answer(). Profile, settings, Director
 * and audio engine are process-wide singletons, so whatever a scene reads while it is built has to
 * be stored before show().
 */
#include "../services/ServicesTestSupport.h"
#include "LevelFixture.h"
#include "engine/Menu.h"
#include "menus/BWGameSelectMenu.h"
#include "menus/BWLevelSelectMenu.h"
#include "menus/BWMainMenu.h"
#include "progress/BWProgressNotice.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWStateIconButton.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using engine::Vec2;

namespace {

constexpr const char* kMenuMusic = "sound/music_menu.ogg";
constexpr const char* kLevelMusic = "sound/music_level.ogg";
constexpr const char* kClick = "sound/btn_onPress_2.ogg";

// The menus at 1280 x 720 on a fresh profile, with the game services
// answered by a recording host.
class MenusTest : public LevelTestBase {
protected:
    // The audio engine is recreated and its log emptied so that musicStarts() and clicks() count
    // from zero in each test that uses the fixture. The host goes in last, once the services have
    // been initialised.
    void SetUp() override {
        LevelTestBase::SetUp();
        engine::AudioEngine::destroyInstance();
        engine::AudioEngine::instance().clearRequests();
        services::init(services::make_init_info(services::deployment()));
        services::install_host(&host);
    }
    void TearDown() override {
        // The services hold a plain pointer to the host member, which dies with the fixture, so
        // the pointer is taken back before anything else is torn down.
        services::install_host(nullptr);
        LevelTestBase::TearDown();
    }

    /// Makes the scene the running one and lets one frame pass.
    void show(engine::Scene* scene) {
        // A fatal assertion inside a helper leaves only the helper. The calling test carries on,
        // so it needs its own check before it uses the layer.
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().runWithScene(scene);
        frames(1);
    }
    // Looks through the direct children of the running scene and returns the first one of type T,
    // or null when there is no scene or another screen is up. That makes it both a way to reach a
    // layer and a check of which screen is showing. The scene owns the layer, so fetch it again
    // after a tap that changes the scene.
    template <class T>
    static T* running() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene) {
            return nullptr;
        }
        for (const auto& child : scene->children()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) {
                return layer;
            }
        }
        return nullptr;
    }
    // Takes the middle in the node's own coordinates and converts it to world space, so an item
    // nested in a menu can be compared with, or tapped at, a point on the screen.
    static Vec2 middleOf(const engine::Node* node) {
        engine::Size size = node->contentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    /// A tap in the middle of a node, then a frame for the scene to change.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        // The tap goes to a point on the screen, not to the item, so the normal touch handling
        // decides whether anything reacts. The tests of locked tiles depend on this.
        driver->tap(middleOf(node));
        frames(1);
    }
    /// Delivers the host's answer to the dialog now open, then lets a frame pass.
    void answer(int reply) {
        // The reply is 1 for the positive button and 0 for the negative one. It has to be set
        // before pump(), and the extra frame lets a scene change that it caused take place.
        services::set_yes_no_dialog_result(reply);
        services::pump();
        frames(1);
    }
    // Counts the logged requests that start with the prefix and contain the file name anywhere
    // after that; rfind(prefix, 0) == 0 is a "starts with" test. The log only grows during a test,
    // so the result is the number of requests so far and does not tell what is playing now.
    static int countRequests(const std::string& prefix, const std::string& file) {
        const auto& all = engine::AudioEngine::instance().requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& r) {
            return r.rfind(prefix, 0) == 0 && r.find(file) != std::string::npos;
        }));
    }
    static int musicStarts(const char* file) { return countRequests("music ", file); }
    static int clicks() { return countRequests("play ", kClick); }
    // Unlike countRequests(), this compares the whole recorded string, arguments included, so
    // "leaderboard 0 x" is not found by asking for "leaderboard".
    int hostCalls(const std::string& call) const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }
    /// Stores a switch as an earlier run would have left it.
    static void storeSwitch(const char* key, bool on) {
        engine::KeyValueStore::instance().setBool(key, on);
        engine::KeyValueStore::instance().flush();
    }
    // Tiles are found by tag, which is the zero-based level within the pack. The result is null if
    // no menu item has that tag. levelMenu() is itself null on the rate page, so this must not be
    // called there.
    static engine::MenuItem* tile(BWLevelSelectMenu* menu, int level) {
        return dynamic_cast<engine::MenuItem*>(menu->levelMenu()->getChildByTag(level));
    }
    // Counts the stars not yet earned: a won tile carries three star sprites, and the missing ones
    // have the special tint. Two stars won therefore gives 1. Only direct children are looked at.
    static int tintedStars(engine::Node* tile) {
        int tinted = 0;
        for (const auto& child : tile->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->color() == BWLevelSelectMenu::kMissingStarTint) {
                ++tinted;
            }
        }
        return tinted;
    }

    // Collects calls and dialogs for the whole test, even across a simulated restart, so the
    // counts taken from it are totals.
    services_test::RecordingHost host;
};

}  // namespace

// ---- the cover factor -------------------------------------------------------------------

TEST(MenuCoverFactor, IsTheLeastWholeFactorThatCoversTheWindow) {
    // Two bounds explain the expected factors: the scaled picture must be at least as large as the
    // window in both directions, and the factor is no less than the whole part of the smaller
    // picture-to-window ratio. For 100 x 100 on 250 x 90 the width needs 2.5, hence 3. For 2048 x
    // 1536 on 800 x 480 the ratios are 2.56 and 3.2, hence 2.
    struct Case {
        engine::Size picture, window;
        int factor;
    } cases[] = {
        {{512, 320}, {800, 480}, 2},     // smaller than the window: grown to cover it
        {{2048, 1536}, {800, 480}, 2},   // larger: at least the whole part of the smaller ratio
        {{1920, 1080}, {1280, 720}, 1},  // the shipped sea on the default window
        {{1920, 1080}, {1920, 1080}, 1}, {{1000, 500}, {800, 600}, 2},  // wide enough, too low: the height decides
        {{100, 100}, {250, 90}, 3},      {{1920, 1080}, {3840, 2160}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BWMenuScene::coverFactor(c.picture, c.window), c.factor)
            << c.picture.width << "x" << c.picture.height << " on " << c.window.width << "x" << c.window.height;
    }
}

TEST_F(MenusTest, TheMainMenuBackgroundCoversTheScreenFromItsMiddle) {
    // The fake picture must exist before the scene is built, because the scale comes from its
    // size. The width needs 1280 / 512 = 2.5 and the height 720 / 320 = 2.25, so the next whole
    // factor is 3.
    game_test::fakePicture("background_up.png", 512, 320);
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->background()->scale(), 3.0f);  // 512 x 320 on 1280 x 720
    EXPECT_EQ(menu->background()->position(), Vec2(640, 360));
}

// ---- the main menu ---------------------------------------------------------------------------

TEST_F(MenusTest, TheMainMenuShowsPlayTheIconsAndTheLivingSea) {
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(middleOf(menu->playButton()), Vec2(640, 540));
    // The three service icons from the bottom-left corner, the switches in the bottom-right one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(menu->serviceIcon(i)->position().y, 72) << i;
    }
    // Distances are multiples of 72, a tenth of the window height. The icons stand at x = 72, 180
    // and 266.4: the first gap is 1.5 units and the second 1.2.
    EXPECT_FLOAT_EQ(menu->serviceIcon(0)->position().x, 72);
    EXPECT_FLOAT_EQ(menu->serviceIcon(1)->position().x, 72 + 1.5f * 72);
    EXPECT_FLOAT_EQ(menu->serviceIcon(2)->position().x, 72 + 1.5f * 72 + 1.2f * 72);
    EXPECT_FLOAT_EQ(menu->shareItem()->position().x, 640 - 0.75f * 72);
    EXPECT_EQ(menu->soundSwitch()->position(), Vec2(1280 - 72, 72));
    EXPECT_EQ(menu->musicSwitch()->position(), Vec2(1280 - 72 - 1.5f * 72, 72));
    ASSERT_NE(menu->animatedBackground().handler(), nullptr);
    EXPECT_EQ(menu->animatedBackground().handler()->rays().count(), 10u);
    EXPECT_FALSE(menu->animatedBackground().handler()->fish().empty());
    EXPECT_EQ(musicStarts(kMenuMusic), 1);
}

TEST_F(MenusTest, PlayLeadsToTheModeSelectionWithoutRestartingTheMusic) {
    show(BWMainMenu::scene());
    tapOn(running<BWMainMenu>()->playButton());
    ASSERT_NE(running<BWGameSelectMenu>(), nullptr);
    tapOn(running<BWGameSelectMenu>()->backButton());
    ASSERT_NE(running<BWMainMenu>(), nullptr);
    // Three scenes have been shown by now, yet the log holds a single start: moving between menus
    // leaves the running track alone.
    EXPECT_EQ(musicStarts(kMenuMusic), 1);
    EXPECT_EQ(BWAppSettings::instance()->previousSceneType(), BWAppSettings::SceneMenu);
}

TEST_F(MenusTest, SwitchesOffInAnEarlierRunStartPushedAndPlayNoMusic) {
    // Both switches are stored before the scene exists, since the look of the buttons and the
    // decision to start music are checked right after it is built. A pushed switch means "off".
    storeSwitch("musicEnabled", false);
    storeSwitch("soundEnabled", false);
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    EXPECT_TRUE(menu->musicSwitch()->isPushed());
    EXPECT_TRUE(menu->soundSwitch()->isPushed());
    EXPECT_EQ(musicStarts(kMenuMusic), 0);

    tapOn(menu->musicSwitch());
    EXPECT_TRUE(BWAppSettings::instance()->isMusicEnabled());
    EXPECT_FALSE(menu->musicSwitch()->isPushed());
    EXPECT_EQ(musicStarts(kMenuMusic), 1);  // at once, on the tap

    tapOn(menu->soundSwitch());
    EXPECT_TRUE(BWAppSettings::instance()->isSoundEnabled());
    EXPECT_EQ(clicks(), 0);  // the switches do not click
}

TEST_F(MenusTest, SwitchingOnTheMainMenuTurnsTheSoundAndMusicOff) {
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    tapOn(menu->musicSwitch());
    tapOn(menu->soundSwitch());
    EXPECT_FALSE(BWAppSettings::instance()->isMusicEnabled());
    EXPECT_FALSE(BWAppSettings::instance()->isSoundEnabled());
    EXPECT_TRUE(menu->musicSwitch()->isPushed());
    // The request log would still show the one start made when the menu opened, so silence has to
    // be read from the engine's own state.
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(MenusTest, BothTheServiceSignAndTheLeaderboardIconOpenTheLeaderboard) {
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    // The expected call carries the leaderboard id from the deployment settings, so the test holds
    // whatever id is configured.
    const std::string leaderboard = "leaderboard 0 " + services::deployment().leaderboard;
    tapOn(menu->serviceIcon(0));
    EXPECT_EQ(hostCalls(leaderboard), 1);
    tapOn(menu->serviceIcon(2));
    EXPECT_EQ(hostCalls(leaderboard), 2);
    EXPECT_EQ(hostCalls("achievements"), 0);
    tapOn(menu->serviceIcon(1));
    EXPECT_EQ(hostCalls("achievements"), 1);
    // One click for each of the three icon taps, in contrast to the sound and music switches.
    EXPECT_EQ(clicks(), 3);
}

TEST_F(MenusTest, ShareInvitesWithTheGamesTitle) {
    show(BWMainMenu::scene());
    tapOn(running<BWMainMenu>()->shareItem());
    ASSERT_FALSE(host.calls.empty());
    const std::string& shared = host.calls.back();
    // Only the beginning of the text is compared exactly. The rest just has to mention
    // "underwater", so its wording and anything appended can change without touching this test.
    EXPECT_EQ(shared.rfind("facebook Check out " + services::game_title() + "! ", 0), 0u) << shared;
    EXPECT_NE(shared.find("underwater"), std::string::npos);
}

TEST_F(MenusTest, TheExitAsksForARatingOnceAndClosesWhenDeclined) {
    show(BWMainMenu::scene());
    driver->backKey();
    ASSERT_EQ(host.dialogs.size(), 1u);
    const services::YesNoDialog& dialog = host.dialogs[0];
    EXPECT_EQ(dialog.id, BWMainMenu::kExitDialogId);
    EXPECT_EQ(dialog.title, "Exit");
    EXPECT_EQ(dialog.message, "Please, vote for the game in " + services::GetAppStoreName() +
                                  ". Your opinion is very important for us!");
    EXPECT_EQ(dialog.positive, "Ok, don't ask me again");
    EXPECT_EQ(dialog.negative, "No, thanks");
    EXPECT_EQ(dialog.third, "");
    driver->backKey();  // a second press while the dialog is open opens nothing
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_FALSE(engine::Director::instance().isQuitRequested());
    // Declining lets the exit go ahead and leaves the rated flag unset, which is the state in
    // which the exit asks its question.
    answer(0);
    EXPECT_TRUE(engine::Director::instance().isQuitRequested());
    EXPECT_FALSE(BWPlayerInfo::isGameRated());
}

TEST_F(MenusTest, AcceptingTheRatingKeepsTheMenuAndLaterExitsNeverAskAgain) {
    show(BWMainMenu::scene());
    driver->backKey();
    answer(1);
    EXPECT_FALSE(engine::Director::instance().isQuitRequested());
    ASSERT_NE(running<BWMainMenu>(), nullptr);
    EXPECT_EQ(hostCalls("event rate_me_pressed"), 1);
    EXPECT_TRUE(BWPlayerInfo::isGameRated());

    // A later run, from what is stored.
    engine::Director::destroyInstance();
    // Dropping the singletons discards the profile held in memory, so the rated flag checked by
    // the next exit must come back from storage. A new driver with the same window size then
    // stands in for the restarted game.
    game_test::releaseGameSingletons();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    show(BWMainMenu::scene());
    driver->backKey();
    // The host outlives the simulated restart, so a total of 1 means that the second run opened no
    // dialog, and the back key quits at once.
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(engine::Director::instance().isQuitRequested());
}

// The state dump says the notice the player sees, on every menu, and nothing
// once it has gone.
TEST_F(MenusTest, TheStateDumpSaysTheProgressNoticeShown) {
    show(BWMainMenu::scene());
    BWMainMenu* menu = running<BWMainMenu>();
    BWProgressNotice::install();
    EXPECT_EQ(menu->describeState()["progress_notice"], "");
    // The line break and the quotation marks are deliberate test data: the state must hand back
    // the text exactly as it was posted.
    const std::string notice = "Your progress could not be saved.\nTry \"again\".";
    BWProgressNotice::post(notice);
    frames(1);
    EXPECT_EQ(menu->describeState()["progress_notice"], notice);
    show(BWGameSelectMenu::scene());
    EXPECT_EQ(running<BWGameSelectMenu>()->describeState()["progress_notice"], notice)
        << "it stays across a change of screen";
    // Turns seconds into frames at 60 a second and adds one second, so that the notice is past its
    // full display time.
    frames(static_cast<int>((BWProgressNotice::kShowSeconds + 1) * 60));
    EXPECT_EQ(running<BWGameSelectMenu>()->describeState()["progress_notice"], "");
}

// ---- the mode selection ----------------------------------------------------------------------

TEST_F(MenusTest, OnAFreshProfileSurvivalDoesNothingAndCampaignLeadsOn) {
    show(BWGameSelectMenu::scene());
    BWGameSelectMenu* modes = running<BWGameSelectMenu>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(middleOf(modes->campaignButton()), Vec2(640, 504));
    EXPECT_EQ(middleOf(modes->survivalButton()), Vec2(640, 288));
    // A further frame after the tap gives an unwanted scene change time to show itself. Comparing
    // the layer pointer then proves that the same menu is still up, not a rebuilt one.
    tapOn(modes->survivalButton());
    frames(1);
    EXPECT_EQ(running<BWGameSelectMenu>(), modes);
    EXPECT_EQ(BWLevel::current(), nullptr);
    tapOn(modes->campaignButton());
    EXPECT_NE(running<BWLevelSelectMenu>(), nullptr);
}

TEST_F(MenusTest, SurvivalOpensOnceTheLastLevelIsWon) {
    struct Case {
        BWLevelInfo::LevelStatus status;
        bool open;
    } cases[] = {{BWLevelInfo::LOCKED, false},
                 {BWLevelInfo::OPEN, false},
                 {BWLevelInfo::ONE_STAR, true},
                 {BWLevelInfo::THREE_STARS, true}};
    for (const Case& c : cases) {
        // Packs and levels count from zero, so pack 2, level 9 is the tenth level of the third
        // pack. Each case overwrites the one before, and the last must leave survival open,
        // because the scene shown after the loop relies on it.
        BWPlayerInfo::instance()->setLevelStatus(c.status, 2, 9, true);
        EXPECT_EQ(BWGameSelectMenu::isSurvivalOpen(), c.open) << c.status;
    }
    show(BWGameSelectMenu::scene());
    tapOn(running<BWGameSelectMenu>()->survivalButton());
    ASSERT_NE(BWLevel::current(), nullptr);
    EXPECT_TRUE(BWLevel::current()->isFreeMode());
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(musicStarts(kLevelMusic), 1);
}

TEST_F(MenusTest, TheBackKeyAndBackLeaveTheModeSelectionForTheMainMenu) {
    show(BWMainMenu::scene());
    tapOn(running<BWMainMenu>()->playButton());
    driver->backKey();
    // backKey() runs no frame of its own as tapOn() does, so the scene change needs one here.
    frames(1);
    ASSERT_NE(running<BWMainMenu>(), nullptr);
    tapOn(running<BWMainMenu>()->playButton());
    tapOn(running<BWGameSelectMenu>()->backButton());
    ASSERT_NE(running<BWMainMenu>(), nullptr);
    EXPECT_EQ(musicStarts(kMenuMusic), 1);
}

// ---- the level selection ---------------------------------------------------------------------

TEST_F(MenusTest, AFreshProfileGetsItsFirstLevelAndStocks) {
    // Building this scene is what gives a fresh profile its first open level and its starting
    // stocks; the test itself stores nothing beforehand.
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(BWPlayerInfo::freeMeteorsGained());
    EXPECT_EQ(BWPlayerInfo::instance()->mines(), 2);
    EXPECT_EQ(levels->currentPack(), 0);
    // The title counts packs from one while currentPack() counts from zero.
    EXPECT_EQ(levels->title()->getString(), "Level zone 1");
    ASSERT_NE(levels->levelMenu(), nullptr);
    EXPECT_EQ(levels->levelMenu()->childrenCount(), 10u);
    EXPECT_TRUE(tile(levels, 0)->isEnabled());
    for (int level = 1; level < 10; ++level) {
        EXPECT_FALSE(tile(levels, level)->isEnabled()) << level;
    }
    EXPECT_FALSE(levels->previousButton()->isVisible());
    EXPECT_FALSE(levels->previousButton()->isEnabled());
    EXPECT_TRUE(levels->nextButton()->isVisible());
}

// A level started straight from the command line on a new data folder skips
// the level selection, so its win is recorded without the starting grants:
// the first level selection afterwards must keep it.
TEST_F(MenusTest, AWinRecordedBeforeTheFirstLevelSelectionIsKept) {
    BWPlayerInfo::instance()->setLevelStatus(BWLevelInfo::TWO_STARS, 0, 0, true);
    BWPlayerInfo::instance()->setLevelStatus(BWLevelInfo::OPEN, 0, 1, true);
    // The starting grants run as this scene is built, so both statuses have to be in the profile
    // before this line for the test to mean anything.
    show(BWLevelSelectMenu::scene());
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 0), BWLevelInfo::TWO_STARS);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 1), BWLevelInfo::OPEN);
    EXPECT_TRUE(tile(running<BWLevelSelectMenu>(), 1)->isEnabled());
}

TEST_F(MenusTest, TilesStandInFourColumnsWithTheLastTwoInTheMiddle) {
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    // Columns stand at multiples of 1280 / 5 = 256. Rows are (720 - 270) / 3 = 150 apart, measured
    // down from the top edge, while y itself grows upwards: the three rows lie at y = 570, 420 and
    // 270.
    const float column = 1280.0f / 5;
    const float row = (720 - 2.5f * 0.15f * 720) / 3;
    // Each entry is a column and a row, both counted from one. Level 8 is {2, 3}, which puts it at
    // x = 512, y = 270.
    const Vec2 expected[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}};
    for (int level = 0; level < 10; ++level) {
        Vec2 at = tile(levels, level)->position();
        EXPECT_FLOAT_EQ(at.x, expected[level].x * column) << level;
        EXPECT_FLOAT_EQ(at.y, 720 - expected[level].y * row) << level;
        EXPECT_FLOAT_EQ(tile(levels, level)->contentSize().height * tile(levels, level)->scale(), 0.15f * 720);
    }
    // The next button takes the free fourth column of the last row, beside the two centred tiles.
    EXPECT_FLOAT_EQ(levels->nextButton()->position().x, 4 * column);
    EXPECT_FLOAT_EQ(levels->nextButton()->position().y, 720 - 3 * row);
}

TEST_F(MenusTest, ALockedTileCannotBePressedAndAnOpenOneStartsItsLevel) {
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    tapOn(tile(levels, 1));
    frames(1);
    EXPECT_EQ(running<BWLevelSelectMenu>(), levels);
    EXPECT_EQ(BWLevel::current(), nullptr);
    // Even a call that gets past the disabled item starts nothing.
    levels->menuLevelCallback(tile(levels, 1));
    // The callback checks the level's status for itself and does not rely on the item being
    // disabled, so the frame passes without a level starting.
    frames(1);
    EXPECT_EQ(BWLevel::current(), nullptr);

    // The log also covers the earlier taps, so the click of the open tile is measured as a
    // difference.
    const int clicksBefore = clicks();
    tapOn(tile(levels, 0));
    EXPECT_EQ(clicks(), clicksBefore + 1);
    ASSERT_NE(BWLevel::current(), nullptr);
    EXPECT_EQ(BWLevel::current()->pack(), 0);
    EXPECT_EQ(BWLevel::current()->levelIndex(), 0);
    EXPECT_EQ(musicStarts(kLevelMusic), 1);
}

TEST_F(MenusTest, TilesShowTheirStarsAndLocks) {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    profile->newGame();
    // Each saved win also opens the level after it. That is why level 3 is expected to be open
    // below although it was never played, while level 4 stays locked.
    profile->saveGame(0, 0, BWLevelInfo::THREE_STARS, 300);
    profile->saveGame(0, 1, BWLevelInfo::TWO_STARS, 200);
    profile->saveGame(0, 2, BWLevelInfo::ONE_STAR, 100);
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    // The stars hang on the sprite that the item shows when not pressed, not on the menu item
    // itself, so that sprite is what gets counted.
    auto look = [&](int level) { return dynamic_cast<engine::MenuItemSprite*>(tile(levels, level))->normalImage(); };
    EXPECT_EQ(tintedStars(look(0)), 0);
    EXPECT_EQ(tintedStars(look(1)), 1);
    EXPECT_EQ(tintedStars(look(2)), 2);
    EXPECT_TRUE(tile(levels, 3)->isEnabled());  // opened by the win before it
    EXPECT_FALSE(tile(levels, 4)->isEnabled());
    EXPECT_EQ(profile->getLevelStatus(0, 3), BWLevelInfo::OPEN);
}

TEST(MenuTiles, EachStatusHasItsLook) {
    engine::Director::destroyInstance();
    // The picture sizes set the numbers below: a 113 x 113 frame has its middle at 56.5, and the
    // 80 high lock is scaled to 0.6 x 113 = 67.8.
    game_test::fakePicture("gui/g_area.png", 113, 113);
    game_test::fakePicture("gui/lock.png", 60, 80);
    engine::Node* locked = BWLevelSelectMenu::createTile(3, BWLevelInfo::LOCKED, false);
    ASSERT_EQ(locked->childrenCount(), 2u);
    EXPECT_EQ(locked->children()[0]->opacity(), 128);
    EXPECT_FLOAT_EQ(locked->children()[1]->contentSize().height * locked->children()[1]->scale(), 0.6f * 113);
    EXPECT_EQ(locked->children()[1]->position(), Vec2(56.5f, 56.5f));

    engine::Node* open = BWLevelSelectMenu::createTile(3, BWLevelInfo::OPEN, false);
    ASSERT_EQ(open->childrenCount(), 2u);
    auto* number = dynamic_cast<engine::LabelBMFont*>(open->children()[1].get());
    ASSERT_NE(number, nullptr);
    // The tile is created with the zero-based level 3 and shows the number a player counts, 4.
    EXPECT_EQ(number->getString(), "4");
    EXPECT_EQ(number->position(), Vec2(56.5f, 56.5f));
    EXPECT_EQ(open->children()[0]->opacity(), 255);

    engine::Node* won = BWLevelSelectMenu::createTile(3, BWLevelInfo::TWO_STARS, false);
    EXPECT_EQ(won->childrenCount(), 5u);  // frame, number, three stars
    // With stars on the tile the number moves from the middle to a third of the width, about 37.7.
    EXPECT_FLOAT_EQ(won->children()[1]->position().x, 113.0f / 3);
    // The cache is dropped so that the fake pictures do not reach later tests. The tiles were
    // never given a parent, so draining the pool clears what they left pending.
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::current().drain();
}

TEST_F(MenusTest, PagingFromTheLastPackShowsTheRatePageAndPreviousLeadsBack) {
    BWPlayerInfo::instance()->newGame();
    // With an argument packIndex() stores the pack, without one it reads it. Index 2 is the last
    // pack, so the next page is the rate page.
    BWPlayerInfo::instance()->packIndex(2);
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    EXPECT_EQ(levels->currentPack(), 2);
    EXPECT_EQ(levels->title()->getString(), "Level zone 3");
    EXPECT_TRUE(levels->previousButton()->isVisible());

    tapOn(levels->nextButton());
    EXPECT_TRUE(levels->isRatePage());
    // The rate page has no tiles at all, so levelMenu() is null until the player pages back.
    EXPECT_EQ(levels->levelMenu(), nullptr);
    ASSERT_NE(levels->ratePanel(), nullptr);
    EXPECT_EQ(levels->title()->getString(), "");
    EXPECT_FALSE(levels->nextButton()->isVisible());
    EXPECT_FALSE(levels->nextButton()->isEnabled());
    EXPECT_TRUE(levels->previousButton()->isVisible());
    ASSERT_NE(levels->rateButton(), nullptr);
    EXPECT_FLOAT_EQ(middleOf(levels->rateButton()).y, levels->previousButton()->position().y);

    tapOn(levels->rateButton());
    EXPECT_EQ(hostCalls("event rate_me_pressed"), 1);

    tapOn(levels->previousButton());
    // The rate page counts as a page of its own after pack 2, so one step back lands on pack 2 and
    // not on pack 1.
    EXPECT_EQ(levels->currentPack(), 2);
    EXPECT_EQ(levels->ratePanel(), nullptr);
    ASSERT_NE(levels->levelMenu(), nullptr);
    EXPECT_EQ(levels->levelMenu()->childrenCount(), 10u);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 2);  // paging is not stored
}

TEST_F(MenusTest, ResetAnsweredYesShowsPackZeroFreshly) {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    profile->newGame();
    profile->saveGame(0, 0, BWLevelInfo::THREE_STARS, 300);
    profile->saveGame(0, 1, BWLevelInfo::ONE_STAR, 100);
    profile->packIndex(1);
    // One stock is set below its starting amount and the other above it, so the reset can be seen
    // to top up without taking anything away.
    profile->meteors(0);
    profile->mines(7);
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    EXPECT_EQ(levels->currentPack(), 1);

    tapOn(levels->resetButton());
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].id, BWLevelSelectMenu::kResetDialogId);
    EXPECT_EQ(host.dialogs[0].message, "Are you sure you want to reset your progress?");
    EXPECT_EQ(host.dialogs[0].positive, "Yes");
    EXPECT_EQ(host.dialogs[0].negative, "No");
    // "No" must leave everything alone: the same layer is still running and the three stars are
    // still stored.
    answer(0);
    EXPECT_EQ(running<BWLevelSelectMenu>(), levels);
    EXPECT_EQ(profile->getLevelStatus(0, 0), BWLevelInfo::THREE_STARS);

    tapOn(levels->resetButton());
    answer(1);
    BWLevelSelectMenu* fresh = running<BWLevelSelectMenu>();
    ASSERT_NE(fresh, nullptr);
    // Only the address held in levels is compared here. Its layer belonged to the scene that was
    // replaced, so it must not be used any more.
    EXPECT_NE(fresh, levels);
    EXPECT_EQ(fresh->currentPack(), 0);
    EXPECT_EQ(BWPlayerInfo::packIndex(), 0);
    EXPECT_EQ(profile->getLevelStatus(0, 0), BWLevelInfo::OPEN);
    EXPECT_FALSE(tile(fresh, 1)->isEnabled());
    EXPECT_EQ(profile->getScoreTotal(), 0);
    EXPECT_EQ(profile->meteors(), 1);  // raised to the starting stock
    EXPECT_EQ(profile->mines(), 7);    // above it: kept
}

TEST_F(MenusTest, ReturningFromAPackTwoLevelOpensOnPackTwo) {
    BWPlayerInfo::instance()->newGame();
    BWPlayerInfo::instance()->setLevelStatus(BWLevelInfo::OPEN, 2, 3, true);
    // The test never sets the pack index, so opening on pack 2 afterwards must come from having
    // entered this level.
    show(BWLevel::scene(2, 3));
    ASSERT_NE(BWLevel::current(), nullptr);
    engine::Director::instance().replaceScene(BWLevelSelectMenu::scene());
    frames(1);
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->currentPack(), 2);
    EXPECT_EQ(levels->title()->getString(), "Level zone 3");
    EXPECT_TRUE(tile(levels, 3)->isEnabled());
    EXPECT_EQ(musicStarts(kMenuMusic), 1);  // leaving a level switches back to the menu music
}

TEST_F(MenusTest, SurvivalModeOnTheLevelSelectionFollowsTheSameRule) {
    show(BWLevelSelectMenu::scene());
    BWLevelSelectMenu* levels = running<BWLevelSelectMenu>();
    tapOn(levels->freeModeButton());
    frames(1);
    EXPECT_EQ(running<BWLevelSelectMenu>(), levels);
    // The win is stored while the menu is already up, and the same button then works: the rule is
    // applied at the moment of the tap, not when the scene is built.
    BWPlayerInfo::instance()->setLevelStatus(BWLevelInfo::TWO_STARS, 2, 9, true);
    tapOn(levels->freeModeButton());
    ASSERT_NE(BWLevel::current(), nullptr);
    EXPECT_TRUE(BWLevel::current()->isFreeMode());
}

TEST_F(MenusTest, BackFromTheLevelSelectionLeadsToTheModeSelection) {
    show(BWLevelSelectMenu::scene());
    driver->backKey();
    frames(1);
    ASSERT_NE(running<BWGameSelectMenu>(), nullptr);
    tapOn(running<BWGameSelectMenu>()->campaignButton());
    tapOn(running<BWLevelSelectMenu>()->backButton());
    EXPECT_NE(running<BWGameSelectMenu>(), nullptr);
    // Four menu scenes have been shown by this point, with one start of the music between them.
    EXPECT_EQ(musicStarts(kMenuMusic), 1);
}

TEST_F(MenusTest, TheRunningMenuDescribesItself) {
    // With no menu running the description is an empty object, not null.
    EXPECT_EQ(BWMenuScene::describeRunningMenu(), nlohmann::ordered_json::object());
    show(BWLevelSelectMenu::scene());
    const nlohmann::ordered_json state = BWMenuScene::describeRunningMenu();
    // An ordered_json keeps its keys in the order of insertion, so this pins "scene" as the first
    // thing written. A plain json object would sort its keys.
    EXPECT_EQ(state.begin().key(), "scene") << state;
    EXPECT_EQ(state["scene"], "levels");
    EXPECT_EQ(state["pack"], 0);
    const nlohmann::ordered_json& tiles = state["tiles"];
    // This has to be fatal: the loop below indexes a constant array, where an index past the end
    // is undefined behaviour.
    ASSERT_EQ(tiles.size(), 10u) << state;
    // The first and last tiles of a fresh profile stand for the two cases: level 0 is open with
    // status 1, level 9 is locked with status 0.
    for (const auto& [tile, status, enabled] : {std::tuple{0, 1, true}, std::tuple{9, 0, false}}) {
        SCOPED_TRACE(tile);
        EXPECT_EQ(tiles[tile]["level"], tile);
        EXPECT_EQ(tiles[tile]["status"], status);
        EXPECT_EQ(tiles[tile]["enabled"], enabled);
        EXPECT_EQ(tiles[tile]["box"].size(), 4u);
    }
}
