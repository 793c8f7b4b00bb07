// What the battle benchmarks share: percentiles, the battle set up at the
// busiest wave of a level with five top-level turrets, and the game's shared
// objects set up and let go.
#pragma once

#include "BWAppSettings.h"
#include "BWLevel.h"
#include "BWLevelsHelper.h"
#include "BWPlayerInfo.h"
#include "BWRandom.h"
#include "BWSoundManager.h"
#include "BWWaveManager.h"
#include "Services.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// The wave of a level with the most ships.
inline int busiestWave(const BWLevelInfo* info) {
    int best = 0, most = -1;
    for (std::size_t i = 0; i < info->m_waves->count(); ++i) {
        int ships = info->m_waves->at(i)->enemiesTotal();
        if (ships > most) {
            most = ships;
            best = static_cast<int>(i);
        }
    }
    return best;
}

/// Runs the level, puts a top-level turret of a different kind on each slot,
/// lets them rise and starts the busiest wave. Returns that wave's index.
inline int startBusiestWave(engine::HeadlessDriver& driver, int pack, int levelIndex) {
    engine::Director::instance().runWithScene(BWLevel::scene(pack, levelIndex));
    driver.runFrames(1);
    BWLevel* level = BWLevel::m_instance;
    const BWTurret::TurretTypes kinds[5] = {BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo, BWTurret::Beam,
                                            BWTurret::Flak};
    for (int slot = 0; slot < 5; ++slot) {
        // Beam and flak turrets top out at level 3.
        int top = kinds[slot] == BWTurret::Beam || kinds[slot] == BWTurret::Flak ? 3 : 5;
        level->addTurretToSlot(kinds[slot], slot, top);
    }
    driver.runFrames(120);  // the turrets rise
    const int wave = busiestWave(BWLevelsHelper::instance()->getLevelInfo(pack, levelIndex));
    level->waveManager()->m_nextWave = wave;
    level->startNextWave();
    return wave;
}

inline bool waveOver(BWLevel* level) {
    return (level->m_enemies->empty() && level->waveManager()->nEnemiesInQueue() == 0) || level->isLost();
}

/// Points the engine at the assets (given, or found above the program) and
/// the store at `dataDirectory`; the log is silenced.
inline void setUp(int argc, char** argv, const std::string& dataDirectory) {
    std::string root =
        argc > 1 ? argv[1] : engine::FileUtils::findUpwards(engine::FileUtils::executableDirectory(), "assets");
    engine::KeyValueStore::setDataDirectory(dataDirectory);
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().addSearchPath("assets");
    engine::setLogSink([](const std::string&) {});
    setFixedRandomSeed(1);
}

inline void tearDown() {
    BWLevelsHelper::ReleaseInstance();
    BWPlayerInfo::ReleaseInstance();
    BWSoundManager::ReleaseInstance();
    BWAppSettings::ReleaseInstance();
    engine::AudioEngine::end();
    services::shutdown();
    engine::KeyValueStore::releaseInstance();
}

}  // namespace bench
