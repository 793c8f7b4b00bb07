/*
 * Plays battles frame by frame on a headless screen and checks the rules that join ships, base,
 * money, score and stars. A test starts a level by pack and index, acts on it through the HUD or
 * directly on its ships and base, runs frames, then reads the level, the player profile and the
 * key-value store. Sixty frames stand for one second, which is how frame counts turn into
 * distances and durations. Level, profile and director are shared state, so tests that need
 * another screen size destroy the director before they build a new driver and start the level.
 */
#include "LevelFixture.h"
#include "app/BWAppDelegate.h"
#include "battle/BWBase.h"
#include "battle/BWWaveManager.h"
#include "effects/BWBackgroundBubbles.h"
#include "engine/Sprite.h"
#include "gui/BWLevelGui.h"
#include "projectiles/BWProjectile.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
class LevelTest : public LevelTestBase {
protected:
    // Kills every ship on the field that is not dying yet.
    void killEverything(BWLevel* level) {
        // Goes over a snapshot, not the live list, so a ship that leaves the list because of the
        // hit cannot disturb the loop.
        for (auto& enemy : level->enemies()->snapshot()) {
            if (!enemy->isDestroyed()) {
                enemy->setDamage(1000, 6);
            }
        }
    }
    // Plays every wave, handing each ship as it appears to `decide`, which
    // kills it or lets it strike the base.
    void playAllWaves(BWLevel* level, const std::function<void(BWEnemy*)>& decide) {
        // Held, not remembered by address: a freed ship's address comes back with the next one.
        std::vector<engine::RefPtr<BWEnemy>> handled;
        // The limit of 20000 frames, about 333 seconds of play, turns a wave that never ends into
        // a failed check in the caller instead of a test that hangs.
        for (int guard = 0; guard < 20000 && !level->isWon() && !level->isLost(); ++guard) {
            if (level->gui()->nextWaveButton()->isVisible()) {
                // The hint the first level shows between its first waves is dismissed first.
                if (BWWindow* hint = level->gui()->currentWindow()) {
                    level->gui()->closeWindow(hint, true);
                }
                level->gui()->btnOnPress(level->gui()->nextWaveButton());
            }
            for (auto& enemy : level->enemies()->snapshot()) {
                if (std::find(handled.begin(), handled.end(), enemy) == handled.end()) {
                    // Recorded before the decision is made, so decide is called once per ship even
                    // if its choice removes the ship from the field at once.
                    handled.push_back(enemy);
                    decide(enemy.get());
                }
            }
            frames(1);
        }
    }
};
}  // namespace

// In both builds: code that needs the battle outside one stops at once and
// says what needed it, instead of running on with a null level.
TEST(LevelAccessDeathTest, ReachingForTheBattleOutsideALevelStopsAndNamesTheMisuse) {
    ASSERT_EQ(BWLevel::current(), nullptr);
    // EXPECT_DEATH runs the call in a child process and matches the text against what that process
    // wrote to stderr, so the test program itself carries on afterwards.
    EXPECT_DEATH(BWLevel::running("waves only run inside a level scene"),
                 "no level is running: waves only run inside a level scene");
}

// Three stars need a share above 0.85 and two need one above 0.55, so the limits themselves fall
// to the lower grade. A share of 0 still gives one star: this grading does not report a defeat.
TEST_F(LevelTest, StarsFollowTheBasesHealthAtStrictThresholds) {
    struct Case {
        float share;
        BWLevelInfo::LevelStatus stars;
    } cases[] = {{1.0f, BWLevelInfo::THREE_STARS}, {0.86f, BWLevelInfo::THREE_STARS}, {0.85f, BWLevelInfo::TWO_STARS},
                 {0.56f, BWLevelInfo::TWO_STARS},  {0.55f, BWLevelInfo::ONE_STAR},    {0.0f, BWLevelInfo::ONE_STAR}};
    for (const auto& c : cases) {
        BWBase base;
        base.m_hp = base.m_maxHp * c.share;
        EXPECT_EQ(base.getLevelStatus(), c.stars) << c.share;
    }
}

TEST_F(LevelTest, TheFieldIsLaidOutFromTheScreen) {
    BWLevel* level = startLevel(0, 0);
    ASSERT_NE(level, nullptr);
    // The scale follows the screen's width: 1280 / 480 * 32 gives about 85.33 points for one metre
    // of the physics world.
    EXPECT_FLOAT_EQ(BWLevel::_m2p, 1280.0f / 480 * 32);
    EXPECT_FLOAT_EQ(level->maxEnemyY(), 0.9f * 720);
    EXPECT_GT(level->minEnemyY(), BWBase::m_turretY);
    // Slots are numbered from 0, so four steps past the first offset is where the fifth turret
    // stands, and it must still be on the screen.
    EXPECT_LT(BWBase::m_firstTurretOffset + 4 * BWBase::m_betweenTurretOffset, 1280);
    EXPECT_EQ(level->freeSlots(), 2);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 60);
    EXPECT_TRUE(level->gui()->nextWaveButton()->isVisible());
    EXPECT_EQ(level->gui()->waveText(), "lvl 1 - 1/3 wave");
}

// The base starts with 50 health. A hit of 5 leaves 45, which the bar shows as 45 / 50 = 0.9.
TEST_F(LevelTest, ABaseHitShowsOnTheBarShakesAndSettlesBack) {
    BWLevel* level = startLevel(0, 0);
    level->base()->setDamage(5);
    EXPECT_FLOAT_EQ(level->base()->m_hp, 45);
    EXPECT_FLOAT_EQ(level->gui()->baseHpShown(), 0.9f);
    frames(3);
    // The position is read while the shake is still running. The later comparison with the origin
    // is exact, so a shake that left even a small offset behind would fail.
    EXPECT_NE(level->position(), Vec2(0, 0));
    level->shakeLevel(0.8f);  // a new shake replaces the one running
    EXPECT_EQ(level->numberOfRunningActions(), 1u) << "two shakes would fight over the field";
    frames(40);
    EXPECT_EQ(level->position(), Vec2(0, 0));
    level->base()->setDamage(100);
    // The hit of 100 is larger than the 45 left, and health stops at 0 instead of going to -55.
    EXPECT_EQ(level->base()->m_hp, 0);
    EXPECT_TRUE(level->isLost());
}

TEST_F(LevelTest, WinningWithEveryShipDestroyedAndTheBaseWholeScoresFull) {
    BWLevel* level = startLevel(0, 0);
    playAllWaves(level, [](BWEnemy* enemy) { enemy->setDamage(1000, 6); });
    ASSERT_TRUE(level->isWon());
    EXPECT_EQ(level->killed(), 12);
    // 60 to start, nine ships of 5 gold and three of 10.
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 135);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 0), BWLevelInfo::THREE_STARS);
    // The score adds the percentage of ships killed, the percentage of base health left and the
    // money: 12 of 12 gives 100, 50 of 50 gives 100, and 135 gold brings it to 335.
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("level_0_0_maxScore"), 100 + 100 + 135);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 1), BWLevelInfo::OPEN);
}

TEST_F(LevelTest, ShipsThatStruckTheBaseLowerTheKillShareAndTheLastStrikeStillWins) {
    BWLevel* level = startLevel(0, 0);
    int struck = 0;
    BWEnemy* last = nullptr;
    playAllWaves(level, [&](BWEnemy* enemy) {
        last = enemy;
        // The last three kind-0 ships of the level strike the base instead.
        if (enemy->type() == BWEnemy::Assault1 && level->getWaveNum() == 3 && struck < 3 &&
            level->enemies()->count() >= 1) {
            ++struck;
            // Reports the strike directly, without waiting for the ship to fly across the field.
            // This takes the ship out of the battle with no kill and no gold.
            level->onEnemyHitsBase(enemy);
        } else {
            enemy->setDamage(1000, 6);
        }
    });
    ASSERT_TRUE(level->isWon());
    EXPECT_EQ(struck, 3);
    EXPECT_EQ(level->killed(), 9);
    // Three strikes of 5 take the base from 50 to 35. That is a share of 0.7, between the limits
    // 0.55 and 0.85, hence the two stars below.
    EXPECT_FLOAT_EQ(level->base()->m_hp, 35);
    int money = BWPlayerInfo::instance()->moneyTotal();
    EXPECT_EQ(money, 60 + 6 * 5 + 3 * 10);
    // Nine kills out of twelve ships make 75, and 35 of 50 health makes 70. The money is 60 + 30 +
    // 30 = 120, so the stored score is 265.
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("level_0_0_maxScore"), 75 + 70 + money);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 0), BWLevelInfo::TWO_STARS);
    EXPECT_FALSE(level->gui()->nextWaveButton()->isVisible());
    (void)last;
}

TEST_F(LevelTest, EnemiesEnterAtTheRightEdgeWithinTheirBand) {
    BWLevel* level = startLevel(0, 0);
    for (float y : {0.0f, 300.0f}) {
        // An x of 0 asks for the normal entry: the ship's centre goes half its scaled width past
        // the right edge, so its nose just touches the screen. The height then has to lie in the
        // ship's band whether y was 0 or 300.
        BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 0, y);
        ASSERT_NE(enemy, nullptr);
        float width = enemy->getWidth() * enemy->scaleX();
        EXPECT_NEAR(enemy->position().x, 1280 + 0.5f * width, 1e-3);
        EXPECT_GE(enemy->position().y, level->minEnemyY() - 1e-3);
        EXPECT_LE(enemy->position().y,
                  level->minEnemyY() + (level->maxEnemyY() - level->minEnemyY()) * enemy->flightBandHigh() + 1e-3);
    }
    // With an x other than 0 the ship stands exactly where it was asked to.
    engine::RefPtr<BWEnemy> placed = level->addEnemy(BWEnemy::Assault2, 600, 400);
    EXPECT_EQ(placed->position(), Vec2(600, 400));
    // Sixty frames are one second, so the distance flown equals the speed in metres times the
    // points in a metre.
    frames(60);
    // Flying left at the kind's speed, in metres per second.
    EXPECT_NEAR(placed->position().x, 600 - placed->speed() * BWLevel::_m2p, 1.0f);
    EXPECT_NEAR(placed->position().y, 400, 1e-3);
}

TEST_F(LevelTest, AShipReachingTheBaseDamagesItAndLeaves) {
    BWLevel* level = startLevel(0, 0);
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault2, 300, 400);
    // Watches the ship without keeping it alive. Expiry shows that the ship was really freed, not
    // just taken off the list.
    engine::WeakPtr<BWEnemy> weak = enemy;
    for (int i = 0; i < 60 * 30 && !weak.expired(); ++i) {
        frames(1);
    }
    EXPECT_TRUE(weak.expired());
    // This kind takes 10 from the 50. A ship lost by striking the base is neither counted as a
    // kill nor paid for, so the money stays at the starting 60.
    EXPECT_FLOAT_EQ(level->base()->m_hp, 40);
    EXPECT_EQ(level->killed(), 0);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 60);
}

// A pack's levels run from 0 to 9. After level 9 of pack 0 comes level 0 of pack 1, while level 9
// of pack 2 leads back to itself.
TEST_F(LevelTest, TheNextLevelFollowsAcrossPacksAndTheLastHasNone) {
    struct Case {
        int pack, level, nextPack, nextLevel;
    } cases[] = {{0, 3, 0, 4}, {0, 9, 1, 0}, {2, 9, 2, 9}};
    for (const auto& c : cases) {
        BWLevel* level = startLevel(c.pack, c.level);
        level->gotoNextLevel();
        frames(1);
        ASSERT_NE(BWLevel::current(), nullptr);
        EXPECT_EQ(BWLevel::current()->pack(), c.nextPack);
        EXPECT_EQ(BWLevel::current()->levelIndex(), c.nextLevel);
        // The old director goes before the new driver is built, so the next case starts on a fresh
        // one with no scene carried over.
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    }
}

TEST_F(LevelTest, NoFloorStripWhenTheBaseIsTallerThanTheScreen) {
    // The layout is worked out from the screen when a level starts, so the short screen has to be
    // in place before startLevel.
    engine::Director::destroyInstance();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 400));
    BWLevel* level = startLevel(0, 0);
    // Only the two parts of the base stand in the base layer.
    EXPECT_EQ(level->baseLayer()->childrenCount(), 2u);
    engine::Director::destroyInstance();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    level = startLevel(0, 0);
    EXPECT_GT(level->baseLayer()->childrenCount(), 3u);
}

TEST_F(LevelTest, PausingFreezesTheBattle) {
    BWLevel* level = startLevel(0, 0);
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 900, 400);
    level->pause();
    frames(120);
    // Compared exactly: two seconds of frames must not move a paused ship at all.
    EXPECT_EQ(enemy->position(), Vec2(900, 400));
    level->resume();
    frames(30);
    EXPECT_LT(enemy->position().x, 900);
}

TEST_F(LevelTest, ATapFromTheBottomUpToATurretsTopSelectsItAndAboveDoesNot) {
    BWLevel* level = startLevel(1, 1);  // three turrets stand at the start
    ASSERT_EQ(level->turrets()->count(), 3u);
    frames(120);  // risen and ready
    BWTurret* turret = level->turrets()->at(0);
    ASSERT_EQ(turret->state(), BWTurret::Ready);
    const float x = turret->position().x;
    // The turret's position is at its foot, so its top lies the scaled heights of platform and
    // head above that. The cases test one point to either side of this line.
    const float top =
        turret->position().y +
        (turret->platform()->contentSize().height + turret->head()->contentSize().height) * turret->scaleY();
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool selects;
    } cases[] = {
        {"on the turret", {x, turret->position().y + 5}, true},
        {"below it, near the bottom of the screen", {x, 1}, true},
        {"just under its top", {x, top - 1}, true},
        {"just above its top", {x, top + 1}, false},
        {"beside it", {x + turret->getWidth() * turret->scaleX(), turret->position().y + 5}, false},
    };
    for (const auto& c : cases) {
        // Comparing with the turret itself lets a null result and another turret both count as not
        // selected.
        EXPECT_EQ(level->getTurretUnderCoords(c.at) == turret, c.selects) << c.name;
    }
    // A tap through the level's own touch handling opens the turret's window.
    driver->tap({x, turret->position().y + 5});
    EXPECT_EQ(level->gui()->selectedTurret(), turret);
}

TEST_F(LevelTest, QuittingDuringALevelKeepsWhatTheProfileCounted) {
    startLevel(0, 0);
    BWPlayerInfo::instance()->achievementShipsDestroyed(7);
    // Set before end(), because the hook belongs to the shutdown that end() starts.
    engine::Director::instance().setBeforePurgeHook(releaseSharedObjects);
    engine::Director::instance().end();
    // A fresh run reads the counter back.
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger(BWPlayerInfo::kShipsDestroyedKey), 7);
    // Loading the profile again makes the next check read the stored value and not the counter
    // still held in memory.
    BWPlayerInfo::loadProfile();
    EXPECT_EQ(BWPlayerInfo::instance()->achievementShipsDestroyed(), 7);
}

// The base's sensor reaches this far from the left edge of the screen.
static float baseEdge(BWLevel* level) {
    const engine::Sprite* upper = level->base()->m_topPart;
    // The sprite is scaled through its parent, so the parent's factor turns its width into screen
    // points. Half of that width is the reach.
    return upper->contentSize().width * upper->parent()->scaleX() * 0.5f;
}

TEST_F(LevelTest, AShipKilledJustBeforeTheBaseIsPaidAndCountedOnceAndNeverHarmsIt) {
    BWLevel* level = startLevel(0, 0);
    // Its hull 30 points short of the base: the wreck drifts into it while it burns.
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 1, 400);
    const float halfWidth = 0.5f * enemy->getWidth() * enemy->scaleX();
    // The physics body takes metres, so points are multiplied by _p2m. The centre goes half a hull
    // plus 30 points beyond the base's edge, which leaves the ship's front 30 points short of it.
    // The frame that follows runs before the ship is hit.
    enemy->body()->SetTransform(b2Vec2((baseEdge(level) + halfWidth + 30) * BWLevel::_p2m, 400 * BWLevel::_p2m), 0);
    frames(1);
    engine::WeakPtr<BWEnemy> weak = enemy;
    enemy->setDamage(1000, BWProjectile::Beam);
    int burning = 0;
    float lastX = 0;
    for (; burning < 120 && !weak.expired(); ++burning) {
        // Noted before each frame, because the ship may be freed during it and could not be asked
        // afterwards. The count of frames also measures the burning: 0.4 s and 0.5 s together are
        // 54 frames.
        lastX = weak.get()->position().x;
        frames(1);
    }
    EXPECT_LT(lastX - halfWidth, baseEdge(level)) << "the wreck reached the base";
    EXPECT_EQ(level->killed(), 1);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 60 + 5);
    // The wreck did touch the base, as the check on lastX shows, yet full health proves that a
    // dying ship deals no damage.
    EXPECT_FLOAT_EQ(level->base()->m_hp, 50);
    // Both death stages play out (0.4 s and 0.5 s) before the wreck leaves.
    EXPECT_GE(burning, 54);
    EXPECT_TRUE(weak.expired());
}

TEST_F(LevelTest, AWaveEndsWhenTheLoopTakesOffItsLastShipAfterTheLastSubwaveReported) {
    BWLevel* level = startLevel(0, 0);
    level->gui()->btnOnPress(level->gui()->nextWaveButton());
    // Every ship of the first wave stays alive until nothing more is to come.
    for (int guard = 0; guard < 60 * 60 && level->waveManager()->nEnemiesInQueue() != 0; ++guard) {
        // No ship is hit here, so the queue runs empty while ships are still flying. That brings
        // about the order under test: the last subwave reports first and the last ship leaves
        // later.
        frames(1);
    }
    ASSERT_EQ(level->waveManager()->nEnemiesInQueue(), 0);
    ASSERT_FALSE(level->enemies()->empty());
    ASSERT_FALSE(level->gui()->nextWaveButton()->isVisible());
    killEverything(level);
    for (int guard = 0; guard < 120 && !level->enemies()->empty(); ++guard) {
        frames(1);
    }
    EXPECT_TRUE(level->enemies()->empty());
    EXPECT_TRUE(level->gui()->nextWaveButton()->isVisible());
    // The number still names the wave just finished, since the next one starts when its button is
    // pressed.
    EXPECT_EQ(level->getWaveNum(), 1);
    EXPECT_FALSE(level->isWon());
}

TEST_F(LevelTest, AtDoubleSpeedShipsFlyTwiceAsFarEachFrame) {
    BWLevel* level = startLevel(0, 0);
    // Both ships start from the same place, so the distances compare directly: at speed 2 the same
    // 30 frames must cover a whole second's flight.
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        level->setSpeed(speed);
        BWEnemy* enemy = level->addEnemy(BWEnemy::Assault2, 1000, 400);
        frames(30);
        // Half a second of frames, at the kind's speed in metres per second.
        EXPECT_NEAR(1000 - enemy->position().x, speed * 0.5f * enemy->speed() * BWLevel::_m2p, 0.5f);
    }
}

TEST_F(LevelTest, EveryKindFliesAtOneOfTenHeightsOfItsOwnBand) {
    BWLevel* level = startLevel(0, 0);
    const float bottom = level->minEnemyY(), range = level->maxEnemyY() - level->minEnemyY();
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        // The bounds start outside the range of 0 to 9 and the wrong way round, so the first ship
        // sets both.
        int lowest = 10, highest = -1;
        // With heights drawn evenly, the chance that a given step never turns up in a hundred
        // ships is 0.9 to the power 100, about 1 in 38000.
        for (int i = 0; i < 100; ++i) {
            BWEnemy* enemy = level->addEnemy(static_cast<BWEnemy::Type>(kind), 0, 0);
            const float lo = enemy->flightBandLow(), hi = enemy->flightBandHigh();
            // Which of the ten steps of the band, 0 to 9.
            const float step = ((enemy->position().y - bottom) / range - lo) / (hi - lo) * 10;
            // With a band from 0.2 to 0.7 of the field, a ship at 0.45 is on step (0.45 - 0.2) /
            // 0.5 * 10 = 5. The highest step is 9, so the band's upper end itself is not used.
            EXPECT_NEAR(step, std::round(step), 1e-3) << enemy->position().y;
            EXPECT_GE(std::round(step), 0);
            EXPECT_LE(std::round(step), 9);
            lowest = std::min(lowest, static_cast<int>(std::round(step)));
            highest = std::max(highest, static_cast<int>(std::round(step)));
        }
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(highest, 9);
    }
}

TEST_F(LevelTest, KillsBeyondTheLevelsShipsStillScoreAHundredAtMost) {
    BWLevel* level = startLevel(0, 0);
    playAllWaves(level, [&](BWEnemy* enemy) {
        enemy->setDamage(1000, BWProjectile::Beam);
        level->countKill();  // as if a boss's shots were shot down too
    });
    ASSERT_TRUE(level->isWon());
    // Twelve ships, each counted twice. The share would be 200 percent, but the kill part of the
    // score stops at 100.
    EXPECT_EQ(level->killed(), 24);
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("level_0_0_maxScore"),
              100 + 100 + BWPlayerInfo::instance()->moneyTotal());
}

TEST_F(LevelTest, SwitchingEffectsOffStopsTrailsAndBackgroundBubblesAndOnBringsThemBack) {
    BWLevel* level = startLevel(0, 0);
    auto bubbleColumns = [level] {
        return std::count_if(level->bgLayer()->children().begin(), level->bgLayer()->children().end(),
                             [](const auto& child) { return dynamic_cast<BWBackgroundBubbles*>(child.get()); });
    };
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 1100, 400);
    frames(120);
    ASSERT_GT(bubbleColumns(), 0);
    ASSERT_NE(enemy->particles(), nullptr);

    // What the pause window does with its switch.
    level->removeParticles();
    // The level first drops the trails and bubbles it already has, then the setting keeps new ones
    // from starting. The two seconds that follow would show any that came back.
    BWAppSettings::instance()->setEffectsEnabled(false);
    frames(120);
    EXPECT_EQ(bubbleColumns(), 0);
    EXPECT_EQ(enemy->particles(), nullptr);

    level->restoreParticles();
    BWAppSettings::instance()->setEffectsEnabled(true);
    frames(120);
    EXPECT_GT(bubbleColumns(), 0);
    EXPECT_NE(enemy->particles(), nullptr);
}

TEST_F(LevelTest, AShakeUncoversTheFieldContinuedPastTheEdgeNeverABlackStrip) {
    BWLevel* level = startLevel(0, 0);
    const float m = level->getMaxShakeOffset();
    // Every picture drawn, in the level's own space (the level stands still here).
    struct Box {
        float x0, y0, x1, y1;
        bool black;
    };
    std::vector<Box> boxes;
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        // A hidden node ends the walk for its whole branch, since its children are not drawn
        // either.
        if (!node->isVisible()) {
            return;
        }
        if (dynamic_cast<engine::Sprite*>(node) && node->contentSize().width > 0) {
            const Vec2 a = node->convertToWorldSpace({0, 0});
            const Vec2 b = node->convertToWorldSpace({node->contentSize().width, node->contentSize().height});
            const engine::Color3B c = node->color();
            // The corners are sorted because a mirrored node swaps them when they are converted,
            // and the hit test below needs the smaller value first.
            boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                             c.r == 0 && c.g == 0 && c.b == 0});
        }
        for (const auto& child : node->children()) {
            collect(child.get());
        }
    };
    collect(level);
    // What a shake of up to m to the right and up brings into view: a strip on
    // the left and one along the bottom, the corner included.
    std::vector<Vec2> uncovered;
    // The depths stay short of 0 and 1, so the points lie inside the strips and not on their
    // borders, where rounding could decide the result.
    for (float depth : {0.05f, 0.5f, 0.95f}) {
        for (float along = 0; along <= 1.0f; along += 0.05f) {
            uncovered.push_back({-depth * m, along * 720});
            // Runs from -m to 1280, so the strip along the bottom takes in the corner it shares
            // with the left one.
            uncovered.push_back({-m + along * (1280 + m), -depth * m});
        }
    }
    for (const Vec2& p : uncovered) {
        bool picture = false, black = false;
        for (const Box& box : boxes) {
            if (p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1) {
                (box.black ? black : picture) = true;
            }
        }
        // The order of drawing is ignored: a black box over a point fails it even where a picture
        // covers the same point.
        EXPECT_TRUE(picture && !black) << p.x << "," << p.y << (black ? " is black" : " shows nothing");
    }
}
