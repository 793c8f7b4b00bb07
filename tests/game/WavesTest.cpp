/*
 * Runs wave managers on a field that holds only enemies and records the frame on which each enemy
 * appears. Tests build waves from subwave(), start a manager and step time with runFor(), which
 * fills the list of releases; framesOf() then reduces it to frame numbers. A second of game time
 * is 60 frames at speed 1 and 30 at speed 2. A test that reuses the field has to reset the frame
 * counter and the releases before it measures again.
 */
#include "EngineFixture.h"
#include "LevelFixture.h"
#include "battle/BWEnemySubwave.h"
#include "battle/BWEnemyWave.h"
#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "levels/BWCampaignData.h"

#include <vector>

namespace {
// A field with nothing but enemies: enough to watch waves release them.
using game_test::FieldOnlyLevel;

class WavesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes drand48 and its relatives give the same numbers in every test.
        srand48(3);
        engine::Scene* scene = runScene();
        level = FieldOnlyLevel::create();
        scene->addChild(level);
    }
    // Runs frames, noting for each new enemy the frame it appeared on.
    void runFor(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            ++frame;
            // seen is an index into the level's enemy list, and a loop is used because one frame
            // may add several enemies. It relies on enemies staying in the list while the test
            // runs.
            while (seen < level->enemies()->count()) {
                releases.push_back({frame, level->enemies()->at(seen++)->type()});
            }
        }
    }
    // One subwave of a level's description: enemy kinds as the data writes them.
    static BWSubwaveData subwave(std::vector<BWEnemy::Type> kinds, float delay, float interval) {
        std::vector<int> enemies(kinds.begin(), kinds.end());
        // The data has the delay first, then the interval, then the kinds as plain ints, unlike
        // this helper's parameters.
        return BWSubwaveData{delay, interval, enemies};
    }
    FieldOnlyLevel* level = nullptr;
    int frame = 0;
    std::size_t seen = 0;
    std::vector<std::pair<int, BWEnemy::Type>> releases;
};

// Drops the enemy kinds, so comparisons made through it check timing only.
std::vector<int> framesOf(const std::vector<std::pair<int, BWEnemy::Type>>& releases) {
    std::vector<int> result;
    for (auto& r : releases) {
        result.push_back(r.first);
    }
    return result;
}
}  // namespace

TEST_F(WavesTest, ASubwaveReleasesOnItsIntervalAtEitherSpeed) {
    struct Case {
        float speed;
        std::vector<int> releaseFrames;  // the wave starts before frame 1
        int completionFrame;
    } cases[] = {{1, {1, 181, 361}, 541}, {2, {1, 91, 181}, 271}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        level->setSpeed(c.speed);
        const std::vector<BWWaveData> waves = {
            BWWaveData{{subwave({BWEnemy::Assault1, BWEnemy::Assault1, BWEnemy::Assault2}, 0, 3)}}};
        BWWaveManager manager(*level);
        manager.start(waves);
        releases.clear();
        // The field is shared by both cases and still holds the earlier enemies; starting from the
        // present count keeps them out of the new list.
        seen = level->enemies()->count();
        frame = 0;
        manager.startNextWave();
        int completed = 0;
        // The limit of 700 lies beyond the slowest end, 541, so a wave that never finishes leaves
        // completed at 0 and fails the check instead of hanging.
        for (int i = 0; i < 700 && !completed; ++i) {
            runFor(1);
            if (manager.nEnemiesInQueue() == 0) {
                completed = frame;
            }
        }
        EXPECT_EQ(framesOf(releases), c.releaseFrames);
        EXPECT_EQ(completed, c.completionFrame);
    }
}

TEST_F(WavesTest, ASpeedChangeOnlyAffectsStepsScheduledAfterIt) {
    const std::vector<BWWaveData> waves = {
        BWWaveData{{subwave(std::vector<BWEnemy::Type>(3, BWEnemy::Assault1), 0, 3)}}};
    BWWaveManager manager(*level);
    manager.start(waves);
    manager.startNextWave();
    runFor(60);
    level->setSpeed(2);  // the pending 3 s step keeps its length
    runFor(400);
    // The step pending at the change still ends at 181; the next is scheduled at speed 2 and takes
    // 90 frames, giving 271.
    EXPECT_EQ(framesOf(releases), (std::vector<int>{1, 181, 271}));
}

TEST_F(WavesTest, SubwavesFollowEachOtherAfterTheirDelaysAtEitherSpeed) {
    struct Case {
        float speed;
        std::vector<int> releaseFrames;
        int pendingReportFrame, doneFrame;
    } cases[] = {
        // S0 at 0 and 1 s, reports at 2 s; S1 starts 2 s later: 4 s, and reports at 5 s.
        {1, {1, 61, 241}, 250, 310},
        // Delays and intervals both halve.
        {2, {1, 31, 121}, 125, 155},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        level->setSpeed(c.speed);
        const std::vector<BWWaveData> waves = {
            BWWaveData{{subwave({BWEnemy::Assault1, BWEnemy::Assault1}, 0, 1), subwave({BWEnemy::Assault3}, 2, 1)}}};
        BWWaveManager manager(*level);
        manager.start(waves);
        // start() only counts the enemies of all waves; the queue stays empty until a wave is
        // started.
        EXPECT_EQ(manager.nEnemiesInQueue(), 0);
        EXPECT_EQ(manager.enemiesTotal(), 3);
        releases.clear();
        seen = level->enemies()->count();
        frame = 0;
        manager.startNextWave();
        EXPECT_EQ(manager.nEnemiesInQueue(), 3);
        runFor(c.pendingReportFrame);
        EXPECT_EQ(framesOf(releases), c.releaseFrames);
        // Everything released, but the last report is still pending: one step counts.
        EXPECT_EQ(manager.nEnemiesInQueue(), 1);
        runFor(c.doneFrame - c.pendingReportFrame);
        EXPECT_EQ(manager.nEnemiesInQueue(), 0);
    }
}

TEST_F(WavesTest, StartingTwiceKeepsTheFirstWaves) {
    const std::vector<BWWaveData> first = {BWWaveData{{subwave({BWEnemy::Assault1}, 0, 1)}}};
    // Empty on purpose: had the second start been taken, both totals would be 0.
    const std::vector<BWWaveData> second;
    BWWaveManager manager(*level);
    manager.start(first);
    manager.start(second);
    EXPECT_EQ(manager.wavesTotal(), 1);
    EXPECT_EQ(manager.enemiesTotal(), 1);
    EXPECT_EQ(manager.m_state, 2);
}

TEST_F(WavesTest, EveryPlayRunsItsOwnWavesWhateverTheLastPlayLeftPaused) {
    const std::vector<BWWaveData> waves = {BWWaveData{{subwave({BWEnemy::Assault1, BWEnemy::Assault2}, 0, 1)}}};
    {
        // A play left mid-wave from a window: its wave stays paused for ever.
        BWWaveManager firstPlay(*level);
        firstPlay.start(waves);
        firstPlay.startNextWave();
        runFor(30);
        firstPlay.pause();
    }
    // seen is left alone, as the field and the first play's enemy remain and that enemy has
    // already been counted.
    releases.clear();
    frame = 0;
    BWWaveManager secondPlay(*level);
    secondPlay.start(waves);
    secondPlay.startNextWave();
    runFor(200);
    EXPECT_EQ(framesOf(releases), (std::vector<int>{1, 61}));
}

TEST_F(WavesTest, PausingAWaveFreezesItsPendingSteps) {
    const std::vector<BWWaveData> waves = {BWWaveData{{subwave({BWEnemy::Assault1, BWEnemy::Assault1}, 1, 1)}}};
    BWWaveManager manager(*level);
    manager.start(waves);
    manager.startNextWave();
    runFor(30);
    manager.pause();
    runFor(300);
    EXPECT_TRUE(releases.empty());
    manager.resume();
    runFor(100);
    // The one-second delay had run for 30 frames before the pause. The other 30 follow after frame
    // 330, giving 360, and the interval adds 60.
    EXPECT_EQ(framesOf(releases), (std::vector<int>{360, 420}));
}

TEST_F(WavesTest, ASecondPlayReleasesTheSameEnemiesAtTheSameTimes) {
    const std::vector<BWWaveData> waves = {
        BWWaveData{{subwave({BWEnemy::Assault1, BWEnemy::Assault4}, 0, 1.5f),
                    subwave({BWEnemy::Assault2, BWEnemy::Assault3, BWEnemy::Assault2}, 1, 0.75f)}}};
    std::vector<std::vector<std::pair<int, BWEnemy::Type>>> plays;
    for (int play = 0; play < 2; ++play) {
        // A fresh level scene each time, as a restart makes.
        engine::Director::instance().replaceScene(engine::Scene::create());
        // The frame lets the replacement take effect, so that runningScene() below gives the new
        // scene.
        frames(1);
        level = FieldOnlyLevel::create();
        engine::Director::instance().runningScene()->addChild(level);
        seen = 0;
        frame = 0;
        releases.clear();
        BWWaveManager manager(*level);
        manager.start(waves);
        manager.startNextWave();
        if (play == 0) {
            runFor(100);  // leave the first play in the middle of its wave
        } else {
            runFor(600);
        }
        plays.push_back(releases);
    }
    ASSERT_EQ(plays[1].size(), 5u);
    // Only the part the first play reached can be compared: in 100 frames it saw the releases at 1
    // and 91. Whole pairs are compared, so the kinds have to match too.
    for (std::size_t i = 0; i < plays[0].size(); ++i) {
        EXPECT_EQ(plays[0][i], plays[1][i]);
    }
}
