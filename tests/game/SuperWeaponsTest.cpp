// The super weapons on a running level: the meteor strike and its real-time
// delays, the mines and their limit, the base repair and its stock, the
// kills they count, and a repaired base that can fall (and lose) again.
#include "LevelFixture.h"
#include "battle/BWBase.h"
#include "battle/BWWaveManager.h"
#include "effects/BWBaseDamageExplosion.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelLoseWindow.h"
#include "projectiles/BWProjectile.h"
#include "projectiles/BWProjectilesManager.h"

#include <nlohmann/json.hpp>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps the events the facade forwards.
class EventHost : public game_test::QuietHost {
public:
    std::vector<std::string> events;
    int count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    void logEvent(const std::string& name) override { events.push_back(name); }
};

// Runs levels with a host that records events. The host lives as long as the fixture, so its
// counts add up over all levels started within one test.
class SuperWeaponsTest : public LevelTestBase {
protected:
    void SetUp() override {
        LevelTestBase::SetUp();
        // The facade is given a pointer to a member of this fixture, which is valid only while the
        // test lasts. It is installed after the base class has set up and before a level can log
        // anything.
        services::install_host(&host);
    }
    BWLevel* start(int pack = 0, int level = 2) {
        engine::Director& director = engine::Director::instance();
        engine::Scene* scene = BWLevel::scene(pack, level);
        // The first level of a test has no scene to replace and is run directly; later ones
        // replace the running scene. This lets a test call start in a loop and get a fresh level
        // each time.
        director.runningScene() ? director.replaceScene(scene) : director.runWithScene(scene);
        // The new scene takes over on the next frame, so BWLevel::current() is asked for only
        // after it.
        frames(1);
        // The battle runs once the level's opening notice is closed.
        if (BWWindow* opening = BWLevel::current()->gui()->currentWindow()) {
            BWLevel::current()->gui()->closeWindow(opening, true);
        }
        return BWLevel::current();
    }
    // Returns plain pointers to children owned by the layer. They are good only until the
    // projectile leaves the field, so tests collect them again after running frames in which
    // something may explode.
    static std::vector<BWProjectile*> projectiles(BWLevel* level, BWProjectile::Type kind) {
        std::vector<BWProjectile*> found;
        for (const auto& child : level->projectilesManager()->layer()->children()) {
            auto* projectile = dynamic_cast<BWProjectile*>(child.get());
            if (projectile && projectile->type() == kind) {
                found.push_back(projectile);
            }
        }
        return found;
    }
    static std::vector<BWBaseDamageExplosion*> explosions(BWLevel* level) {
        std::vector<BWBaseDamageExplosion*> found;
        for (const auto& child : level->projectilesManager()->layer()->children()) {
            if (auto* explosion = dynamic_cast<BWBaseDamageExplosion*>(child.get())) {
                found.push_back(explosion);
            }
        }
        return found;
    }
    int soundsPlayed(const std::string& name) const {
        const auto& requests = engine::AudioEngine::instance().requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const std::string& r) {
            // The first test is for the prefix "play ", since rfind with position 0 can match only
            // at the start; the name may then stand anywhere in the request. Requests pile up
            // until they are cleared, so exact counts need clearRequests first.
            return r.rfind("play ", 0) == 0 && r.find(name) != std::string::npos;
        }));
    }
    // Counts the bombs on the field frame by frame while a strike comes down.
    std::vector<std::size_t> bombsPerFrame(BWLevel* level, int count) {
        std::vector<std::size_t> seen;
        for (int i = 0; i < count; ++i) {
            frames(1);
            seen.push_back(projectiles(level, BWProjectile::Meteor).size());
        }
        return seen;
    }

    EventHost host;
};

constexpr int kStrikeFrames = 110;  // 1.8 s of delays at 60 frames a second, and a frame to spare

TEST_F(SuperWeaponsTest, AMeteorStrikeDropsTwentyBombsOnDelaysTheGameSpeedDoesNotHurry) {
    std::vector<std::size_t> atSpeed[2];
    const float speeds[] = {1.0f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        BWLevel* level = start();
        level->setSpeed(speeds[i]);
        level->launchMeteors();
        EXPECT_EQ(projectiles(level, BWProjectile::Meteor).size(), 0u) << "every bomb waits for its delay";
        atSpeed[i] = bombsPerFrame(level, kStrikeFrames);
        // All 20 are still on the field in the last frame counted, so none has landed and vanished
        // before the count is complete.
        EXPECT_EQ(atSpeed[i].back(), 20u);
    }
    // Compares the number of bombs frame by frame, not just the total: at double speed each bomb
    // must still appear in the same frame as at normal speed.
    EXPECT_EQ(atSpeed[0], atSpeed[1]);
    EXPECT_EQ(host.count("meteors_used"), 2);
}

TEST_F(SuperWeaponsTest, APauseHoldsTheBombsStillToCome) {
    BWLevel* level = start();
    level->launchMeteors();
    frames(30);
    const std::size_t before = projectiles(level, BWProjectile::Meteor).size();
    EXPECT_LT(before, 20u);
    level->pause();
    // 300 frames are five seconds, far longer than the 1.8 seconds of delays, so bombs that
    // ignored the pause would certainly have shown up.
    frames(300);
    EXPECT_EQ(projectiles(level, BWProjectile::Meteor).size(), before);
    level->resume();
    // The 30 frames before the pause count towards the delays. The remaining 80 are enough only if
    // the delays go on from where they stopped; starting them again would leave bombs missing.
    frames(kStrikeFrames - 30);
    EXPECT_EQ(projectiles(level, BWProjectile::Meteor).size(), 20u);
}

TEST_F(SuperWeaponsTest, BombsFallFromJustAboveTheTopOverTheLeftOfTheFieldSinkingRightwards) {
    BWLevel* level = start();
    // Fifty bombs, so that the ranges below are checked on many start positions and directions
    // rather than on one.
    for (int i = 0; i < 50; ++i) {
        level->projectilesManager()->addMeteor();
    }
    const engine::Size v = BWAppSettings::visibleSize();
    for (BWProjectile* bomb : projectiles(level, BWProjectile::Meteor)) {
        EXPECT_GE(bomb->position().x, 0);
        EXPECT_LT(bomb->position().x, 0.8f * v.width);
        EXPECT_GE(bomb->position().y, 1.0f * v.height - 0.5f);
        EXPECT_LE(bomb->position().y, 1.18f * v.height + 0.5f);
        EXPECT_FLOAT_EQ(bomb->scaleX(), level->fieldScale());
        const b2Vec2 velocity = bomb->body()->GetLinearVelocity();
        EXPECT_GT(velocity.x, 0);
        EXPECT_LT(velocity.y, 0);
        // The tangent of 50 degrees is about 1.19, so a bomb moving 10 to the right must sink by
        // at least 11.9.
        EXPECT_GE(-velocity.y, velocity.x * 1.19f) << "at least 50 degrees below the horizontal";
    }
}

TEST_F(SuperWeaponsTest, KillsByBombsAndMinesCountForTheirAchievementsWithSquaredScaleBlasts) {
    BWLevel* level = start();
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    const float scale = level->fieldScale();

    level->projectilesManager()->addMeteor();
    BWProjectile* bomb = projectiles(level, BWProjectile::Meteor).front();
    // The ship is placed right on the bomb, so they touch within the next two frames and no aiming
    // or waiting is needed.
    BWEnemy* first = level->addEnemy(BWEnemy::Assault1, bomb->position().x, bomb->position().y);
    frames(2);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(profile->achievementShipsDestroyedByMeteor(), 1);
    EXPECT_EQ(profile->achievementShipsDestroyedByMines(), 0);
    ASSERT_EQ(explosions(level).size(), 1u);
    // The blast is drawn at the field scale squared: at a field scale of 0.5 it would be 0.25.
    EXPECT_FLOAT_EQ(explosions(level).front()->scaleX(), scale * scale);

    ASSERT_TRUE(level->projectilesManager()->addMines());
    BWProjectile* mine = projectiles(level, BWProjectile::Mine).front();
    BWEnemy* second = level->addEnemy(BWEnemy::Assault1, mine->position().x, mine->position().y);
    // The damage is dealt as laser damage and leaves the ship alive, so the kill itself falls to
    // the mine and is the one counted for it.
    second->setDamage(2, BWProjectile::Laser);  // one mine is enough now
    frames(2);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(profile->achievementShipsDestroyedByMines(), 1);
    EXPECT_EQ(profile->achievementShipsDestroyedByMeteor(), 1);
    // Each kill also counts in the overall total, which is why it is 2 while the meteor and mine
    // counters stand at 1 each.
    EXPECT_EQ(profile->achievementShipsDestroyed(), 2);
    for (BWBaseDamageExplosion* explosion : explosions(level)) {
        EXPECT_FLOAT_EQ(explosion->scaleX(), scale * scale);
    }
    // The count follows the mines really left on the field.
    EXPECT_LT(level->projectilesManager()->minesOnField(), 20);
    EXPECT_EQ(level->projectilesManager()->minesOnField(),
              static_cast<int>(projectiles(level, BWProjectile::Mine).size()));
}

TEST_F(SuperWeaponsTest, MinesAreLaidInTheMiddleOfTheBandAtHalfSizeAndGrowInWhileFadingIn) {
    BWLevel* level = start();
    ASSERT_TRUE(level->projectilesManager()->addMines());
    EXPECT_EQ(host.count("mines_used"), 1);
    std::vector<BWProjectile*> mines = projectiles(level, BWProjectile::Mine);
    ASSERT_EQ(mines.size(), 20u);
    const engine::Size v = BWAppSettings::visibleSize();
    // The height open to enemies. Mines keep to its middle three fifths: in a band from 0 to 100
    // they would lie between 20 and 80.
    const float band = level->maxEnemyY() - level->minEnemyY();
    std::vector<float> fixtureWidths;
    for (BWProjectile* mine : mines) {
        EXPECT_GE(mine->position().x, BWBase::m_firstTurretOffset);
        EXPECT_LT(mine->position().x, BWBase::m_firstTurretOffset + 0.5f * v.width);
        EXPECT_GE(mine->position().y, level->minEnemyY() + 0.2f * band - 0.01f);
        EXPECT_LT(mine->position().y, level->minEnemyY() + 0.8f * band);
        EXPECT_FLOAT_EQ(mine->scaleX(), 0.5f * level->fieldScale());
        EXPECT_EQ(mine->opacity(), 0);
        b2AABB box = mine->body()->GetFixtureList()->GetAABB(0);
        // The width of the physics body is noted while the picture is still at half size, to
        // compare with it after the picture has grown. Growing must change only what is drawn, not
        // the area that sets a mine off.
        fixtureWidths.push_back(box.upperBound.x - box.lowerBound.x);
    }
    frames(60);  // the slowest grows in 0.95 s
    for (std::size_t i = 0; i < mines.size(); ++i) {
        EXPECT_FLOAT_EQ(mines[i]->scaleX(), level->fieldScale());
        EXPECT_EQ(mines[i]->opacity(), 255);
        b2AABB box = mines[i]->body()->GetFixtureList()->GetAABB(0);
        EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, fixtureWidths[i]) << "the body keeps its laid size";
        EXPECT_FALSE(mines[i]->body()->GetLinearVelocity().LengthSquared() > 0) << "a mine stays where it is laid";
    }
}

TEST_F(SuperWeaponsTest, MinesAreLaidPastFiveHundredOnlyFromBelowIt) {
    BWLevel* level = start();
    BWProjectilesManager* manager = level->projectilesManager();
    // 25 uses of 20 mines reach 500 exactly, each one starting from a count below the limit.
    for (int use = 0; use < 25; ++use) {
        ASSERT_TRUE(manager->addMines());
    }
    EXPECT_EQ(manager->minesOnField(), 500);
    EXPECT_FALSE(manager->addMines());
    EXPECT_EQ(manager->minesOnField(), 500);

    // A tough ship clear of the field of mines sets off exactly ten of them.
    const engine::Size v = BWAppSettings::visibleSize();
    // A ship this strong outlives ten mines. That matters for the exact count: if it died earlier,
    // some of the mines moved onto it would stay on the field.
    BWEnemy* ship =
        level->addEnemy(BWEnemy::Assault12, 0.92f * v.width, 0.5f * (level->minEnemyY() + level->maxEnemyY()));
    std::vector<BWProjectile*> mines = projectiles(level, BWProjectile::Mine);
    for (int i = 0; i < 10; ++i) {
        // Moves the bodies of the mines onto the ship, so just these ten touch it in the next
        // step.
        mines[static_cast<std::size_t>(i)]->body()->SetTransform(ship->body()->GetPosition(), 0);
    }
    frames(2);
    ASSERT_FALSE(ship->isDestroyed());
    EXPECT_EQ(manager->minesOnField(), 490);
    EXPECT_EQ(projectiles(level, BWProjectile::Mine).size(), 490u);

    EXPECT_TRUE(manager->addMines());
    // The limit is checked before laying and not against the result: 490 is below 500, so a full
    // 20 are added and the count reaches 510. From 510 the next use is refused.
    EXPECT_EQ(manager->minesOnField(), 510);
    EXPECT_FALSE(manager->addMines());
    EXPECT_EQ(manager->minesOnField(), 510);
    EXPECT_EQ(projectiles(level, BWProjectile::Mine).size(), 510u);
    // 25 uses at the start and one after the blasts make 26; the two refused ones add nothing.
    EXPECT_EQ(host.count("mines_used"), 26) << "a refused use is not logged";
}

TEST_F(SuperWeaponsTest, ARepairNeedsAStockAndADamagedBase) {
    // The base has 50 health, so a damage of 10 leaves 40. A repair always restores the full 50
    // and costs one from the stock, even when only 0.5 is missing.
    struct Case {
        int stock;
        float damage;
        bool used;
        int stockAfter;
        float healthAfter;
    } cases[] = {
        {2, 0, false, 2, 50},   // a whole base: nothing happens and the repair is kept
        {0, 10, false, 0, 40},  // an empty stock
        {2, 10, true, 1, 50},
        {1, 0.5f, true, 0, 50},
    };
    int logged = 0;
    for (const Case& c : cases) {
        BWLevel* level = start();
        BWPlayerInfo::instance()->healths(c.stock);
        if (c.damage > 0) {
            level->base()->setDamage(c.damage);
        }
        EXPECT_EQ(level->useHealth(), c.used);
        EXPECT_EQ(BWPlayerInfo::instance()->healths(), c.stockAfter);
        EXPECT_FLOAT_EQ(level->base()->m_hp, c.healthAfter);
        // The HUD shows a share from 0 to 1, so 40 of 50 must appear as 0.8.
        EXPECT_FLOAT_EQ(level->gui()->baseHpShown(), c.healthAfter / 50);
        logged += c.used ? 1 : 0;
        // The host keeps its events from case to case, so the expected number is a running total
        // of the repairs used so far.
        EXPECT_EQ(host.count("health_used"), logged);
    }
}

TEST_F(SuperWeaponsTest, ARepairedBaseThatFallsAgainLosesAgainOncePerDestruction) {
    BWLevel* level = start();
    BWPlayerInfo::instance()->healths(1);
    // Clears the sounds requested while the level was starting, so the counts below belong to the
    // defeats alone.
    engine::AudioEngine::instance().clearRequests();

    // 60 is more than the 50 health of the base, so this one hit brings it down.
    level->base()->setDamage(60);
    level->base()->setDamage(5);  // hits on a fallen base are no new defeat
    EXPECT_TRUE(level->isLost());
    EXPECT_EQ(level->defeats(), 1);
    EXPECT_EQ(soundsPlayed("level_failed"), 1);
    EXPECT_EQ(host.count("level_0_2_lost"), 1);

    // A repair works on a fallen base too: it takes back the defeat and makes the base able to
    // fall again, while the number of defeats stays at 1.
    ASSERT_TRUE(level->useHealth());
    EXPECT_FALSE(level->isLost());
    EXPECT_FLOAT_EQ(level->base()->m_hp, 50);

    // After the repair the base goes from 50 to 20 and still stands; the second hit of 30 fells
    // it, and the third must not count as another defeat.
    level->base()->setDamage(30);
    EXPECT_FALSE(level->isLost());
    level->base()->setDamage(30);
    level->base()->setDamage(30);
    EXPECT_TRUE(level->isLost());
    EXPECT_EQ(level->defeats(), 2);
    EXPECT_EQ(soundsPlayed("level_failed"), 2);
    EXPECT_EQ(host.count("level_0_2_lost"), 2);
    EXPECT_FALSE(level->useHealth()) << "the stock is spent";
    EXPECT_TRUE(level->isLost());
}

TEST_F(SuperWeaponsTest, ARepairAfterTheLastShipHasGoneWinsTheLevel) {
    BWLevel* level = start(0, 2);
    BWPlayerInfo::instance()->healths(1);
    const int waves = level->waveManager()->wavesTotal();
    // Every ship is shot down as it comes; the base falls once the last one is on its way out.
    bool lastOut = false;
    // The guard bounds the loop, so a level that never reaches its last wave fails the assertion
    // below instead of running forever.
    for (int guard = 0; guard < 40000 && !lastOut; ++guard) {
        // Calls the next wave as soon as its button shows, which saves waiting for the pause
        // between waves to run out.
        if (level->gui()->nextWaveButton()->isVisible()) {
            level->gui()->btnOnPress(level->gui()->nextWaveButton());
        }
        // Goes through a snapshot, because destroying a ship may change the live list while the
        // loop is still on it.
        for (auto& enemy : level->enemies()->snapshot()) {
            if (!enemy->isDestroyed()) {
                enemy->setDamage(1000, BWProjectile::Beam);
            }
        }
        frames(1);
        // True once the last wave has begun and no ship waits in its queue. Ships already
        // destroyed may still be on the field, so the level is not won yet and the base can still
        // fall first.
        lastOut = level->getWaveNum() == waves && level->waveManager()->nEnemiesInQueue() == 0;
    }
    ASSERT_TRUE(lastOut);
    level->base()->setDamage(1000);
    ASSERT_TRUE(level->isLost());
    // The defeat window holds the battle; its repair button stands the base up and lets it go on.
    auto* defeat = dynamic_cast<BWLevelLoseWindow*>(level->gui()->currentWindow());
    ASSERT_NE(defeat, nullptr);
    // Calls the button's handler directly, without a sender, which spends the one repair in stock.
    defeat->healthBtn_onPress(nullptr, engine::kControlEventTouchUpInside);
    EXPECT_FALSE(level->isLost());
    // Up to 600 frames, ten seconds, for the remaining ships to disappear. The win must come from
    // the field emptying after the repair, although the last ship had been sent out before the
    // defeat.
    for (int guard = 0; guard < 600 && !level->isWon(); ++guard) {
        for (auto& enemy : level->enemies()->snapshot()) {
            if (!enemy->isDestroyed()) {
                enemy->setDamage(1000, BWProjectile::Beam);
            }
        }
        frames(1);
    }
    EXPECT_TRUE(level->enemies()->empty());
    EXPECT_TRUE(level->isWon());
    EXPECT_EQ(host.count("level_0_2_won"), 1);
}

TEST_F(SuperWeaponsTest, TheDumpedStateShowsTheStocksAndTheMinesOnTheField) {
    BWLevel* level = start();
    BWPlayerInfo::instance()->meteors(3);
    BWPlayerInfo::instance()->mines(4);
    BWPlayerInfo::instance()->healths(5);
    // Laying mines through the manager does not spend the stock, so the state shows 4 mines in
    // stock beside 20 on the field. This keeps the two entries apart.
    level->projectilesManager()->addMines();
    const nlohmann::ordered_json state = level->describeState();
    EXPECT_EQ(state["meteors"], 3);
    EXPECT_EQ(state["mines"], 4);
    EXPECT_EQ(state["healths"], 5);
    EXPECT_EQ(state["mines_on_field"], 20);
    EXPECT_EQ(state["defeats"], 0);
    EXPECT_EQ(state["survival_running"], false);
    // The test sets no gold, so only the type is checked: a whole number, not a text or a
    // fraction.
    EXPECT_TRUE(state["gold"].is_number_integer()) << state;
}

}  // namespace
