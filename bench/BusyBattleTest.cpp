// The benchmarks fight one battle after another in a process: each must be a
// real battle, not what the one before left behind (ships held in a queue
// that never lets them go, a wave that never ends).
#include "BusyBattle.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "engine/Director.h"
#include "engine/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLongestWave = 60 * 60 * 10;  // frames: ten minutes of play

struct Fought {
    int killed = 0;
    int queuedAtEnd = 0;
    bool over = false;
};

Fought fight(BusyBattle battle, float speed) {
    engine::Director::destroyInstance();
    engine::HeadlessDriver driver({1280, 720});
    BWLevel* level = battle.start(driver);
    for (int frame = 0; frame < kLongestWave && !BusyBattle::over(level); ++frame) {
        level->setSpeed(speed);
        driver.runFrames(1);
    }
    Fought result{level->killed(), level->waveManager()->nEnemiesInQueue(), BusyBattle::over(level)};
    engine::Director::destroyInstance();
    return result;
}

TEST(BusyBattle, FightsEveryTimeInOneProcess) {
    char name[] = "bench_tests";
    char* argv[] = {name, nullptr};
    const std::string data = prepareBenchmarkGame(1, argv);
    // As battle_bench runs it: the same level at normal then double speed.
    for (float speed : {1.0f, 2.0f}) {
        const Fought fought = fight(BusyBattle{1, 5}, speed);
        EXPECT_GT(fought.killed, 0) << "at " << speed << "x";
        EXPECT_EQ(fought.queuedAtEnd, 0) << "at " << speed << "x";
        EXPECT_TRUE(fought.over) << "at " << speed << "x";
    }
    releaseBenchmarkGame(data);
}

}  // namespace
