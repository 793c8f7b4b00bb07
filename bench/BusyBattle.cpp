#include "BusyBattle.h"

#include "Services.h"
#include "battle/BWBusyBattle.h"
#include "battle/BWWaveManager.h"
#include "core/BWAppSettings.h"
#include "core/BWRandom.h"
#include "core/BWSoundManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {
constexpr int kRiseFrames = 120;  // the turrets rise out of their slots
}  // namespace

BWLevel* BusyBattle::start(engine::HeadlessDriver& driver) {
    // Each battle on a level description of its own, as a fresh start of the
    // game has it: nothing a battle before left in the catalogue's
    // descriptions reaches the next one. (The battle before has gone with
    // its director, which every caller ends before making its driver.)
    BWLevelsHelper::ReleaseInstance();
    engine::Director::instance().runWithScene(BWLevel::scene(pack, level));
    driver.runFrames(1);
    BWLevel* running = &BWLevel::running("the busy battle plays in the level it has just started");
    busy_battle::putUpTurrets(*running);
    driver.runFrames(kRiseFrames);
    wave = busy_battle::sendBusiestWave(*running);
    ships =
        enemyCount(BWLevelsHelper::instance()->getLevelInfo(pack, level)->m_waves.at(static_cast<std::size_t>(wave)));
    return running;
}

bool BusyBattle::over(BWLevel* level) {
    bool waveOver = level->enemies()->empty() && level->waveManager()->nEnemiesInQueue() == 0;
    return waveOver || level->isLost();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // Picks an existing value without interpolating: for four values, 0.5 gives index 2, the upper
    // middle one. A share of 1.0 would give index 4, one past the end, so it is held to the last.
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

std::string prepareBenchmarkGame(int argc, char** argv, const std::string& parent) {
    // An empty first argument counts as none, so a caller can pass later arguments and still have
    // the assets looked up.
    std::string root = argc > 1 && *argv[1]
                           ? argv[1]
                           : engine::FileUtils::findUpwards(engine::FileUtils::executableDirectory(), "assets");
    // The process id gives benchmarks running at the same time separate folders.
    auto data = (parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent)) /
                ("bw-bench-" + std::to_string(::getpid()));
    engine::KeyValueStore::setDataDirectory(data.string());
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().addSearchPath("assets");
    engine::setLogSink([](const std::string&) {});
    setFixedRandomSeed(1);
    return data.string();
}

void releaseBenchmarkGame(const std::string& dataFolder) {
    BWLevelsHelper::ReleaseInstance();
    BWPlayerInfo::ReleaseInstance();
    BWSoundManager::ReleaseInstance();
    BWAppSettings::ReleaseInstance();
    engine::AudioEngine::destroyInstance();
    services::shutdown();
    engine::KeyValueStore::destroyInstance();
    // Removed only after the store that was pointed at this folder is destroyed. Everything under
    // the path goes, so it must be the one returned by the preparation.
    std::filesystem::remove_all(dataFolder);
}
