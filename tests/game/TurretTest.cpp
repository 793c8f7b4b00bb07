/*
 * Follows turrets from creation to removal: choosing targets, aiming, volleys, layout, upgrades,
 * moves and pauses. TurretField takes the place of the battle, with a physics world, a projectile
 * manager and a scheduled step that makes turrets with a target attack. The usual path is place(),
 * show() and untilReady(), after which a test either hands the turret an enemy and lets that step
 * run, or calls rotateAndFire() itself. Since turrets work over time, many expectations are frame
 * counts at 60 frames a second. The last fixture repeats the main flows in a running survival
 * level.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "effects/BWParticleSparks.h"
#include "enemies/BWEnemy.h"
#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "gui/BWLevelGui.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"
#include "support/TempFolder.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretBattery.h"
#include "turrets/BWTurretCannon.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWProgressBar.h"

#include <box2d/box2d.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

// Picture sizes the tests lay turrets out with.
constexpr float kPlatformW = 66, kPlatformH = 24;
// Turret pictures are strips of three frames. The widths here are those of one frame, so frame n
// starts at n times the width and the faked head picture is 90 wide.
constexpr float kHeadFrameW = 30, kHeadH = 36;
constexpr float kCannonFrameW = 8, kCannonH = 30;
constexpr int kFramesPerSecond = 60;

// A field with a physics world, a turret list and a projectile manager, and
// the battle loop's attack step; no base, no HUD, no waves.
class TurretField : public game_test::FieldLevel<TurretField> {
public:
    void prepare() {
        // The world is made first because the projectile manager is given it in setup() below.
        m_world = new b2World(b2Vec2(0, 0));
        if (!m_turrets) {
            m_turrets = engine::RefArray<BWTurret>::create();
            // A freshly created object would go with the autorelease pool; retain() keeps the list
            // for the life of the field. A list that already exists is left as it is.
            m_turrets->retain();
        }
        engine::Node* shots = engine::Node::create();
        addChild(shots);
        m_projectilesManager = BWProjectilesManager::create(*this);
        m_projectilesManager->retain();
        m_projectilesManager->setup(shots, m_world);
        schedule("attack", [this](float) {
            // Works on a snapshot, so the turret list may change while an attack is carried out.
            for (auto& turret : m_turrets->snapshot()) {
                // Turrets without a target are left alone. Tests rely on this when they call
                // rotateAndFire() themselves: the field adds no calls of its own.
                if (turret->target()) {
                    turret->attackTarget();
                }
            }
        });
    }
    b2World* physics() const { return m_world; }
};

// Puts single turrets on a TurretField. Tests that loop over cases take each turret out of both
// the scene and the turret list before raising the next.
class TurretTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-turret");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        engine::AudioEngine::instance().clearRequests();
        game_test::fakePicture("gui/m_upgrade.png", 20, 16);
        game_test::fakePicture("gui/progress_bars.png", 8, 12);
        game_test::fakePicture("rect.png", 3, 3);
        game_test::fakePicture("pixel.png", 1, 1);
        game_test::fakePicture("turrets/platform_1.png", kPlatformW, kPlatformH);
        for (const auto& kind : BWTurretsDB::instance()->records()) {
            for (const auto& [turretLevel, info] : kind.second) {
                game_test::fakePicture(info.m_headSprite, 3 * kHeadFrameW, kHeadH);
                // Records without a cannon picture are skipped; their cannons are expected to have
                // no texture.
                if (!info.m_cannonSprite.empty()) {
                    game_test::fakePicture(info.m_cannonSprite, 3 * kCannonFrameW, kCannonH);
                }
            }
        }
        game_test::fakePicture("enemies/ship_1.png", 120, 90);
        game_test::fakePicture("ship_flame.png", 24, 36);
        game_test::fakePicture("engine_bubbles.png", 24, 48);
        // Effects are off for the whole fixture, yet the upgrade sparks are still expected to
        // appear.
        BWAppSettings::instance()->setEffectsEnabled(false);
        engine::Scene* scene = runScene();
        level = TurretField::create();
        scene->addChild(level);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game_test::releaseGameSingletons();
        fs::remove_all(dataDir);
    }

    // A turret standing in the field's battle at `at`, not raised yet, with a range sensor.
    BWTurret* place(BWTurret::TurretTypes type, int turretLevel = 1, Vec2 at = {100, 50}) {
        // Links the turret to the field in three ways: as its battle, as a child node and as an
        // entry in the turret list, which the attack step reads. A test that discards a turret has
        // to undo the last two.
        BWTurret* turret = BWTurret::create(type, turretLevel);
        turret->setBattle(*level);
        turret->setPosition(at);
        level->addChild(turret);
        level->turretList().add(turret);
        b2BodyDef def;
        // Box2D counts in its own units, so the point position is converted with _p2m;
        // sensorPoints() turns it back with _m2p.
        def.position.Set(at.x * BWLevel::_p2m, at.y * BWLevel::_p2m);
        // The body is given no shape here. Tests stand in for its contacts by calling
        // addPotentialTarget().
        turret->setRangeSensor(level->physics()->CreateBody(&def));
        return turret;
    }
    // Runs frames until the turret stands ready; returns how many it took.
    int untilReady(BWTurret* turret, int limit = 400) {
        // The state is read after the frame, so a turret that is ready beforehand still yields 1.
        // Running into the limit yields -1, which callers catch by asking for more than 0 or for
        // an exact count.
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (turret->state() == BWTurret::Ready) {
                return frame;
            }
        }
        return -1;
    }
    // A raised turret whose battery points straight up and is not turning.
    BWTurret* ready(BWTurret::TurretTypes type, int turretLevel = 1, Vec2 at = {100, 50}) {
        BWTurret* turret = place(type, turretLevel, at);
        turret->show();
        EXPECT_GT(untilReady(turret), 0);
        // A turret that becomes ready without a target starts turning to its rest angle of 45
        // degrees. That turn is cancelled before the angle is set, or the next frames would move
        // the battery away from 0.
        turret->cancelRotateToStartAction();
        turret->battery()->setRotation(0);
        return turret;
    }
    BWEnemy* enemyAt(float x, float y) {
        BWEnemy* enemy = BWEnemy::create(BWEnemy::Assault1);
        enemy->setBattle(*level);
        enemy->setPosition(x, y);
        // The ship is both a child of the enemy layer and an entry in the enemy list. To make it
        // vanish, a test has to take it out of both.
        level->enemyLayer()->addChild(enemy);
        level->enemyList().add(enemy);
        return enemy;
    }
    static Vec2 sensorPoints(BWTurret* turret) {
        b2Vec2 p = turret->rangeSensor()->GetPosition();
        return {p.x * BWLevel::_m2p, p.y * BWLevel::_m2p};
    }

    fs::path dataDir;
    TurretField* level = nullptr;
};

// ---- targets ---------------------------------------------------------------------------------

TEST_F(TurretTest, SelectionTakesTheEnemyClosestToTheBaseAndTheEarlierOneOnATie) {
    // The enemies share one height, so x alone decides: of 300, 200 and 250 the second is chosen.
    // With 200 twice, the one that was added first wins. Enemies of earlier cases stay on the
    // field but do not count, as the new turret was not told about them.
    struct Case {
        std::vector<float> xs;  // in the order they entered the range
        int chosen;             // index, or -1 for none
    } cases[] = {
        {{300, 200, 250}, 1}, {{200, 200}, 0}, {{250, 200, 200}, 1}, {{180}, 0}, {{}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.xs));
        BWTurret* turret = place(BWTurret::Laser);
        std::vector<BWEnemy*> enemies;
        for (float x : c.xs) {
            enemies.push_back(enemyAt(x, 300));
            turret->addPotentialTarget(enemies.back());
        }
        turret->selectPotentialTarget();
        EXPECT_EQ(turret->target(), c.chosen < 0 ? nullptr : enemies[static_cast<std::size_t>(c.chosen)]);
    }
}

TEST_F(TurretTest, ANewEnemyInRangeDoesNotReplaceTheTargetUntilTheNextSelection) {
    BWTurret* turret = place(BWTurret::Laser);
    BWEnemy* first = enemyAt(300, 300);
    BWEnemy* other = enemyAt(400, 300);
    // As the contact handling does: add, and select only without a target.
    for (BWEnemy* enemy : {first, other}) {
        turret->addPotentialTarget(enemy);
        if (!turret->target()) {
            turret->selectPotentialTarget();
        }
    }
    BWEnemy* closer = enemyAt(150, 300);
    turret->addPotentialTarget(closer);
    // The newcomer at 150 is nearer than the target at 300, but being added must not change the
    // target by itself.
    EXPECT_EQ(turret->target(), first);
    // Any enemy leaving the range makes the turret choose again.
    turret->removePotentialTarget(other);
    // The enemy that left was not the target; choosing again is still enough to switch from 300 to
    // 150.
    turret->selectPotentialTarget();
    EXPECT_EQ(turret->target(), closer);
}

TEST_F(TurretTest, AnEnemyIsAPotentialTargetOnceAndNeverWhileDying) {
    BWTurret* turret = place(BWTurret::Laser);
    BWEnemy* enemy = enemyAt(300, 300);
    turret->addPotentialTarget(enemy);
    turret->addPotentialTarget(enemy);
    ASSERT_NE(turret->potentialTargets(), nullptr);
    // The second call with the same enemy must leave a single entry, or one removal would not take
    // the ship off the list.
    EXPECT_EQ(turret->potentialTargets()->count(), 1u);

    BWEnemy* dying = enemyAt(200, 300);
    dying->setDamage(1e6f, BWProjectile::Beam);
    // The ship object still exists, so its being destroyed is what has to keep it out. The
    // assertion makes sure that the damage was enough for the rest to prove anything.
    ASSERT_TRUE(dying->isDestroyed());
    turret->addPotentialTarget(dying);
    EXPECT_FALSE(turret->potentialTargets()->contains(dying));
}

TEST_F(TurretTest, AKilledTargetIsReplacedAndAGoneOneDoesNotDangle) {
    BWTurret* turret = ready(BWTurret::Laser);
    BWEnemy* near = enemyAt(150, 300);
    BWEnemy* far = enemyAt(300, 300);
    turret->addPotentialTarget(near);
    turret->addPotentialTarget(far);
    turret->selectPotentialTarget();
    ASSERT_EQ(turret->target(), near);
    near->setDamage(1e6f, BWProjectile::Beam);  // the level hands the turret over to the next one
    // No selection is called here: the kill alone has to drop the ship from the candidates and
    // pass the turret on to the one at 300.
    EXPECT_EQ(turret->target(), far);
    EXPECT_FALSE(turret->potentialTargets()->contains(near));

    // A target the turret never heard leave: once the ship is gone it reads as none.
    BWEnemy* ghost = enemyAt(120, 300);
    // Setting the target directly leaves the candidate list untouched, so no removal from that
    // list can clear it later.
    turret->setTarget(ghost);
    level->enemyList().remove(ghost);
    ghost->removeFromParent();
    frames(1);  // the last reference goes with the frame's autorelease pool
    // The turret must not keep the ship alive. With the list and the layer having let go of it,
    // the target has to read as null rather than point to freed memory.
    EXPECT_EQ(turret->target(), nullptr);
    // The attack must cope with having no target, and the two frames after it let the field's own
    // step run in the same condition.
    turret->attackTarget();
    frames(2);
}

TEST_F(TurretTest, WithoutATargetTheBatteryTurnsToRestAndATargetStopsTheTurn) {
    BWTurret* turret = ready(BWTurret::Laser);
    turret->setTarget(nullptr);  // from 0 to 45 degrees: half a second
    ASSERT_NE(turret->restTurnAction(), nullptr);
    frames(kFramesPerSecond / 4);
    // A quarter of a second in, the turn is about halfway to 45 degrees. The wide bounds merely
    // ask that it is under way.
    EXPECT_GT(turret->battery()->rotation(), 10);
    EXPECT_LT(turret->battery()->rotation(), 35);
    frames(kFramesPerSecond / 4);
    EXPECT_FLOAT_EQ(turret->battery()->rotation(), 45);

    turret->battery()->setRotation(-45);  // 90 degrees away: a full second
    turret->setTarget(nullptr);
    frames(kFramesPerSecond / 2);
    EXPECT_NEAR(turret->battery()->rotation(), 0, 5);
    // The reference keeps the action alive after the turret lets go of it, so its own target can
    // still be read below.
    RefPtr<engine::Action> restTurn = turret->restTurnAction();
    ASSERT_TRUE(restTurn);
    turret->addPotentialTarget(enemyAt(100, 600));
    turret->selectPotentialTarget();
    EXPECT_EQ(turret->restTurnAction(), nullptr);
    EXPECT_EQ(restTurn->target(), nullptr);  // stopped, not left to fight the aim
    // With no action left on the battery, aiming is the one thing that sets its angle.
    EXPECT_EQ(turret->battery()->numberOfRunningActions(), 0u);
}

// ---- aiming ----------------------------------------------------------------------------------

TEST_F(TurretTest, TheBatteryTurnsAtItsSpeedAndFiresOnTheFrameItIsAimed) {
    // One call turns the battery by at most 3.5 degrees at speed 1 and 7 at speed 2, and the last
    // step is cut short to land on the aim: from 0 to 10 it goes 3.5, 7, 10. The volley opens on
    // the very call that arrives, so an aim of 3.4 fires on the first.
    struct Case {
        float speed, start, aim;
        std::vector<float> rotations;  // after each frame's call
        int fireCall;                  // the call on which the volley starts
    } cases[] = {
        {1, 0, 10, {3.5f, 7, 10}, 3},    {1, 0, 0, {0}, 1},       {2, 0, 10, {7, 10}, 2},
        {1, 20, 10, {16.5f, 13, 10}, 3}, {1, 0, 3.4f, {3.4f}, 1}, {1, 0, -10, {-3.5f, -7, -10}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.start << " to " << c.aim);
        // The turret is raised at normal speed, and the speed under test is set just for the turn.
        level->setSpeed(1);
        BWTurret* turret = ready(BWTurret::Laser);
        level->setSpeed(c.speed);
        turret->battery()->setRotation(c.start);
        for (std::size_t call = 1; call <= c.rotations.size(); ++call) {
            // No frames run between the calls, so the angle changes through these calls alone.
            turret->rotateAndFire(c.aim);
            EXPECT_FLOAT_EQ(turret->battery()->rotation(), c.rotations[call - 1]) << "call " << call;
            EXPECT_EQ(turret->state(), static_cast<int>(call) >= c.fireCall ? BWTurret::Firing : BWTurret::Ready)
                << "call " << call;
        }
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// Battery angles run clockwise from straight up, while atan2 runs anticlockwise from the right,
// hence 90 - a. The lead takes 5 degrees off, which is a turn to the left. A target straight above
// gives 0 without lead. The one at (300, 80) is level with the pivot, so a is 0 and the aim is 85.
// One point right of vertical is enough to be led.
TEST_F(TurretTest, TheAimLeadsTowardsTheLeftOnlyForTargetsRightOfVertical) {
    const Vec2 at{100, 50};
    struct Case {
        Vec2 target;
        bool led;
    } cases[] = {
        {{200, 180}, true},  {{300, 80}, true},  {{101, 400}, true},
        {{100, 180}, false}, {{99, 180}, false}, {{0, 180}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << ", " << c.target.y);
        BWTurret* turret = ready(BWTurret::Laser, 1, at);
        // The battery turns about its own origin, found by adding up the positions of turret,
        // topping and battery: 50 + 16.8 + 13.2 = 80 for a raised turret.
        const float pivotY = at.y + turret->topping()->position().y + turret->battery()->position().y;
        double a = std::atan2(c.target.y - pivotY, c.target.x - at.x) * 180 / M_PI;
        const double aim = 90 - a - (c.led ? 5 : 0);
        BWEnemy* enemy = enemyAt(c.target.x, c.target.y);
        turret->setTarget(enemy);
        // One degree is less than the 3.5 a single call may turn, so one attack lands exactly on
        // the aim and shows it.
        turret->battery()->setRotation(static_cast<float>(aim + 1));  // within one frame's turn
        turret->attackTarget();
        EXPECT_NEAR(turret->battery()->rotation(), aim, 1e-3);
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

TEST_F(TurretTest, ARaisingTurretKeepsItsTargetButNeitherTurnsNorFiresUntilReady) {
    BWTurret* turret = place(BWTurret::Laser);
    BWEnemy* enemy = enemyAt(200, 400);
    turret->addPotentialTarget(enemy);
    turret->selectPotentialTarget();
    turret->show();
    int frame = 0;
    // The field's step asks for an attack on every one of these frames, since the target is set;
    // the turret itself has to hold back while it rises. The limit of 200 ends the loop if it does
    // not get ready.
    while (turret->state() != BWTurret::Ready && frame < 200) {
        EXPECT_EQ(turret->target(), enemy);
        EXPECT_FLOAT_EQ(turret->battery()->rotation(), 0) << "frame " << frame;
        EXPECT_EQ(turret->battery()->shotsFired(), 0);
        frames(1);
        ++frame;
    }
    ASSERT_EQ(turret->state(), BWTurret::Ready);
    EXPECT_EQ(turret->target(), enemy);
    // The aim for this enemy is about 12.4 degrees, four calls away from 0, so 30 frames leave
    // ample time to turn and open fire.
    frames(30);
    EXPECT_GT(turret->battery()->rotation(), 3);
    EXPECT_GT(turret->battery()->shotsFired(), 0);
}

TEST_F(TurretTest, AnUpgradingTurretKeepsItsTargetWhileItSinksButDoesNotFire) {
    BWTurret* turret = ready(BWTurret::Laser);
    BWEnemy* enemy = enemyAt(200, 400);
    turret->addPotentialTarget(enemy);
    turret->selectPotentialTarget();
    turret->startUpgrade();
    const int before = turret->battery()->shotsFired();
    // Fifty frames end short of the 54 the sinking takes. After that the battery is rebuilt and
    // the target dropped, so these checks would no longer hold.
    for (int frame = 0; frame < 50; ++frame) {
        frames(1);
        ASSERT_EQ(turret->state(), BWTurret::Upgrading);
        EXPECT_EQ(turret->target(), enemy);
        EXPECT_EQ(turret->battery()->shotsFired(), before);
    }
    EXPECT_NEAR(turret->battery()->rotation(), 90, 1e-3);  // laid flat, not aimed
}

// ---- volleys ----------------------------------------------------------------------------------

TEST_F(TurretTest, AVolleyFiresEachShotOnTimeAtEitherSpeedAndThenReloads) {
    // Frames are seconds times 60 divided by the speed, rounded up: a 0.75 s reload is 45 frames,
    // or 23 at double speed. Level 4 at speed 2 shows the exception. The first cannon fires on 1
    // and 9, the pause between the cannons stays at 12 frames, the second fires on 21 and 30, and
    // the halved reload of 30 frames ends on 60.
    struct Case {
        BWTurret::TurretTypes type;
        int level;
        float speed;
        std::vector<int> shotFrames;  // frames after the volley was opened
        int readyFrame;
    } cases[] = {
        // One shot, 0.75 s reload.
        {BWTurret::Laser, 1, 1, {1}, 45},
        {BWTurret::Laser, 1, 2, {1}, 23},
        // Three shots 0.2 s apart.
        {BWTurret::Laser, 2, 1, {1, 12, 24}, 69},
        {BWTurret::Laser, 2, 2, {1, 6, 12}, 35},
        // Two cannons of two shots 0.3 s apart, 0.2 s between the cannons at any speed, 1 s reload.
        {BWTurret::Laser, 4, 1, {1, 18, 30, 48}, 108},
        {BWTurret::Laser, 4, 2, {1, 9, 21, 30}, 60},
        // Torpedoes: two shots 0.5 s apart, 1 s reload.
        {BWTurret::Torpedo, 1, 1, {1, 30}, 90},
        {BWTurret::Torpedo, 1, 2, {1, 15}, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " level " << c.level << " speed " << c.speed);
        level->setSpeed(1);
        BWTurret* turret = ready(c.type, c.level);
        level->setSpeed(c.speed);
        turret->rotateAndFire(0);  // already aimed: the volley opens now
        ASSERT_EQ(turret->state(), BWTurret::Firing);
        std::vector<int> shots;
        int readyFrame = -1;
        for (int frame = 1; frame <= 200 && readyFrame < 0; ++frame) {
            // The battery keeps a running total, so the difference over one frame tells how many
            // shots left in it. Two shots in the same frame would enter that frame twice and fail
            // the comparison.
            const int before = turret->battery()->shotsFired();
            frames(1);
            for (int n = before; n < turret->battery()->shotsFired(); ++n) {
                shots.push_back(frame);
            }
            // Worked out after this frame's shots are added: on the frame of the last shot the
            // turret must already be reloading.
            const bool allFired = shots.size() == c.shotFrames.size();
            if (turret->state() == BWTurret::Ready) {
                readyFrame = frame;
            } else {
                EXPECT_EQ(turret->state(), allFired ? BWTurret::Reloading : BWTurret::Firing) << "frame " << frame;
            }
        }
        EXPECT_EQ(shots, c.shotFrames);
        EXPECT_EQ(readyFrame, c.readyFrame);
        // Standing ready and still aimed, the next volley opens on the next call.
        turret->rotateAndFire(0);
        EXPECT_EQ(turret->state(), BWTurret::Firing);
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// A level 2 laser fires on frames 1, 12 and 24 and reloads until 69. The 31 frames run here
// therefore see all three shots and end within the reload.
TEST_F(TurretTest, AVolleyGoesOnWhenTheTargetIsLost) {
    BWTurret* turret = ready(BWTurret::Laser, 2);
    turret->rotateAndFire(0);
    frames(1);
    turret->setTarget(nullptr);
    frames(30);
    EXPECT_EQ(turret->battery()->shotsFired(), 3);
    EXPECT_EQ(turret->state(), BWTurret::Reloading);
}

TEST_F(TurretTest, ShotsLeaveFromTheCannonsAndCarryTheTurretsKind) {
    struct Case {
        BWTurret::TurretTypes type;
        int level;
        std::vector<float> cannonXs;
    } cases[] = {
        {BWTurret::Laser, 4, {-10, 10}},
        {BWTurret::Plasma, 5, {-20, 20}},
        {BWTurret::Torpedo, 5, {-3}},
    };
    const Vec2 at{100, 50};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " level " << c.level);
        BWTurret* turret = ready(c.type, c.level, at);
        const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(c.type, c.level);
        const float pivotY = at.y + turret->topping()->position().y + turret->battery()->position().y;
        ASSERT_EQ(turret->battery()->m_cannons->count(), c.cannonXs.size());
        // Upright, then turned a quarter clockwise: the cannons' feet swing about the pivot.
        for (float rotation : {0.0f, 90.0f}) {
            turret->battery()->setRotation(rotation);
            for (std::size_t i = 0; i < c.cannonXs.size(); ++i) {
                Vec2 start = turret->battery()->m_cannons->at(i)->getProjStartPos();
                // A quarter turn clockwise takes a point x to the right of the pivot to x below
                // it: the cannon at 10 moves from (110, pivotY) to (100, pivotY - 10).
                Vec2 expected = rotation == 0 ? Vec2(at.x + c.cannonXs[i], pivotY) : Vec2(at.x, pivotY - c.cannonXs[i]);
                EXPECT_NEAR(start.x, expected.x, 1e-3) << "cannon " << i << " at " << rotation;
                EXPECT_NEAR(start.y, expected.y, 1e-3) << "cannon " << i << " at " << rotation;
            }
        }
        // The projectile is asked for directly, without a volley, so its values can be read before
        // it flies anywhere.
        RefPtr<BWProjectile> shot = turret->battery()->m_cannons->at(0)->createProjectile();
        ASSERT_TRUE(shot);
        // Turret kinds and projectile kinds are separate enums. For the kinds tested here both
        // have to keep the same numbers, which is why they are compared as integers.
        EXPECT_EQ(static_cast<int>(shot->type()), static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(shot->damage(), info.m_damage);
        EXPECT_FLOAT_EQ(shot->speed(), info.m_projectileSpeed);
        EXPECT_EQ(shot->isHoming(), c.type == BWTurret::Torpedo);
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// ---- how a turret is built -----------------------------------------------------------------

TEST_F(TurretTest, TheBatteryLaysOutTheRecordsCannonsUnderTheHead) {
    // The two flags are independent: a torpedo's cannon is visible but has no picture, while those
    // of Beam and Shock have one but stay hidden.
    struct Case {
        BWTurret::TurretTypes type;
        int level;
        std::vector<float> xs;
        bool visible, framed;  // framed: shows the first of three frames; else no picture at all
    } cases[] = {
        {BWTurret::Laser, 1, {0}, true, true},        {BWTurret::Laser, 5, {-15, 0, 15}, true, true},
        {BWTurret::Plasma, 4, {-15, 15}, true, true}, {BWTurret::Flak, 2, {0}, true, true},
        {BWTurret::Torpedo, 4, {0}, true, false},     {BWTurret::Torpedo, 5, {-3}, true, false},
        {BWTurret::Beam, 2, {0}, false, true},        {BWTurret::Shock, 3, {0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " level " << c.level);
        // No battle and no parent are set, so the layout has to come from the record and the
        // pictures alone.
        RefPtr<BWTurret> turret = BWTurret::create(c.type, c.level);
        ASSERT_TRUE(turret);
        EXPECT_EQ(turret->state(), BWTurret::Hidden);
        // A new turret starts out sunk by one platform height and one head height. Leaving the
        // field takes it down by two of each.
        EXPECT_EQ(turret->platform()->position(), Vec2(0, -kPlatformH));
        // The platform's higher order draws it over the topping, so the head rises from behind it.
        EXPECT_EQ(turret->platform()->zOrder(), 3);
        EXPECT_EQ(turret->topping()->zOrder(), 2);
        EXPECT_EQ(turret->topping()->position(), Vec2(0, -kHeadH));
        EXPECT_EQ(turret->head()->textureRect(), engine::Rect(0, 0, kHeadFrameW, kHeadH));
        EXPECT_FLOAT_EQ(turret->battery()->position().y, 0.55f * kPlatformH);
        EXPECT_FLOAT_EQ(turret->getWidth(), kPlatformW);
        // The head is drawn over the battery.
        ASSERT_EQ(turret->topping()->childrenCount(), 2u);
        EXPECT_EQ(turret->topping()->children()[1].get(), turret->head());
        const auto* cannons = turret->battery()->m_cannons;
        ASSERT_EQ(cannons->count(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            BWTurretCannon* cannon = cannons->at(i);
            EXPECT_FLOAT_EQ(cannon->position().x, c.xs[i]);
            EXPECT_EQ(cannon->anchorPoint(), Vec2(0.5f, 0));
            EXPECT_EQ(cannon->isVisible(), c.visible);
            EXPECT_EQ(cannon->texture() != nullptr, c.framed);
            // The frame is compared just for cannons that are visible and have a picture; for the
            // others the checks above are enough.
            if (c.framed && c.visible) {
                EXPECT_EQ(cannon->textureRect(), engine::Rect(0, 0, kCannonFrameW, kCannonH));
            }
        }
    }
}

// Calls the battery's own handler for a fired cannon, so the flash is seen without a volley. Four
// frames are 0.067 s, past the first picture's 0.05 s, so the strip's third frame shows, at 60 for
// the head and 16 for the cannon.
TEST_F(TurretTest, ShootingPlaysTheFlashOfTheHeadAndOfCannonsThatHaveOne) {
    struct Case {
        BWTurret::TurretTypes type;
        bool cannonFlash;
    } cases[] = {{BWTurret::Laser, true}, {BWTurret::Flak, true}, {BWTurret::Torpedo, false}, {BWTurret::Shock, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type);
        BWTurret* turret = ready(c.type);
        BWTurretCannon* cannon = turret->battery()->m_cannons->at(0);
        turret->battery()->cannon_OnFire(cannon);
        frames(4);  // 0.05 s a frame: the second firing frame
        EXPECT_EQ(turret->head()->textureRect(), engine::Rect(2 * kHeadFrameW, 0, kHeadFrameW, kHeadH));
        if (c.cannonFlash) {
            EXPECT_EQ(cannon->textureRect(), engine::Rect(2 * kCannonFrameW, 0, kCannonFrameW, kCannonH));
        } else {
            // A cannon without a flash must not even start an action.
            EXPECT_EQ(cannon->numberOfRunningActions(), 0u);
        }
        frames(10);  // back at rest
        EXPECT_EQ(turret->head()->textureRect(), engine::Rect(0, 0, kHeadFrameW, kHeadH));
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// ---- upgrades, moves and removal ------------------------------------------------------------

TEST_F(TurretTest, TheUpgradeIconShowsOnlyWhenAHigherLevelIsAllowedAndAffordable) {
    // The rows try one obstacle at a time. Level 2 of the laser costs 50, so 49 is too little. A
    // limit equal to the current level, or below it, rules an upgrade out whatever the gold. Laser
    // 5 and Beam 3 have a generous limit and plenty of gold but no level above them.
    struct Case {
        BWTurret::TurretTypes type;
        int level, maxLevel, gold;
        bool shown;
    } cases[] = {
        {BWTurret::Laser, 1, 5, 50, true},      {BWTurret::Laser, 1, 5, 49, false},
        {BWTurret::Laser, 2, 2, 1000, false},   {BWTurret::Laser, 2, 3, 100, true},
        {BWTurret::Laser, 5, 9, 100000, false}, {BWTurret::Beam, 3, 9, 100000, false},
        {BWTurret::Beam, 2, 3, 175, true},      {BWTurret::Shock, 1, 0, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.type << " level " << c.level << " up to " << c.maxLevel
                                        << " with " << c.gold);
        BWPlayerInfo::instance()->setMoney(c.gold);
        BWTurret* turret = place(c.type, c.level);
        turret->checkShowUpgradeAvailable(c.maxLevel);
        EXPECT_EQ(turret->upgradeIcon() != nullptr, c.shown);
        turret->checkShowUpgradeAvailable(c.maxLevel);  // asking again adds nothing
        // Platform and topping make two children, so the icon is the third, and a repeated call
        // must not bring a fourth.
        EXPECT_EQ(turret->childrenCount(), c.shown ? 3u : 2u);
        if (c.shown) {
            EXPECT_EQ(turret->upgradeIcon()->parent(), turret);
            // Over the platform's rim and the head, where it can be read.
            EXPECT_GT(turret->upgradeIcon()->zOrder(), turret->platform()->zOrder());
            EXPECT_GT(turret->upgradeIcon()->zOrder(), turret->topping()->zOrder());
            EXPECT_EQ(turret->upgradeIcon()->anchorPoint(), Vec2(1, 0.5f));
            // With the anchor in the middle of its right edge, the icon ends flush with the
            // platform's right edge, at x = 33.
            EXPECT_EQ(turret->upgradeIcon()->position(), Vec2(0.5f * kPlatformW, 16));
        }
        // Asking again without gold has to take the icon off the turret, not merely hide it, as
        // the child count shows.
        BWPlayerInfo::instance()->setMoney(0);
        turret->checkShowUpgradeAvailable(c.maxLevel);
        EXPECT_EQ(turret->upgradeIcon(), nullptr);
        EXPECT_EQ(turret->childrenCount(), 2u);
    }
}

TEST_F(TurretTest, SellingGivesBackHalfOfWhatTheTurretCost) {
    // The cost includes the upgrades on the way: a laser at level 3 took 40 + 50 + 100 = 190 and
    // gives back 95. An odd sum loses its half, as values are whole numbers.
    struct Case {
        BWTurret::TurretTypes type;
        int level, value;
    } cases[] = {
        {BWTurret::Laser, 1, 20},  {BWTurret::Plasma, 1, 27},   {BWTurret::Laser, 3, 95},
        {BWTurret::Laser, 5, 235}, {BWTurret::Torpedo, 2, 100}, {BWTurret::Shock, 3, 245},
    };
    for (const auto& c : cases) {
        RefPtr<BWTurret> turret = BWTurret::create(c.type, c.level);
        EXPECT_EQ(turret->sellValue(), c.value) << "kind " << c.type << " level " << c.level;
    }
}

TEST_F(TurretTest, AnUpgradeSinksRebuildsWaitsForItsBarAndRaisesAtEitherSpeed) {
    // Each phase starts on the frame where the one before ended: 54 frames down, 60 for the bar
    // and 54 up make 168. At double speed all three are halved, which gives 27, 57 and 84.
    struct Case {
        float speed;
        int rebuiltFrame, risingFrame, readyFrame;
    } cases[] = {
        // Sinking 0.4 + 0.5 s; ten tenths of a bar, rising on the eleventh; rising 0.5 + 0.4 s.
        {1, 54, 114, 168},
        {2, 27, 57, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        level->setSpeed(1);
        const Vec2 at{100, 50};
        BWTurret* turret = ready(BWTurret::Laser, 1, at);
        BWEnemy* enemy = enemyAt(200, 400);
        turret->addPotentialTarget(enemy);
        turret->selectPotentialTarget();
        // Enough gold for the icon to appear, so that finding it gone after the rebuild means
        // something.
        BWPlayerInfo::instance()->setMoney(10000);
        turret->checkShowUpgradeAvailable(5);
        ASSERT_NE(turret->upgradeIcon(), nullptr);
        level->setSpeed(c.speed);

        turret->startUpgrade();
        EXPECT_EQ(turret->state(), BWTurret::Upgrading);
        // The sensor goes up at once, before the sinking has begun. It moves by 100 Box2D units,
        // which _m2p turns into points for the comparison.
        EXPECT_NEAR(sensorPoints(turret).y, at.y + 100 * BWLevel::_m2p, 1e-2);
        int rebuilt = -1, rising = -1, readyAt = -1;
        for (int frame = 1; frame <= 300 && readyAt < 0; ++frame) {
            frames(1);
            // The level number changes in the same step that rebuilds the turret, so it marks that
            // frame. What belongs to the waiting phase must be there in that same frame.
            if (rebuilt < 0 && turret->level() == 2) {
                rebuilt = frame;
                EXPECT_EQ(turret->target(), nullptr);
                EXPECT_EQ(turret->upgradeIcon(), nullptr);
                ASSERT_NE(turret->upgradeBar(), nullptr);
                EXPECT_EQ(turret->upgradeBar()->value(), 0);
                EXPECT_EQ(turret->upgradeBar()->valueBarColor(), engine::Color3B(120, 191, 76));
                EXPECT_EQ(turret->upgradeBar()->position(), Vec2(-0.5f * kPlatformW, 0.08f * kPlatformW + kPlatformH));
                ASSERT_NE(turret->upgradeSparks(), nullptr);
                EXPECT_EQ(turret->upgradeSparks()->parent(), turret);
                // Bar and sparks stand over the sunk platform, where the player sees them.
                EXPECT_GT(turret->upgradeSparks()->zOrder(), turret->platform()->zOrder());
                EXPECT_GT(turret->upgradeBar()->zOrder(), turret->platform()->zOrder());
                // The second level's battery: three shots a volley.
                EXPECT_EQ(turret->battery()->m_cannons->at(0)->m_shotsPerVolley, 3);
            }
            // The bar is taken away when the turret starts to rise, so its absence marks the
            // frame. The sensor has to be back in place by then.
            if (rebuilt > 0 && rising < 0 && !turret->upgradeBar()) {
                rising = frame;
                EXPECT_NEAR(sensorPoints(turret).x, at.x, 1e-3);
                EXPECT_NEAR(sensorPoints(turret).y, at.y, 1e-3);
            }
            if (turret->state() == BWTurret::Ready) {
                readyAt = frame;
            } else {
                EXPECT_EQ(turret->state(), BWTurret::Upgrading) << "frame " << frame;
            }
        }
        EXPECT_EQ(rebuilt, c.rebuiltFrame);
        EXPECT_EQ(rising, c.risingFrame);
        EXPECT_EQ(readyAt, c.readyFrame);
        EXPECT_EQ(turret->upgradeSparks(), nullptr);
        EXPECT_FLOAT_EQ(turret->topping()->position().y, 0.7f * kPlatformH);
        EXPECT_FLOAT_EQ(turret->platform()->position().y, 0);
        // Raised with the old enemy still about (the sensor would report it again).
        EXPECT_EQ(turret->target(), enemy);
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// Moving takes up the new slot and drops the target at once, whereas an upgrade keeps its target
// while it sinks. The position follows when the turret is down, on frame 54, and the rise takes
// another 54.
TEST_F(TurretTest, AMovedTurretSinksAndRisesOnItsNewSlotWithItsSensor) {
    BWTurret* turret = ready(BWTurret::Laser);
    // The slot is not added to the field, so this reference is what keeps it alive during the
    // move.
    RefPtr<BWTurretSlot> destination = BWTurretSlot::create(*level);
    destination->setPosition(300, 50);
    BWEnemy* enemy = enemyAt(200, 400);
    turret->addPotentialTarget(enemy);
    turret->selectPotentialTarget();
    turret->moveTo(destination);
    EXPECT_EQ(turret->state(), BWTurret::Moving);
    EXPECT_EQ(turret->target(), nullptr);
    EXPECT_EQ(turret->slot(), destination.get());
    frames(53);
    EXPECT_EQ(turret->position(), Vec2(100, 50));
    // Laid flat while it sinks: losing the target does not turn it to rest.
    EXPECT_FLOAT_EQ(turret->battery()->rotation(), 90);
    frames(1);
    EXPECT_EQ(turret->position(), Vec2(300, 50));
    // The sensor has to jump on the same frame as the turret, or it would go on watching the old
    // place.
    EXPECT_NEAR(sensorPoints(turret).x, 300, 1e-3);
    EXPECT_EQ(untilReady(turret), 54);
    // Standing again, it chooses among the enemies its sensor still reports.
    EXPECT_EQ(turret->target(), enemy);
}

// remove() just starts the sinking; the level hears of it on frame 54, when the turret is fully
// down. Asking any sooner would make it vanish in sight of the player.
TEST_F(TurretTest, ARemovedTurretSinksAndThenAsksTheLevelToTakeItAway) {
    BWTurret* turret = ready(BWTurret::Plasma);
    turret->remove();
    EXPECT_EQ(turret->state(), BWTurret::Removing);
    frames(53);
    EXPECT_EQ(level->turretToRemove(), nullptr);
    frames(1);
    EXPECT_EQ(level->turretToRemove(), turret);
    EXPECT_FLOAT_EQ(turret->platform()->position().y, -2 * kPlatformH);
    EXPECT_FLOAT_EQ(turret->topping()->position().y, -2 * kHeadH);
    // This field merely notes the request without carrying it out, so the test clears the note
    // itself.
    level->forgetTurretToRemove();
}

TEST_F(TurretTest, APausedTurretHoldsItsAnimationsAndItsUpgrade) {
    BWTurret* turret = place(BWTurret::Laser);
    turret->show();
    // Ten of the 54 frames of the rise are used before the pause. The remaining 44 must be all it
    // takes afterwards, so the 100 paused frames count for nothing.
    frames(10);
    turret->pause();
    const Vec2 platform = turret->platform()->position();
    frames(100);
    EXPECT_EQ(turret->platform()->position(), platform);
    EXPECT_EQ(turret->state(), BWTurret::Hidden);
    turret->resume();
    EXPECT_EQ(untilReady(turret), 44);

    turret->startUpgrade();
    // Sinking takes 54 frames, so after 60 the bar has just begun. The 100 paused frames would be
    // more than enough to fill it.
    frames(60);
    ASSERT_NE(turret->upgradeBar(), nullptr);
    turret->pause();
    const float value = turret->upgradeBar()->value();
    frames(100);
    EXPECT_FLOAT_EQ(turret->upgradeBar()->value(), value);
    turret->resume();
    EXPECT_GT(untilReady(turret), 0);
    EXPECT_EQ(turret->level(), 2);
}

// The sparks are a child of the turret and shrink with it, so their own scale has to make up for
// the 0.4. On a screen 960 wide they should appear at 2, which takes a scale of 5 of their own.
TEST_F(TurretTest, UpgradeSparksGrowWithTheScreenWhateverTheTurretsScale) {
    BWTurret* turret = ready(BWTurret::Laser);
    turret->setScale(0.4f);
    turret->startUpgrade();
    // The sparks come with the rebuild after 54 frames; the limit of 120 keeps the loop finite if
    // they do not appear.
    for (int i = 0; i < 120 && !turret->upgradeSparks(); ++i) {
        frames(1);
    }
    ASSERT_NE(turret->upgradeSparks(), nullptr);
    // Sizes and throws as on a 480-point screen, like every effect of the game.
    const float onScreen = turret->upgradeSparks()->scaleX() * turret->scaleX();
    EXPECT_NEAR(onScreen, BWAppSettings::visibleSize().width / 480, 1e-4);
}

TEST_F(TurretTest, APausedTurretFiresNothingUntilResumed) {
    // Aimed already, or still to turn while the field asks it to attack.
    for (float aimOff : {0.0f, 30.0f}) {
        SCOPED_TRACE(aimOff);
        BWTurret* turret = ready(BWTurret::Laser);
        turret->battery()->setRotation(aimOff);
        // Straight above the turret: aimed at rotation 0, no lead.
        BWEnemy* enemy = enemyAt(100, 400);
        // Paused before it gets a target, so the field's step asks a paused turret to attack from
        // the first frame on.
        turret->pause();
        turret->addPotentialTarget(enemy);
        turret->selectPotentialTarget();
        frames(60);
        EXPECT_EQ(turret->battery()->shotsFired(), 0);
        turret->resume();
        // From 30 degrees off, the battery needs nine calls of at most 3.5 degrees, so 30 frames
        // are enough to aim and shoot in both cases.
        frames(30);
        EXPECT_GT(turret->battery()->shotsFired(), 0);
        turret->removeFromParent();
        level->turretList().remove(turret);
    }
}

// ---- on a real field --------------------------------------------------------------------------

class TurretOnFieldTest : public LevelTestBase {
protected:
    // Survival opens no window and shows no banner: the battle runs at once.
    BWLevel* startSurvival() {
        engine::Director::instance().runWithScene(BWLevel::freeModeScene());
        frames(1);
        return BWLevel::current();
    }
    // Null both when there is no such slot and when the slot is empty.
    static BWTurret* onSlot(BWLevel* level, int slot) {
        BWTurretSlot* place = level->gui()->getSlot(slot);
        return place ? place->turret() : nullptr;
    }
};

TEST_F(TurretOnFieldTest, APlacedTurretRisesFindsAnEnemyInRangeAndShootsIt) {
    BWLevel* level = startSurvival();
    ASSERT_NE(level, nullptr);
    level->addTurretToSlot(BWTurret::Laser, 2, 1);
    BWTurret* turret = onSlot(level, 2);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->slot()->state(), BWTurretSlot::Occupied);
    // Sixty frames cover the 54 of the rise. By then the level must have given the turret its
    // sensor, as no test code does so here.
    frames(60);
    ASSERT_EQ(turret->state(), BWTurret::Ready);
    ASSERT_NE(turret->rangeSensor(), nullptr);

    BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, turret->position().x + 100, 0.6f * 720);
    ASSERT_NE(enemy, nullptr);
    const float health = enemy->health();
    bool targeted = false;
    // Runs until the enemy is hurt or destroyed, for ten seconds at most. Having been the target
    // is remembered along the way, since the turret may let go of the ship on the frame it is
    // destroyed.
    for (int frame = 0; frame < 600 && !enemy->isDestroyed() && enemy->health() == health; ++frame) {
        frames(1);
        targeted = targeted || turret->target() == enemy;
    }
    EXPECT_TRUE(targeted);
    EXPECT_GT(turret->battery()->shotsFired(), 0);
    EXPECT_TRUE(enemy->isDestroyed() || enemy->health() < health);
}

TEST_F(TurretOnFieldTest, UpgradingThroughTheLevelLiftsTheSensorAndPutsItBack) {
    BWLevel* level = startSurvival();
    level->addTurretToSlot(BWTurret::Plasma, 1, 1);
    BWTurret* turret = onSlot(level, 1);
    frames(60);
    ASSERT_NE(turret->rangeSensor(), nullptr);
    // The position is copied, so it still holds the starting point after the body has moved. Both
    // sides are in Box2D units and need no conversion.
    const b2Vec2 home = turret->rangeSensor()->GetPosition();
    level->upgradeTurret(turret);
    EXPECT_NEAR(turret->rangeSensor()->GetPosition().y, home.y + 100, 1e-3);
    // An upgrade takes 168 frames at normal speed, so 200 see it through to the end.
    frames(200);
    EXPECT_EQ(turret->state(), BWTurret::Ready);
    EXPECT_EQ(turret->level(), 2);
    EXPECT_NEAR(turret->rangeSensor()->GetPosition().x, home.x, 1e-4);
    EXPECT_NEAR(turret->rangeSensor()->GetPosition().y, home.y, 1e-4);
}

TEST_F(TurretOnFieldTest, ARemovedTurretLeavesTheFieldAndItsSlotOpensAgain) {
    BWLevel* level = startSurvival();
    // Turrets on the far slots take every placement but one.
    for (int other = 4; other > 0 && level->freeSlots() > 1; --other) {
        level->addTurretToSlot(BWTurret::Laser, other, 1);
    }
    ASSERT_EQ(level->freeSlots(), 1);
    level->addTurretToSlot(BWTurret::Laser, 0, 1);
    BWTurretSlot* slot = level->gui()->getSlot(0);
    // The reference keeps the turret alive after the level drops it, so its parent and its place
    // in the list can still be checked.
    RefPtr<BWTurret> turret = slot->turret();
    ASSERT_TRUE(turret);
    EXPECT_EQ(level->freeSlots(), 0);
    frames(60);
    turret->remove();
    frames(60);
    EXPECT_FALSE(level->turrets()->contains(turret.get()));
    EXPECT_EQ(turret->parent(), nullptr);
    EXPECT_EQ(slot->turret(), nullptr);
    // An emptied slot opens if a placement is free and stays closed if none is. Open here shows
    // that the removal also gave the placement back.
    EXPECT_EQ(slot->state(), BWTurretSlot::Open);
    EXPECT_EQ(level->freeSlots(), 1);
}

}  // namespace
