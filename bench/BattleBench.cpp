// A battle simulated without drawing: the busiest wave of the heaviest
// campaign levels against five top-level turrets of mixed kinds, at normal
// and double speed. Reports the battle loop's time per frame (median, 99th
// percentile, maximum), the world step's in the same run, their ratio, and
// how much faster than real time the whole wave is simulated.
#include "BWAppSettings.h"
#include "BWBase.h"
#include "BWLevel.h"
#include "BWLevelsHelper.h"
#include "BWPlayerInfo.h"
#include "BWRandom.h"
#include "BWSoundManager.h"
#include "BWWaveManager.h"
#include "BenchSupport.h"
#include "Services.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

struct Case {
    int pack, level;
};

using bench::percentile;

void runCase(const Case& c, float speed) {
    engine::Director::destroyInstance();
    engine::HeadlessDriver driver({1280, 720});
    BWLevel::FrameTimes times;
    const int wave = bench::startBusiestWave(driver, c.pack, c.level);
    BWLevel* level = BWLevel::m_instance;
    const BWLevelInfo* info = BWLevelsHelper::instance()->getLevelInfo(c.pack, c.level);
    level->m_speed = speed;
    BWLevel::s_frameTimes = &times;
    int frames = 0;
    const int limit = 60 * 60 * 10;  // ten minutes of play at most
    auto start = std::chrono::steady_clock::now();
    while (frames < limit) {
        driver.runFrames(1);
        ++frames;
        level->m_speed = speed;
        if (bench::waveOver(level)) {
            break;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    BWLevel::s_frameTimes = nullptr;
    double played = frames / 60.0;
    double loopMedian = percentile(times.loopSeconds, 0.5), worldMedian = percentile(times.worldSeconds, 0.5);
    double loopSum = 0, worldSum = 0;
    for (double t : times.loopSeconds) {
        loopSum += t;
    }
    for (double t : times.worldSeconds) {
        worldSum += t;
    }
    std::printf(
        "level %d:%d wave %d (%d ships) at %.0fx: %d frames, killed %d, base %.0f/50\n"
        "  battle loop: median %.1f us, p99 %.1f us, max %.1f us | world step: median %.1f us, p99 %.1f us\n"
        "  loop / world step (total time): %.2f | simulated %.0fx faster than real time\n",
        c.pack, c.level, wave + 1, info->m_waves->at(static_cast<std::size_t>(wave))->enemiesTotal(), speed, frames,
        level->m_killed, level->base() ? static_cast<double>(level->base()->m_hp) : 0.0, loopMedian * 1e6,
        percentile(times.loopSeconds, 0.99) * 1e6, percentile(times.loopSeconds, 1.0) * 1e6, worldMedian * 1e6,
        percentile(times.worldSeconds, 0.99) * 1e6, worldSum > 0 ? loopSum / worldSum : 0, played / wall);
    engine::Director::destroyInstance();
}

}  // namespace

int main(int argc, char** argv) {
    auto data = std::filesystem::temp_directory_path() / ("bw-bench-" + std::to_string(::getpid()));
    bench::setUp(argc, argv, data.string());
    std::printf("brinewall battle benchmark (no drawing)\n");
    for (const Case& c : {Case{1, 5}, Case{2, 5}, Case{2, 9}}) {
        for (float speed : {1.0f, 2.0f}) {
            runCase(c, speed);
        }
    }
    bench::tearDown();
    std::filesystem::remove_all(data);
    return 0;
}
