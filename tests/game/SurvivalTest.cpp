// Survival mode: the generator's releases and their delays at both game
// speeds, the kinds it picks as the difficulty grows, the timer, the
// minutes passed to the achievements, and the record kept at the end.
#include "LevelFixture.h"
#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "gui/BWLevelGui.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// Tests turn battle time into a number of frames with this step, so it must match the time one
// frames(1) gives the level at speed 1.
constexpr float kFrame = 1.0f / 60;

class SurvivalTest : public LevelTestBase {
protected:
    // Tests that loop over cases call this once per case. From the second call on a scene is
    // already running, so it is replaced and each case gets a level of its own. The frame passed
    // here comes before current() is read, so callers receive the level that belongs to the new
    // scene.
    BWLevel* startSurvival() {
        engine::Director& director = engine::Director::instance();
        engine::Scene* scene = BWLevel::freeModeScene();
        director.runningScene() ? director.replaceScene(scene) : director.runWithScene(scene);
        frames(1);
        return BWLevel::current();
    }
    // The player's first press of the next-wave button.
    static void pressNextWave(BWLevel* level) { level->gui()->btnOnPress(level->gui()->nextWaveButton()); }
    // Calls onTick() directly, so whole seconds pass for the generator without any frame being
    // run. It needs no press of the next-wave button, and it lets a test reach an exact second,
    // such as 3000, at once.
    static void tick(BWFreeModeManager* generator, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            generator->onTick();
        }
    }
};

TEST_F(SurvivalTest, NothingHappensBeforeTheNextWaveButtonIsPressed) {
    BWLevel* level = startSurvival();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->freeModeManager(), nullptr);
    // 600 frames are ten seconds, well past the longest first delay of 4.8125 seconds, so a
    // generator that started by itself would show up here.
    frames(600);
    EXPECT_EQ(level->freeModeManager()->seconds(), 0);
    EXPECT_EQ(level->enemies()->count(), 0u);
    EXPECT_EQ(level->freeModeManager()->timerLabel()->getString(), "00:00");
    EXPECT_TRUE(level->gui()->nextWaveButton()->isVisible());
}

TEST_F(SurvivalTest, TheFirstShipEntersAtOnceAndTheSecondAfterTheDrawnDelayInBattleTime) {
    struct Case {
        bool fast;
        float speed;
    } cases[] = {{false, 1.0f}, {true, 2.0f}};
    for (const Case& c : cases) {
        BWLevel* level = startSurvival();
        pressNextWave(level);
        // The speed changes before any frame has run, so the whole delay passes at the speed of
        // the case.
        if (c.fast) {
            level->gui()->btnOnPress(level->gui()->speedUpButton());
        }
        ASSERT_FLOAT_EQ(level->speed(), c.speed);
        EXPECT_EQ(level->enemies()->count(), 1u);
        EXPECT_EQ(level->enemies()->at(0)->type(), BWEnemy::Assault1);
        // The delay is drawn when the first ship enters, so it has to be read now, before the
        // second release draws another. Its bounds are 1.25 + 0.5 * 3.75 = 3.125 and 1.25 + 0.95 *
        // 3.75 = 4.8125.
        const float delay = level->freeModeManager()->nextEnemyDelay();
        EXPECT_GE(delay, 3.125f);
        EXPECT_LE(delay, 4.8125f);
        // Battle time runs at the game speed: the delay takes 1/speed of it in frames.
        const int expectedFrames = static_cast<int>(std::ceil(delay / (kFrame * c.speed) - 1e-3f));
        int waited = 0;
        // The longest delay needs 289 frames, so the limit of 1000 only ends the loop when no
        // second ship comes.
        while (level->enemies()->count() < 2 && waited < 1000) {
            frames(1);
            ++waited;
        }
        EXPECT_EQ(waited, expectedFrames) << "speed " << c.speed;
        EXPECT_FALSE(level->gui()->nextWaveButton()->isVisible());
    }
}

TEST_F(SurvivalTest, DelaysSpanTheirRangeAtTheStartAndShrinkTowardsTheFloor) {
    BWLevel* level = startSurvival();
    BWFreeModeManager* generator = level->freeModeManager();
    float shortest = 100, longest = 0;
    // prepareNextEnemy() draws the next kind and delay without releasing a ship, so it can be
    // repeated freely. Both ends of the range must be met exactly, which 400 draws can be counted
    // on to do only if the delay takes few distinct values.
    for (int i = 0; i < 400; ++i) {
        generator->prepareNextEnemy();
        shortest = std::min(shortest, generator->nextEnemyDelay());
        longest = std::max(longest, generator->nextEnemyDelay());
        EXPECT_EQ(generator->nextEnemy(), BWEnemy::Assault1) << "7 points admit kind 0 only";
    }
    EXPECT_FLOAT_EQ(shortest, 3.125f);
    EXPECT_FLOAT_EQ(longest, 4.8125f);

    tick(generator, 3000);  // difficulty 20.5
    for (int i = 0; i < 100; ++i) {
        generator->prepareNextEnemy();
        EXPECT_GT(generator->nextEnemyDelay(), 1.25f);
        // The random part of the delay is divided by the difficulty. Dividing by 20 instead of
        // 20.5 leaves the limit a little loose: about 1.428 against a true maximum of about 1.424.
        EXPECT_LT(generator->nextEnemyDelay(), 1.25f + 0.95f * 3.75f / 20.0f);
    }
}

TEST_F(SurvivalTest, AfterTenMinutesFiveKindsAreDrawnAlike) {
    BWLevel* level = startSurvival();
    BWFreeModeManager* generator = level->freeModeManager();
    tick(generator, 600);
    EXPECT_NEAR(generator->difficulty(), 4.9f, 1e-3f);
    // The conversion cuts off the fraction: 4.9 gives about 34.3 points, so 34. The value is far
    // enough from a whole number that float error cannot change the result.
    const int points = static_cast<int>(generator->difficulty() * BWFreeModeManager::_difficultyKoef);
    EXPECT_EQ(points, 34);
    std::map<BWEnemy::Type, int> drawn;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        drawn[generator->getNextEnemyByDifficulty(points)] += 1;
    }
    // These are the kinds worth 17 to 34 points, the window that 34 points allow.
    const std::set<BWEnemy::Type> expected = {BWEnemy::Assault3, BWEnemy::Assault5, BWEnemy::Assault6,
                                              BWEnemy::Assault8, BWEnemy::Assault9};
    std::set<BWEnemy::Type> kinds;
    for (const auto& [kind, count] : drawn) {
        kinds.insert(kind);
        // Two tenths of the draw each.
        EXPECT_NEAR(count, draws / 5, draws / 20) << "kind " << kind;
    }
    EXPECT_EQ(kinds, expected);
}

TEST_F(SurvivalTest, EveryPickLiesBetweenHalfThePointsAndThePoints) {
    BWLevel* level = startSurvival();
    BWFreeModeManager* generator = level->freeModeManager();
    // The test reads the table itself, so it is filled first. With an empty table anyFits would
    // stay false and the loop would only check the fallback.
    BWEnemy::defineEnemyDifficulties();
    for (int points = 0; points <= 250; ++points) {
        bool anyFits = false;
        for (const auto& [kind, p] : BWEnemy::_difficulties) {
            // The lower bound is an integer division, so 5 points admit kinds worth 2 to 5. The
            // check on the drawn kind below must use the same rounding.
            anyFits = anyFits || (points / 2 <= p && p <= points);
        }
        for (int i = 0; i < 20; ++i) {
            BWEnemy::Type kind = generator->getNextEnemyByDifficulty(points);
            // When no kind lies in the window the generator falls back to Assault1, whatever that
            // kind is worth.
            if (!anyFits) {
                EXPECT_EQ(kind, BWEnemy::Assault1) << points;
                continue;
            }
            const int p = BWEnemy::_difficulties.at(kind);
            EXPECT_TRUE(points / 2 <= p && p <= points) << points << " gave kind " << kind;
        }
    }
    EXPECT_EQ(generator->getNextEnemyByDifficulty(200), BWEnemy::Assault1) << "no kind is worth 100 to 200";
    // Bosses and their shots are never released.
    EXPECT_EQ(BWEnemy::_difficulties.size(), 12u);
    EXPECT_EQ(BWEnemy::_difficulties.count(BWEnemy::Boss1), 0u);
}

TEST_F(SurvivalTest, TheClockMovesOneSecondPerFrameAtMostAndCatchesUp) {
    BWLevel* level = startSurvival();
    pressNextWave(level);
    BWFreeModeManager* generator = level->freeModeManager();
    // Each update() adds its time to what is owed but ticks once at most. After 2.5 one second is
    // counted and 1.5 are owed, the first update(0) counts another and leaves 0.5, the second
    // finds too little, and the last 0.5 completes the third second. Halves are exact in binary,
    // so no rounding blurs the sums.
    generator->update(2.5f);
    EXPECT_EQ(generator->seconds(), 1);
    generator->update(0);
    EXPECT_EQ(generator->seconds(), 2);
    generator->update(0);
    EXPECT_EQ(generator->seconds(), 2) << "half a second is still to come";
    generator->update(0.5f);
    EXPECT_EQ(generator->seconds(), 3);
    EXPECT_EQ(generator->timerLabel()->getString(), "00:03");
}

TEST_F(SurvivalTest, TheClockRunsOnBattleTimeAndStopsWhileTheLevelIsPaused) {
    BWLevel* level = startSurvival();
    pressNextWave(level);
    // 110 frames are about 1.83 seconds, which keeps clear of a whole second on both sides, so
    // float error cannot change the count.
    frames(110);
    EXPECT_EQ(level->freeModeManager()->seconds(), 1);
    level->pause();
    frames(600);
    EXPECT_EQ(level->freeModeManager()->seconds(), 1);
    level->resume();
    level->gui()->btnOnPress(level->gui()->speedUpButton());
    // At double speed 60 frames add two seconds, bringing the clock to about 3.83. Had the 600
    // paused frames counted, it would be past 11.
    frames(60);
    EXPECT_EQ(level->freeModeManager()->seconds(), 3);
}

TEST_F(SurvivalTest, TheTimerShowsMinutesAndSecondsWithAsManyMinuteDigitsAsNeeded) {
    struct Case {
        int seconds;
        // Both parts are padded to two digits, and minutes are not carried into hours: 3600 gives
        // "60:00" and 6000 gives "100:00".
        const char* text;
    } cases[] = {{0, "00:00"}, {9, "00:09"}, {65, "01:05"}, {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BWFreeModeManager::timerText(c.seconds), c.text);
    }
    BWLevel* level = startSurvival();
    tick(level->freeModeManager(), 65);
    EXPECT_EQ(level->freeModeManager()->timerLabel()->getString(), "01:05");
    // Ticks add up on the same generator, so the 65 already made are taken off to land on 6000.
    tick(level->freeModeManager(), 6000 - 65);
    EXPECT_EQ(level->freeModeManager()->timerLabel()->getString(), "100:00");
}

TEST_F(SurvivalTest, WholeMinutesSurvivedReachTheAchievementCounter) {
    BWLevel* level = startSurvival();
    BWFreeModeManager* generator = level->freeModeManager();
    tick(generator, 59);
    EXPECT_EQ(BWPlayerInfo::instance()->achievementFreeModeSurvive(), 0);
    tick(generator, 1);
    EXPECT_EQ(BWPlayerInfo::instance()->achievementFreeModeSurvive(), 1);
    // This makes 359 seconds, one short of the sixth minute, so only five may be counted.
    tick(generator, 299);
    EXPECT_EQ(BWPlayerInfo::instance()->achievementFreeModeSurvive(), 5);
}

TEST_F(SurvivalTest, TheNextWaveButtonNeverComesBack) {
    BWLevel* level = startSurvival();
    pressNextWave(level);
    level->enemies()->at(0)->setDamage(1000, 6);
    // The 240 frames are four seconds, and the second ship comes after 3.125 to 4.8125, so it may
    // or may not be there. The test therefore makes no claim about the number of ships, only that
    // the button stays away and the level is not won.
    frames(240);
    EXPECT_FALSE(level->gui()->nextWaveButton()->isVisible());
    EXPECT_FALSE(level->isWon());
}

TEST_F(SurvivalTest, TheBaseFallingKeepsTheBetterOfTheScoreAndTheRecord) {
    struct Case {
        int storedRecord;
        // A survived second is worth 7 points, so 90 seconds score 630. The cases put the stored
        // record below, above and level with that score.
        int recordAfter;
    } cases[] = {{0, 630}, {500, 630}, {700, 700}, {630, 630}};
    for (const Case& c : cases) {
        BWLevel* level = startSurvival();
        // The record has to be stored before the base falls, because the fall compares it with the
        // score.
        BWPlayerInfo::instance()->freeModeRecord(c.storedRecord);
        pressNextWave(level);
        // No frames run between the press and the fall, so the clock stands at exactly 90.
        tick(level->freeModeManager(), 90);
        level->base()->setDamage(1000);
        EXPECT_TRUE(level->isLost());
        EXPECT_EQ(BWPlayerInfo::freeModeRecord(), c.recordAfter) << "stored " << c.storedRecord;
        EXPECT_EQ(BWFreeModeManager::scoreFor(90), 630);
    }
}

TEST_F(SurvivalTest, TheClockStopsWhenTheBaseFallsAndGoesOnAfterARepair) {
    BWLevel* level = startSurvival();
    pressNextWave(level);
    frames(600);
    // Ten seconds of frames may end just before or after a tick, so the count is read here and not
    // written as a constant.
    const int atTheFall = level->freeModeManager()->seconds();
    const std::size_t ships = level->enemies()->count();
    level->base()->setDamage(1000);
    frames(600);
    EXPECT_EQ(level->freeModeManager()->seconds(), atTheFall);
    EXPECT_EQ(level->freeModeManager()->timerLabel()->getString(), BWFreeModeManager::timerText(atTheFall));
    // The number may drop, since ships already out can still go, but it must not rise. Ten more
    // seconds would be enough for a release, as no delay reaches five seconds.
    EXPECT_LE(level->enemies()->count(), ships) << "no ship is released after the fall";
    EXPECT_EQ(BWPlayerInfo::freeModeRecord(), 7 * atTheFall);

    // The defeat window's repair: the window goes, the base stands again.
    BWPlayerInfo::instance()->healths(1);
    ASSERT_NE(level->gui()->currentWindow(), nullptr);
    level->gui()->closeWindow(level->gui()->currentWindow(), true);
    ASSERT_TRUE(level->useHealth());
    // Two seconds of battle time hold at least one full tick, so the clock must have moved past
    // the value noted at the fall.
    frames(120);
    EXPECT_GT(level->freeModeManager()->seconds(), atTheFall);
}

}  // namespace
