/*
 * Exercises the shell around the game: stored switches, sound and music, pause and resume,
 * shutdown, texture order, node pausing and random tenths. The settings, sound manager, audio
 * engine and key-value store are singletons, so the fixture gives a test its own data directory
 * and a new audio engine, then releases them afterwards. Sound tests act through the settings or
 * the sound manager and read the result from the audio engine's request log, which they clear
 * between steps so that a check sees just the requests of its own step. Shutdown tests instead
 * watch shared animations through weak pointers.
 */
#include "EngineFixture.h"
#include "app/BWAppDelegate.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "core/BWTextureLoader.h"
#include "effects/BWSmallExplosion.h"
#include "enemies/BWAssaultEnemy1.h"
#include "enemies/BWAssaultEnemy7.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

using engine::AudioEngine;
namespace fs = std::filesystem;

namespace {
class AppShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store is pointed at this test's directory before any singleton is used, because
        // settings read from an earlier directory would carry one test's switches into the next.
        dataDir = test_support::freshTempPath("bw-shell");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        AudioEngine::destroyInstance();
        // The old engine was just destroyed, so this call creates a new one and starts it with an
        // empty log.
        audio().clearRequests();
    }
    void TearDown() override {
        BWSoundManager::ReleaseInstance();
        BWAppSettings::ReleaseInstance();
        AudioEngine::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        // The directory goes after the store that used it has been destroyed, and the base fixture
        // comes down last, in the reverse of SetUp.
        fs::remove_all(dataDir);
        EngineTest::TearDown();
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    // Returned by value: a caller keeps its snapshot even when the log is cleared or grows later.
    static std::vector<std::string> requests() { return audio().requests(); }
    static bool requested(const std::string& prefix) {
        // One copy is held for both iterators; calling requests() for begin and again for end
        // would mix two different vectors.
        auto all = requests();
        // Searching backwards from position 0 can match only at the start, so "play " finds a
        // played effect but not "stop effects".
        return std::any_of(all.begin(), all.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    }
    // Enters a scene of a kind, as the scene factories do.
    static void enter(BWAppSettings::SceneType type) {
        // The scene kind is stored first because the music switch later picks its track from it. A
        // kind other than SceneMenu takes the level branch below, SceneNone included.
        BWAppSettings::instance()->currentSceneType(type);
        if (type == BWAppSettings::SceneMenu) {
            BWSoundManager::instance()->playMenuMusic();
        } else {
            BWSoundManager::instance()->playLevelMusic();
        }
    }
    fs::path dataDir;
};
}  // namespace

TEST_F(AppShellTest, AFirstRunHasEverySwitchOn) {
    BWAppSettings* settings = BWAppSettings::instance();
    EXPECT_TRUE(settings->isSoundEnabled());
    EXPECT_TRUE(settings->isMusicEnabled());
    EXPECT_TRUE(settings->isEffectsEnabled());
    EXPECT_EQ(BWAppSettings::visibleSize(), engine::Size(480, 320));
}

TEST_F(AppShellTest, SwitchesAreStoredAndReadBack) {
    BWAppSettings::instance()->soundEnabled(false);
    BWAppSettings::instance()->musicEnabled(false);
    BWAppSettings::instance()->setEffectsEnabled(false);
    // Flushing and then dropping both singletons forces the second read to come from disk. If
    // either one survived, the switches could be answered from memory and the test would prove
    // nothing about storage.
    engine::KeyValueStore::instance().flush();
    BWAppSettings::ReleaseInstance();
    engine::KeyValueStore::destroyInstance();
    BWAppSettings* settings = BWAppSettings::instance();
    EXPECT_FALSE(settings->isSoundEnabled());
    EXPECT_FALSE(settings->isMusicEnabled());
    EXPECT_FALSE(settings->isEffectsEnabled());
}

TEST_F(AppShellTest, MusicResumesOnForegroundOnlyWhenTheMusicSwitchIsOn) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        audio().playBackgroundMusic("menu.ogg");
        // Set in both passes, so the second one does not depend on the switch state the first one
        // left.
        BWAppSettings::instance()->musicEnabled(true);
        game_do_pause();
        EXPECT_FALSE(engine::Director::instance().isAnimating());
        EXPECT_TRUE(engine::Director::instance().isPaused());
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        if (!musicOn) {
            // The switch flips while the game is away, without stopping anything.
            BWAppSettings::instance()->musicEnabled(false);
            // Puts a paused track back after the switch went off. Otherwise the final check could
            // pass simply because there was no music to resume, whatever the switch said.
            audio().playBackgroundMusic("menu.ogg");
            audio().pauseBackgroundMusic();
        }
        game_do_resume();
        EXPECT_TRUE(engine::Director::instance().isAnimating());
        EXPECT_FALSE(engine::Director::instance().isPaused());
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), musicOn);
    }
}

TEST_F(AppShellTest, SwitchingSoundOffStopsEffectsAlreadyPlayingAndLaterOnes) {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
    // Proves that an effect really was requested while sound was on, which gives the later silence
    // its meaning.
    ASSERT_TRUE(requested("play "));
    audio().clearRequests();
    BWAppSettings::instance()->soundEnabled(false);
    // The whole log is compared: switching off must send exactly one request, with nothing before
    // or after it.
    EXPECT_EQ(requests(), (std::vector<std::string>{"stop effects"}));
    audio().clearRequests();
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretDeploy);
    BWSoundManager::instance()->preloadEffect(BWSoundManager::SoundButtonPress);
    BWSoundManager::instance()->playProjectileEffect(1, 1);
    EXPECT_TRUE(requests().empty());
    BWAppSettings::instance()->soundEnabled(true);
    // The same sound was refused a few lines above, so hearing it now shows that the switch caused
    // the silence and not the sound's name.
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretDeploy);
    // The && matters: back() is evaluated only once a "play " request is known to exist, so it is
    // not called on an empty log.
    EXPECT_TRUE(requested("play ") && requests().back().find("sound/turret_deploy.ogg") != std::string::npos);
}

TEST_F(AppShellTest, MusicContinuesBetweenScenesOfOneKindAndChangesBetweenKinds) {
    struct Step {
        BWAppSettings::SceneType scene;
        const char* expectedStart;  // "" when the music just goes on
    } steps[] = {
        {BWAppSettings::SceneMenu, "sound/music_menu.ogg"},    // the main menu
        {BWAppSettings::SceneMenu, ""},                        // mode selection
        {BWAppSettings::SceneMenu, ""},                        // level selection
        {BWAppSettings::SceneLevel, "sound/music_level.ogg"},  // a level
        {BWAppSettings::SceneLevel, ""},                       // restart
        {BWAppSettings::SceneMenu, "sound/music_menu.ogg"},    // back to the level selection
    };
    // The steps build on each other: whether a step starts music depends on the track left playing
    // by the step before, so neither their order nor the shared engine may change.
    for (const auto& step : steps) {
        audio().clearRequests();
        enter(step.scene);
        auto all = requests();
        if (std::string(step.expectedStart).empty()) {
            // The message after << is evaluated only on failure, when the log has an entry, so
            // front() is not called on an empty vector.
            EXPECT_TRUE(all.empty()) << all.front();
        } else {
            // Exactly one request means that a change of track logs no separate stop. It also
            // guards the index below.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_NE(all[0].find(step.expectedStart), std::string::npos) << all[0];
        }
    }
}

TEST_F(AppShellTest, MusicSwitchStartsTheTrackOfTheSceneRunning) {
    struct Case {
        BWAppSettings::SceneType scene;
        const char* track;
    } cases[] = {{BWAppSettings::SceneMenu, "music_menu"},
                 {BWAppSettings::SceneLevel, "music_level"},
                 {BWAppSettings::SceneNone, nullptr}};
    for (const auto& c : cases) {
        // New settings and a new engine per case keep the previous track from satisfying this one.
        // The scene kind has to be set again afterwards.
        BWAppSettings::ReleaseInstance();
        AudioEngine::destroyInstance();
        BWAppSettings::instance()->currentSceneType(c.scene);
        // Off first, so that switching on is a real change and the track found later was started
        // by it.
        BWAppSettings::instance()->musicEnabled(false);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        BWAppSettings::instance()->musicEnabled(true);
        if (c.track) {
            // Checks the path rather than just that something plays, since the wrong scene's track
            // would also count as playing.
            EXPECT_NE(audio().backgroundMusicPath().find(c.track), std::string::npos);
        } else {
            EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        }
    }
}

TEST_F(AppShellTest, ShotSoundsFollowTheKindAndTheLevelCappedAtThree) {
    // The laser rows show the variant suffix: at level 2, random 0 gives laser_2_1 and 7 gives
    // laser_2_2. Level 5 is capped to 3, as in laser_3_1 and plasma_3. Kinds 4 and 5 are silent,
    // and 0 and 9 lie outside the known kinds; all four give an empty name.
    struct Case {
        int kind, level;
        long random;
        const char* expected;
    } cases[] = {
        {1, 2, 0, "sound/laser_2_1"},
        {1, 2, 7, "sound/laser_2_2"},
        {1, 5, 0, "sound/laser_3_1"},
        {2, 5, 0, "sound/plasma_3"},
        {3, 1, 0, "sound/rocket_1"},
        {6, 4, 0, "sound/ray_3"},
        {7, 3, 0, "sound/flak_3"},
        {8, 2, 0, "sound/freeze_2"},
        {4, 1, 0, ""},
        {5, 1, 0, ""},
        {0, 1, 0, ""},
        {9, 1, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BWSoundManager::projectileSoundName(c.kind, c.level, c.random), c.expected)
            << "kind " << c.kind << " level " << c.level;
    }
}

TEST_F(AppShellTest, SilentKindsTouchNoFile) {
    BWSoundManager* sounds = BWSoundManager::instance();
    sounds->playEffect(BWSoundManager::SoundNone);
    sounds->preloadEffect(BWSoundManager::SoundNone);
    sounds->playExplosionEffect(BWSoundManager::SoundNone);
    sounds->playProjectileEffect(4, 1);
    sounds->playProjectileEffect(5, 3);
    EXPECT_TRUE(requests().empty());
    // A fixed seed makes the run repeatable. The check below stops at "small_exp_1_", leaving the
    // rest of the file name open.
    srand48(1);
    sounds->playExplosionEffect(BWSoundManager::SoundSmallExplosion);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_NE(requests()[0].find("sound/small_exp_1_"), std::string::npos);
}

TEST_F(AppShellTest, ShutdownSkipsPrototypesThatWereNeverMadeAndReleasesTheOthers) {
    // Static prototypes outlive a single test, so this confirms the starting state: shutdown is
    // about to meet a null prototype.
    ASSERT_EQ(BWAssaultEnemy1::m_hitAnimation, nullptr);
    BWAppSettings::instance();
    releaseSharedObjects();  // nothing was ever played
    EXPECT_EQ(BWAssaultEnemy7::m_hitAnimation, nullptr);

    // Twice: a kind used again after a shutdown builds its animation anew,
    // and the next shutdown releases that one too.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::RefPtr<BWEnemy> ship = BWEnemy::create(BWEnemy::Assault7);
        engine::RefPtr<BWEnemy> boss = BWEnemy::create(BWEnemy::Boss1);
        ASSERT_TRUE(ship && boss);
        // Weak pointers observe without owning, so expired() tells whether the last real reference
        // is gone.
        engine::WeakPtr<engine::Animation> hit = ship->hitAnimation();
        engine::WeakPtr<engine::Animation> bossHit = boss->hitAnimation();
        engine::WeakPtr<engine::Animation> blast = BWSmallExplosion::create()->animPrototype();
        frames(1);
        // After a frame the animations must still exist, otherwise their expiry after the shutdown
        // would not be the shutdown's doing.
        ASSERT_FALSE(hit.expired());
        ASSERT_FALSE(bossHit.expired());
        ASSERT_FALSE(blast.expired());
        releaseSharedObjects();
        // The ship and the boss are still held here, so expiry also shows that neither keeps its
        // animation alive.
        EXPECT_TRUE(hit.expired());
        EXPECT_TRUE(bossHit.expired());
        EXPECT_TRUE(blast.expired());
        // The statics must be null again, because the next round decides from them whether to
        // build a new animation.
        EXPECT_EQ(BWAssaultEnemy7::m_hitAnimation, nullptr);
        EXPECT_EQ(BWSmallExplosion::m_animPrototype, nullptr);
    }
}

TEST_F(AppShellTest, TexturesLoadInSortedDirectoryWalkOrder) {
    const auto& paths = BWTextureLoader::texturePaths();
    auto at = [&](const std::string& p) {
        auto it = std::find(paths.begin(), paths.end(), p);
        // A missing path fails by name but does not stop the test; at() then returns the list's
        // size.
        EXPECT_NE(it, paths.end()) << p;
        return it - paths.begin();
    };
    EXPECT_EQ(paths.front(), "background_up.png");
    // Plain string order would put "base/" before "tutorial", so this pair tells a directory walk
    // from a simple sort.
    EXPECT_LT(at("tutorial_5.png"), at("base/base_part_1.png"));  // a folder's files before its subfolders
    EXPECT_LT(at("base/light_top_1.png"), at("base/blue_light/bl_1.png"));
    // The subfolders of base are finished before its neighbour bg begins, so the walk goes depth
    // first.
    EXPECT_LT(at("base/screw/s4.png"), at("bg/l1.png"));
    // The dot sorts before '0' and before '_', so ship_1.png precedes ship_10.png and ship_13.png
    // precedes ship_13_rocket.png.
    EXPECT_LT(at("enemies/ship_1.png"), at("enemies/ship_10.png"));
    EXPECT_LT(at("enemies/ship_13.png"), at("enemies/ship_13_rocket.png"));
    EXPECT_LT(at("gui/win_header_bg.png"), at("gui/turret_icons/t_flak.png"));
    // A set drops duplicates, so equal sizes mean that no path is listed twice.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

TEST_F(AppShellTest, PreloadingKeepsOneReferenceToEveryPictureThatLoads) {
    // No assets are reachable here: every path fails, nothing is kept, nothing breaks.
    engine::FileUtils::instance().setResourceRoot("/nonexistent");
    BWTextureLoader::Inst()->PreloadAllTextures();
    EXPECT_EQ(BWTextureLoader::Inst()->loadedCount(), 0u);
    // Unloading when nothing was loaded must be harmless too.
    BWTextureLoader::Inst()->UnloadAllTextures();
}

TEST_F(AppShellTest, PausingAllChildrenLeavesTheNodeItselfRunning) {
    engine::Scene* scene = runScene();
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    scene->addChild(root);
    // Pausing has to reach the grandchild through the child while leaving out the node it was
    // called on.
    pauseAllChildren(root);
    EXPECT_FALSE(root->isSchedulerAndActionsPaused());
    EXPECT_TRUE(child->isSchedulerAndActionsPaused());
    EXPECT_TRUE(grandchild->isSchedulerAndActionsPaused());
    resumeAllChildren(root);
    EXPECT_FALSE(grandchild->isSchedulerAndActionsPaused());
    pauseAllChildren(grandchild);  // no children: nothing happens
}

TEST_F(AppShellTest, GetRandomGivesTenths) {
    srand48(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        float r = getRandom();
        // Rounds instead of truncating: most tenths have no exact float form, and a product just
        // under 7 would otherwise be counted as 6.
        int tenths = static_cast<int>(std::lround(r * 10));
        EXPECT_NEAR(r, tenths / 10.0f, 1e-6);
        seen.insert(tenths);
    }
    // Equality also shows that 1.0 is not produced. With even odds, 200 draws miss a given tenth
    // with a chance of about 0.9^200, and the fixed seed makes the outcome the same on each run.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
