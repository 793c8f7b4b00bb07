#include "BWAppDelegate.h"
#include "BWBase.h"
#include "BWLevelGui.h"
#include "BWWaveManager.h"
#include "LevelFixture.h"

using engine::Vec2;

namespace {
class LevelTest : public LevelTestBase {
protected:
    // Kills every ship on the field that is not dying yet.
    void killEverything(BWLevel* level) {
        for (auto& enemy : level->m_enemies->snapshot()) {
            if (!enemy->isDestroyed()) {
                enemy->setDamage(1000, 6);
            }
        }
    }
    // Plays every wave, handing each ship as it appears to `decide`, which
    // kills it or lets it strike the base.
    void playAllWaves(BWLevel* level, const std::function<void(BWEnemy*)>& decide) {
        std::set<BWEnemy*> handled;
        for (int guard = 0; guard < 20000 && !level->isWon() && !level->isLost(); ++guard) {
            if (level->gui()->nextWaveButton()->isVisible()) {
                level->gui()->btnOnPress(level->gui()->nextWaveButton());
            }
            for (auto& enemy : level->m_enemies->snapshot()) {
                if (handled.insert(enemy.get()).second) {
                    decide(enemy.get());
                }
            }
            frames(1);
        }
    }
};
}  // namespace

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
    EXPECT_FLOAT_EQ(BWLevel::_m2p, 1280.0f / 480 * 32);
    EXPECT_FLOAT_EQ(level->m_maxEnemyY, 0.9f * 720);
    EXPECT_GT(level->m_minEnemyY, BWBase::m_turretY);
    EXPECT_LT(BWBase::m_firstTurretOffset + 4 * BWBase::m_betweenTurretOffset, 1280);
    EXPECT_EQ(level->m_freeSlots, 2);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 60);
    EXPECT_TRUE(level->gui()->nextWaveButton()->isVisible());
    EXPECT_EQ(level->gui()->waveText(), "lvl 1 - 1/3 wave");
}

TEST_F(LevelTest, ABaseHitShowsOnTheBarShakesAndSettlesBack) {
    BWLevel* level = startLevel(0, 0);
    level->base()->setDamage(5);
    EXPECT_FLOAT_EQ(level->base()->m_hp, 45);
    EXPECT_FLOAT_EQ(level->gui()->baseHpShown(), 0.9f);
    frames(3);
    EXPECT_NE(level->position(), Vec2(0, 0));
    level->shakeLevel(0.8f);  // a new shake replaces the one running
    frames(40);
    EXPECT_EQ(level->position(), Vec2(0, 0));
    level->base()->setDamage(100);
    EXPECT_EQ(level->base()->m_hp, 0);
    EXPECT_TRUE(level->isLost());
}

TEST_F(LevelTest, WinningWithEveryShipDestroyedAndTheBaseWholeScoresFull) {
    BWLevel* level = startLevel(0, 0);
    playAllWaves(level, [](BWEnemy* enemy) { enemy->setDamage(1000, 6); });
    ASSERT_TRUE(level->isWon());
    EXPECT_EQ(level->m_killed, 12);
    // 60 to start, nine ships of 5 gold and three of 10.
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 135);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 0), BWLevelInfo::THREE_STARS);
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
            level->m_enemies->count() >= 1) {
            ++struck;
            level->onEnemyHitsBase(enemy);
        } else {
            enemy->setDamage(1000, 6);
        }
    });
    ASSERT_TRUE(level->isWon());
    EXPECT_EQ(struck, 3);
    EXPECT_EQ(level->m_killed, 9);
    EXPECT_FLOAT_EQ(level->base()->m_hp, 35);
    int money = BWPlayerInfo::instance()->moneyTotal();
    EXPECT_EQ(money, 60 + 6 * 5 + 3 * 10);
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("level_0_0_maxScore"), 75 + 70 + money);
    EXPECT_EQ(BWPlayerInfo::instance()->getLevelStatus(0, 0), BWLevelInfo::TWO_STARS);
    EXPECT_FALSE(level->gui()->nextWaveButton()->isVisible());
    (void)last;
}

TEST_F(LevelTest, EnemiesEnterAtTheRightEdgeWithinTheirBand) {
    BWLevel* level = startLevel(0, 0);
    for (float y : {0.0f, 300.0f}) {
        BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 0, y);
        ASSERT_NE(enemy, nullptr);
        float width = enemy->getWidth() * enemy->scaleX();
        EXPECT_NEAR(enemy->position().x, 1280 + 0.5f * width, 1e-3);
        EXPECT_GE(enemy->position().y, level->m_minEnemyY - 1e-3);
        EXPECT_LE(enemy->position().y,
                  level->m_minEnemyY + (level->m_maxEnemyY - level->m_minEnemyY) * enemy->flightBandHigh() + 1e-3);
    }
    engine::RefPtr<BWEnemy> placed = level->addEnemy(BWEnemy::Assault2, 600, 400);
    EXPECT_EQ(placed->position(), Vec2(600, 400));
    frames(60);
    // Flying left at the kind's speed, in metres per second.
    EXPECT_NEAR(placed->position().x, 600 - placed->speed() * BWLevel::_m2p, 1.0f);
    EXPECT_NEAR(placed->position().y, 400, 1e-3);
}

TEST_F(LevelTest, AShipReachingTheBaseDamagesItAndLeaves) {
    BWLevel* level = startLevel(0, 0);
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault2, 300, 400);
    engine::WeakPtr<BWEnemy> weak = enemy;
    for (int i = 0; i < 60 * 30 && !weak.expired(); ++i) {
        frames(1);
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_FLOAT_EQ(level->base()->m_hp, 40);
    EXPECT_EQ(level->m_killed, 0);
    EXPECT_EQ(BWPlayerInfo::instance()->moneyTotal(), 60);
}

TEST_F(LevelTest, TheNextLevelFollowsAcrossPacksAndTheLastHasNone) {
    struct Case {
        int pack, level, nextPack, nextLevel;
    } cases[] = {{0, 3, 0, 4}, {0, 9, 1, 0}, {2, 9, 2, 9}};
    for (const auto& c : cases) {
        BWLevel* level = startLevel(c.pack, c.level);
        level->gotoNextLevel();
        frames(1);
        ASSERT_NE(BWLevel::m_instance, nullptr);
        EXPECT_EQ(BWLevel::m_instance->m_pack, c.nextPack);
        EXPECT_EQ(BWLevel::m_instance->m_levelIndex, c.nextLevel);
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    }
}

TEST_F(LevelTest, NoFloorStripWhenTheBaseIsTallerThanTheScreen) {
    engine::Director::destroyInstance();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 400));
    BWLevel* level = startLevel(0, 0);
    // Only the two parts of the base stand in the base layer.
    EXPECT_EQ(level->m_baseLayer->childrenCount(), 2u);
    engine::Director::destroyInstance();
    driver = std::make_unique<engine::HeadlessDriver>(engine::Size(1280, 720));
    level = startLevel(0, 0);
    EXPECT_GT(level->m_baseLayer->childrenCount(), 3u);
}

TEST_F(LevelTest, PausingFreezesTheBattle) {
    BWLevel* level = startLevel(0, 0);
    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, 900, 400);
    level->pause();
    frames(120);
    EXPECT_EQ(enemy->position(), Vec2(900, 400));
    level->resume();
    frames(30);
    EXPECT_LT(enemy->position().x, 900);
}

TEST_F(LevelTest, ATapFromTheBottomUpToATurretsTopSelectsItAndAboveDoesNot) {
    BWLevel* level = startLevel(1, 1);  // three turrets stand at the start
    ASSERT_EQ(level->m_turrets->count(), 3u);
    frames(120);  // risen and ready
    BWTurret* turret = level->m_turrets->at(0);
    ASSERT_EQ(turret->state(), BWTurret::Ready);
    const float x = turret->position().x;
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
        EXPECT_EQ(level->getTurretUnderCoords(c.at) == turret, c.selects) << c.name;
    }
    // A tap through the level's own touch handling opens the turret's window.
    driver->tap({x, turret->position().y + 5});
    EXPECT_EQ(level->gui()->selectedTurret(), turret);
}

TEST_F(LevelTest, QuittingDuringALevelKeepsWhatTheProfileCounted) {
    startLevel(0, 0);
    BWPlayerInfo::instance()->achievementShipsDestroyed(7);
    engine::Director::instance().setBeforePurgeHook(releaseSharedObjects);
    engine::Director::instance().end();
    // A fresh run reads the counter back.
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger(BWPlayerInfo::kShipsDestroyedKey), 7);
    BWPlayerInfo::loadProfile();
    EXPECT_EQ(BWPlayerInfo::instance()->achievementShipsDestroyed(), 7);
}
