// A level scene running headless at 1280 x 720 on a fresh profile in a
// temporary data folder, with the built pictures when there are any.
#pragma once

#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "Services.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWRandom.h"
#include "core/BWSoundManager.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <filesystem>

namespace game_test {

/// A level of a test's own kind with its field set up and nothing else running:
/// no waves, no HUD, no physics. `Level` derives from FieldLevel<Level> and may
/// give itself a public prepare() that adds the parts its cases need.
template <class Level>
class FieldLevel : public BWLevel {
public:
    static Level* create() {
        auto* level = new Level();
        level->initField();
        level->prepare();
        level->autorelease();
        return level;
    }
    void prepare() {}

    // What a real level sets up or changes in play, set by the test instead.
    void setFieldScale(float scale) { m_scale = scale; }
    void setFlightBand(float low, float high) {
        m_minEnemyY = low;
        m_maxEnemyY = high;
    }
    void setFreeSlots(int count) { m_freeSlots = count; }
    engine::RefArray<BWEnemy>& enemyList() { return *m_enemies; }
    engine::RefArray<BWTurret>& turretList() { return *m_turrets; }
    void forgetTurretToRemove() { m_turretToRemove = nullptr; }
};

/// A level with its field and nothing else.
class FieldOnlyLevel : public FieldLevel<FieldOnlyLevel> {};

}  // namespace game_test

class LevelTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
        dataDir = test_support::freshTempPath("bw-level");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        engine::FileUtils::instance().setResourceRoot(BW_BUILD_ROOT);
        engine::FileUtils::instance().addSearchPath("assets");
        setFixedRandomSeed(42);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        game_test::releaseGameSingletons();
        engine::AudioEngine::destroyInstance();
        services::shutdown();
        engine::BitmapFont::purgeCache();
        engine::TextureCache::destroyInstance();
        engine::AutoreleasePool::current().drain();
        setFixedRandomSeed(std::nullopt);
        std::filesystem::remove_all(dataDir);
    }
    /// Runs a campaign level scene and returns its level, with the window it
    /// opens at its start (the first levels' teaching, a new-turret notice)
    /// closed, so the battle runs.
    BWLevel* startLevel(int pack, int level) {
        BWLevel* started = startLevelWithItsOpening(pack, level);
        if (BWWindow* opening = started ? started->gui()->currentWindow() : nullptr) {
            started->gui()->closeWindow(opening, true);
        }
        return started;
    }
    /// Runs a campaign level scene as the player meets it, its opening window up.
    BWLevel* startLevelWithItsOpening(int pack, int level) {
        engine::Scene* scene = BWLevel::scene(pack, level);
        engine::Director::instance().runWithScene(scene);
        driver->runFrames(1);
        return BWLevel::current();
    }
    void frames(int n) { driver->runFrames(n); }

    std::unique_ptr<engine::HeadlessDriver> driver;
    std::filesystem::path dataDir;
};
