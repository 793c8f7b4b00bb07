// A battle simulated without drawing: the busiest wave of the heaviest
// campaign levels against five top-level turrets of mixed kinds, at normal
// and double speed. Reports the battle loop's time per frame (median, 99th
// percentile, maximum), the world step's in the same run, their ratio, and
// how much faster than real time the whole wave is simulated. Then the whole
// campaign without drawing, every level with the same turrets and each wave
// sent as soon as the last one is cleared: game seconds per wall second.
#include "BusyBattle.h"
#include "battle/BWBase.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "levels/BWLevelsHelper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kLongestWave = 60 * 60 * 10;   // frames: ten minutes of play at most
constexpr int kLongestLevel = 60 * 60 * 30;  // frames: half an hour of play at most
constexpr int kPacks = 3, kLevelsPerPack = 10;

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run that timed no battle loop or sank no ship measured a battle that
// never took place (a window holding it, a wave that never came).
bool fought(const BWLevel::FrameTimes& times, const BWLevel& level) {
    return !times.loopSeconds.empty() && level.killed() > 0;
}

bool runWave(BusyBattle battle, float speed) {
    engine::Director::destroyInstance();
    engine::HeadlessDriver driver({1280, 720});
    BWLevel* level = battle.start(driver);
    level->setSpeed(speed);
    BWLevel::FrameTimes times;
    BWLevel::collectFrameTimes(&times);
    int frames = 0;
    double played = 0;  // game seconds: at double speed a frame is two sixtieths
    auto start = std::chrono::steady_clock::now();
    while (frames < kLongestWave) {
        driver.runFrames(1);
        ++frames;
        played += kFrameSeconds * level->speed();
        level->setSpeed(speed);
        if (BusyBattle::over(level)) {
            break;
        }
    }
    double wall = secondsSince(start);
    BWLevel::collectFrameTimes(nullptr);
    double worldSum = sum(times.worldSeconds);
    std::printf(
        "level %d:%d wave %d (%d ships) at %.0fx: %d frames, %.1f s of play, killed %d, base %.0f/50\n"
        "  battle loop: median %.1f us, p99 %.1f us, max %.1f us | world step: median %.1f us, p99 %.1f us\n"
        "  loop / world step (total time): %.2f | simulated %.0fx faster than real time\n",
        battle.pack, battle.level, battle.wave + 1, battle.ships, speed, frames, played, level->killed(),
        level->base() ? static_cast<double>(level->base()->m_hp) : 0.0, percentile(times.loopSeconds, 0.5) * 1e6,
        percentile(times.loopSeconds, 0.99) * 1e6, percentile(times.loopSeconds, 1.0) * 1e6,
        percentile(times.worldSeconds, 0.5) * 1e6, percentile(times.worldSeconds, 0.99) * 1e6,
        worldSum > 0 ? sum(times.loopSeconds) / worldSum : 0, played / wall);
    const bool ok = fought(times, *level);
    if (!ok) {
        std::fprintf(stderr, "battle_bench: level %d:%d: no battle was fought; the figures above measure nothing\n",
                     battle.pack, battle.level);
    }
    engine::Director::destroyInstance();
    return ok;
}

struct CampaignResult {
    double played = 0, wall = 0;
    int levels = 0, won = 0, lost = 0, waves = 0;
};

// One level from its first wave to its end, each wave sent once the field is clear.
void playLevel(int pack, int index, CampaignResult& result) {
    engine::Director::destroyInstance();
    engine::HeadlessDriver driver({1280, 720});
    BusyBattle battle{pack, index};
    auto start = std::chrono::steady_clock::now();
    BWLevel* level = battle.start(driver);
    BWWaveManager* waves = level->waveManager();
    waves->m_nextWave = 0;
    int frames = 0;
    int sent = 1;
    level->startNextWave();
    while (frames < kLongestLevel && !level->isWon() && !level->isLost()) {
        // A hint that opens mid-level (the first level's, once its first wave
        // is beaten) holds the battle until it is read and closed.
        if (BWWindow* hint = level->gui()->currentWindow()) {
            level->gui()->closeWindow(hint, true);
        }
        driver.runFrames(1);
        ++frames;
        result.played += kFrameSeconds * level->speed();
        bool fieldClear = level->enemies()->empty() && waves->nEnemiesInQueue() == 0;
        if (fieldClear && waves->m_nextWave < waves->wavesTotal() && !level->isWon()) {
            level->startNextWave();
            ++sent;
        }
    }
    result.wall += secondsSince(start);
    ++result.levels;
    result.won += level->isWon() ? 1 : 0;
    result.lost += level->isLost() ? 1 : 0;
    result.waves += sent;
    engine::Director::destroyInstance();
}

bool runCampaign() {
    CampaignResult result;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            playLevel(pack, index, result);
        }
    }
    std::printf(
        "whole campaign without drawing: %d levels (%d won, %d lost), %d waves, %.0f s of play in %.2f s: "
        "%.0f game seconds per wall second\n",
        result.levels, result.won, result.lost, result.waves, result.played, result.wall, result.played / result.wall);
    const bool ok = result.won + result.lost == result.levels;
    if (!ok) {
        std::fprintf(stderr, "battle_bench: %d levels never ended; the campaign figure is not a campaign's\n",
                     result.levels - result.won - result.lost);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = prepareBenchmarkGame(argc, argv);
    std::printf("brinewall battle benchmark (no drawing)\n");
    bool ok = true;
    for (BusyBattle battle : {BusyBattle{1, 5}, BusyBattle{2, 5}, BusyBattle{2, 9}}) {
        for (float speed : {1.0f, 2.0f}) {
            ok = runWave(battle, speed) && ok;
        }
    }
    ok = runCampaign() && ok;
    releaseBenchmarkGame(data);
    return ok ? 0 : 1;
}
