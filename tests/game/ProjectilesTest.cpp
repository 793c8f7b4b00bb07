/*
 * Exercises turret shots from creation to removal, first as lone nodes in a scene, then on a
 * started level with a Box2D world. In the lone tests, passing frames drive the animation and the
 * fading. On the field a shot either gets its body at once from a helper or is queued with the
 * projectiles manager and launched during the next frame. A contact found in a world step applies
 * its effect and puts the shot on a removal list, which the manager's next update works off. A
 * test holds a shot by RefPtr to inspect it after removal and by WeakPtr to see it destroyed.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "core/BWCollisionRules.h"
#include "core/BWSensorBody.h"
#include "effects/BWBaseDamageExplosion.h"
#include "effects/BWParticleTorpedo.h"
#include "engine/Animation.h"
#include "engine/KeyValueStore.h"
#include "projectiles/BWProjectile.h"
#include "projectiles/BWProjectilesManager.h"
#include "support/TempFolder.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretBattery.h"
#include "turrets/BWTurretCannon.h"
#include "turrets/BWTurretsDB.h"

#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// ---- the shot on its own ----------------------------------------------------------------

class ProjectileTest : public EngineTest {
protected:
    // The pictures are registered before a shot exists, because creating one cuts its frames from
    // the picture's size. The store points at a fresh folder, so values saved by one test cannot
    // leak into another.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-projectile");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        game_test::fakePicture("shot.png", kW, kH);
        game_test::fakePicture("engine_bubbles.png", 24, 48);
        game_test::fakePicture("particleTexture.png", 16, 16);
        scene = runScene();
    }
    // The folder is deleted last, once the store that points into it has been destroyed. Dropping
    // the settings and store singletons makes the next test build its own.
    void TearDown() override {
        EngineTest::TearDown();
        BWAppSettings::ReleaseInstance();
        engine::KeyValueStore::destroyInstance();
        std::filesystem::remove_all(dataDir);
    }
    // The shot picture holds two frames side by side, so a frame is 20 wide and 64 high. The
    // beam's middle band then starts at y = 64 / 4 = 16 and is 32 high.
    static constexpr float kW = 40, kH = 64;
    engine::Scene* scene = nullptr;
    std::filesystem::path dataDir;
};

// Counts frames from creation at 60 a second: 1 + 8 = 9 frames make 0.15 s, past the first frame
// change, and 6 more make 0.25 s, when the first picture is back. The samples lie between changes,
// so a rounding error of one time step does not flip the result.
TEST_F(ProjectileTest, EachKindCutsItsTwoFramesAndLooksTheWayItFlies) {
    struct Case {
        BWProjectile::Type type;
        engine::Rect first, second;
        Vec2 anchor;
        float spriteRotation;
    };
    const Case cases[] = {
        {BWProjectile::Laser, {0, 0, kW / 2, kH}, {kW / 2, 0, kW / 2, kH}, {0.5f, 0.5f}, 0},
        {BWProjectile::Flak, {0, 0, kW / 2, kH}, {kW / 2, 0, kW / 2, kH}, {0.5f, 0.5f}, 0},
        // A beam shows the middle band of each frame and grows from its foot.
        {BWProjectile::Beam, {0, kH / 4, kW / 2, kH / 2}, {kW / 2, kH / 4, kW / 2, kH / 2}, {0.5f, 0}, 0},
        // A torpedo flies along its x axis: the upright picture is turned a quarter.
        {BWProjectile::Torpedo, {0, 0, kW / 2, kH}, {kW / 2, 0, kW / 2, kH}, {0.5f, 0.5f}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RefPtr<BWProjectile> shot = BWProjectile::create(c.type, 1, 1, "shot.png", c.type == BWProjectile::Torpedo);
        ASSERT_NE(shot, nullptr);
        // The shot must be in the running scene before frames pass, or its animation would not
        // advance. The RefPtr keeps it valid until the end of the loop body, even after it is
        // taken out again.
        scene->addChild(shot);
        shot->setPosition(200, 100);
        engine::Sprite* sprite = shot->sprite();
        EXPECT_EQ(sprite->textureRect(), c.first);
        // The node is as large as the frame shown, not the whole picture: 20 by 64 for a laser but
        // 20 by 32 for a beam.
        EXPECT_EQ(shot->contentSize(), c.first.size);
        EXPECT_EQ(shot->anchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(sprite->rotation(), c.spriteRotation);
        // The picture's anchor sits on the node's position.
        Vec2 foot = sprite->convertToWorldSpace(sprite->anchorPointInPoints());
        EXPECT_NEAR(foot.x, 200, 1e-3);
        EXPECT_NEAR(foot.y, 100, 1e-3);
        frames(1);
        EXPECT_EQ(sprite->textureRect(), c.first);
        frames(8);  // 0.15 s: the second frame
        EXPECT_EQ(sprite->textureRect(), c.second);
        frames(6);  // 0.25 s: round again
        EXPECT_EQ(sprite->textureRect(), c.first);
        shot->removeFromParent();
    }
}

TEST_F(ProjectileTest, ATorpedoTrailsBubblesBehindItsTail) {
    BWProjectile* torpedo = BWProjectile::create(BWProjectile::Torpedo, 1, 1, "shot.png", true);
    scene->addChild(torpedo);
    // The exhaust has no accessor, so it is found as the child that is not the torpedo's own
    // sprite. The cast leaves null if that child is something other than a sprite, and the
    // assertion below stops the test before it is used.
    engine::Sprite* exhaust = nullptr;
    for (const auto& child : torpedo->children()) {
        if (child.get() != torpedo->sprite()) {
            exhaust = dynamic_cast<engine::Sprite*>(child.get());
        }
    }
    ASSERT_NE(exhaust, nullptr);
    EXPECT_TRUE(exhaust->isFlipX());
    EXPECT_FLOAT_EQ(exhaust->scale(), 0.75f);
    // The 24 by 48 bubble picture is cut into bands 12 high, stacked downwards, so the second band
    // starts at y = 12.
    EXPECT_EQ(exhaust->textureRect(), engine::Rect(0, 0, 24, 12));
    // Along the flight axis (x), a whole picture length behind the centre.
    EXPECT_NEAR(exhaust->position().x - torpedo->sprite()->position().x, -kH, 1e-3);
    EXPECT_NEAR(exhaust->position().y, torpedo->sprite()->position().y, 1e-3);
    frames(13);  // 0.2 s on: the second band
    EXPECT_EQ(exhaust->textureRect(), engine::Rect(0, 12, 24, 12));
}

TEST_F(ProjectileTest, OnlyAMeteorLeavesABubbleTrail) {
    for (auto type : {BWProjectile::Meteor, BWProjectile::Mine, BWProjectile::Laser}) {
        RefPtr<BWProjectile> shot = BWProjectile::create(type, 1, 1, "shot.png", false);
        ASSERT_NE(shot, nullptr);
        // Only the first child is looked at, so this relies on the trail being added ahead of the
        // shot's other children. A kind without a trail must still have at least one child for
        // front() to be valid.
        bool trail = dynamic_cast<BWParticleTorpedo*>(shot->children().front().get()) != nullptr;
        EXPECT_EQ(trail, type == BWProjectile::Meteor) << type;
    }
}

TEST_F(ProjectileTest, ABeamFadesAndIsGoneHalfASecondAfterItIsMade) {
    // A weak pointer does not keep the beam alive; after addChild the scene does. When the beam
    // takes itself out of the scene the pointer expires, which is how the test sees that no other
    // owner is left.
    engine::WeakPtr<BWProjectile> beam = BWProjectile::create(BWProjectile::Beam, 1, 0, "shot.png", false);
    scene->addChild(beam.get());
    frames(12);  // 0.2 s: still at full strength
    ASSERT_FALSE(beam.expired());
    EXPECT_EQ(beam.get()->sprite()->opacity(), 255);
    frames(15);  // 0.45 s: fading
    ASSERT_FALSE(beam.expired());
    // At 27 frames, or 0.45 s, the beam is below half opacity but still in the scene. The two
    // checks together tell a fade from a sudden removal.
    EXPECT_LT(beam.get()->sprite()->opacity(), 128);
    EXPECT_EQ(beam.get()->parent(), scene);
    frames(6);  // 0.55 s
    EXPECT_TRUE(beam.expired());
    EXPECT_EQ(scene->childrenCount(), 0u);
}

// Each call to launchStep uses up one update and says whether the torpedo is still climbing. The
// count belongs to the shot and does not start over: calls 1 to 7 give true, call 8 and the
// nineteen after it false.
TEST_F(ProjectileTest, LaunchStepHoldsForSevenUpdatesThenNeverAgain) {
    RefPtr<BWProjectile> torpedo = BWProjectile::create(BWProjectile::Torpedo, 1, 1, "shot.png", true);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(torpedo->launchStep()) << i;
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(torpedo->launchStep()) << i;
    }
}

// ---- shots on a real field ---------------------------------------------------------------

class ProjectileHitsTest : public LevelTestBase {
protected:
    void SetUp() override {
        // The base fixture has to be ready before a level can start, and the manager and world
        // pointers are read from that level. If the assertion fails they stay null, but GoogleTest
        // then skips the test body.
        LevelTestBase::SetUp();
        level = startLevel(0, 0);
        ASSERT_NE(level, nullptr);
        manager = level->projectilesManager();
        world = level->world();
    }

    // A ship standing still at a point of the field.
    BWEnemy* shipAt(float x, float y) {
        // The velocity is cleared after the ship is added, since a ship may get one on entering
        // the field. Without this it could drift away from the coordinates a test relies on.
        BWEnemy* enemy = level->addEnemy(BWEnemy::Assault1, x, y);
        enemy->body()->SetLinearVelocity(b2Vec2(0, 0));
        return enemy;
    }

    // A shot given its body at once, as the super weapons do: a small box at
    // `at` flying at `velocity` metres per second.
    BWProjectile* shotAt(BWProjectile::Type type, float damage, Vec2 at, b2Vec2 velocity = {0, 0}) {
        // The speed handed to the shot is the length of its velocity, so both agree. With the
        // default velocity the shot stands still and touches whatever is already at its position.
        BWProjectile* shot = BWProjectile::create(type, damage, velocity.Length(), "projectiles/laser_1.png", false);
        shot->setPosition(at);
        manager->layer()->addChild(shot);
        b2Body* body = BWSensorBody{.type = b2_dynamicBody,
                                    .centre = at,
                                    .halfSize = {2, 2},
                                    .category = bw_collision::kProjectile,
                                    .mask = bw_collision::kProjectileMask,
                                    .owner = shot,
                                    .bullet = true}
                           .createIn(*world);
        // The body is created with the shot as its owner, and the shot is then told about the
        // body. Both directions are needed: contacts find the shot through the body, and removal
        // finds the body through the shot.
        body->SetLinearVelocity(velocity);
        shot->setBody(body);
        return shot;
    }

    // A turret standing at a point, not on a slot and not in the level's list,
    // so it only fires when a test hands its shots over.
    BWTurret* turretAt(BWTurret::TurretTypes type, float x, float y, int turretLevel = 1) {
        BWTurret* turret = BWTurret::create(type, turretLevel);
        turret->setPosition(x, y);
        level->turretLayer()->addChild(turret);
        return turret;
    }
    static BWTurretCannon* cannonOf(BWTurret* turret) { return turret->battery()->m_cannons->at(0); }

    // Hands one shot of the turret to the manager; returns it, not yet launched.
    BWProjectile* fire(BWTurret* turret) {
        // The manager puts new shots at the end of the launch queue, so the last entry is the one
        // just made. The raw pointer returned does not own the shot; a test that needs it after a
        // removal must wrap it in a RefPtr or WeakPtr at once.
        manager->addProjectile(turret, cannonOf(turret));
        return manager->launchQueue().back().projectile.get();
    }

    // Searches the world itself instead of asking the shot, because a shot could have forgotten
    // its body while the body still exists. The pointer is only compared, not followed.
    bool hasBody(const BWProjectile* shot) const {
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetUserData().pointer == reinterpret_cast<uintptr_t>(shot)) {
                return true;
            }
        }
        return false;
    }
    int explosionsShown() const {
        int n = 0;
        for (const auto& child : manager->layer()->children()) {
            // The comparison yields 0 or 1, so each explosion adds one. Tests compare counts
            // before and after a hit, as explosions from earlier cases may still be showing.
            n += dynamic_cast<BWBaseDamageExplosion*>(child.get()) != nullptr;
        }
        return n;
    }
    static bool damaged(const BWEnemy* enemy) { return enemy->health() < enemy->maxHealth(); }

    // Runs frames until the shot is gone, noting where it was last seen.
    bool flyUntilGone(const engine::WeakPtr<BWProjectile>& shot, Vec2& lastSeen, int maxFrames = 60 * 20) {
        // The position is noted before each frame, so lastSeen is where the shot stood just ahead
        // of the frame that removed it. The default limit is 60 * 20 = 1200 frames, or 20 seconds;
        // a shot still in flight then gives false instead of hanging the test.
        for (int i = 0; i < maxFrames; ++i) {
            BWProjectile* alive = shot.get();
            if (!alive || !alive->parent()) {
                return true;
            }
            lastSeen = alive->position();
            frames(1);
        }
        return false;
    }

    BWLevel* level = nullptr;
    BWProjectilesManager* manager = nullptr;
    b2World* world = nullptr;
};

// Both ships overlap the shot at x = 605, so a single step reports two contacts. The world is
// stepped directly, not through frames(), to look at the state between the contacts and the
// manager's update. The first contact must use up the shot; otherwise both ships would be hurt or
// the shot would be queued for removal twice.
TEST_F(ProjectileHitsTest, AShotTouchingTwoShipsInOneStepHitsOneAndIsRemovedOnce) {
    RefPtr<BWEnemy> a = shipAt(600, 400);
    RefPtr<BWEnemy> b = shipAt(610, 400);
    RefPtr<BWProjectile> shot = shotAt(BWProjectile::Laser, 1, {605, 400});

    // One world step as the battle loop takes it: both contacts begin in it.
    world->Step(1.0f / 60, 10, 10);
    EXPECT_EQ(damaged(a) + damaged(b), 1);
    BWEnemy* hit = damaged(a) ? a.get() : b.get();
    // Resistance is the share of the damage taken off. With damage 1 and a resistance of 0.2, the
    // ship would go from 5 to 5 - 0.8 = 4.2.
    EXPECT_NEAR(hit->health(), 5 - 1 * (1 - hit->resistance(BWProjectile::Laser)), 1e-5);
    ASSERT_NE(manager->removalList(), nullptr);
    EXPECT_EQ(manager->removalList()->count(), 1u);
    EXPECT_NE(shot->parent(), nullptr) << "nothing leaves the world inside its step";
    EXPECT_TRUE(hasBody(shot));

    // A zero time step moves nothing on; it only lets the manager work off its removal list. Body
    // and node must go together, because a body left behind would keep an owner pointer to a shot
    // that may be destroyed.
    manager->update(0);
    EXPECT_EQ(shot->parent(), nullptr);
    EXPECT_EQ(shot->body(), nullptr);
    EXPECT_FALSE(hasBody(shot));
    EXPECT_TRUE(manager->removalList()->empty());

    // A further full frame shows that the removed shot leaves no late contact that could hurt the
    // second ship.
    frames(1);
    EXPECT_EQ(damaged(a) + damaged(b), 1);
}

// Each kind gets its own row, 80 points above the last, so the rows run from y = 200 to y = 600.
// Effects are checked after one frame, the removal after a second, since the shot leaves the world
// later than its contact.
TEST_F(ProjectileHitsTest, EachKindHasItsOwnEffectOnTheShipItHits) {
    struct Case {
        BWProjectile::Type type;
        float value;
        bool hurts, freezes, explodes;
        int minesChange;
    };
    const Case cases[] = {
        {BWProjectile::Laser, 1, true, false, false, 0},   {BWProjectile::Plasma, 1, true, false, false, 0},
        {BWProjectile::Torpedo, 1, true, false, false, 0}, {BWProjectile::Shock, 0.3f, false, true, false, 0},
        {BWProjectile::Meteor, 1, true, false, true, 0},   {BWProjectile::Mine, 1, true, false, true, -1},
    };
    float y = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RefPtr<BWEnemy> ship = shipAt(700, y);
        const int explosionsBefore = explosionsShown();
        const int minesBefore = manager->minesOnField();
        RefPtr<BWProjectile> shot = shotAt(c.type, c.value, {700, y});
        frames(1);
        // For a shock shot the value is a slowing factor, not damage, so health stays at 5 and
        // only the frozen flag changes.
        const float expected = c.hurts ? 5 - c.value * (1 - ship->resistance(c.type)) : 5;
        EXPECT_NEAR(ship->health(), expected, 1e-5);
        EXPECT_EQ(ship->isFrozen(), c.freezes);
        EXPECT_EQ(explosionsShown() - explosionsBefore, c.explodes ? 1 : 0);
        // The mine here was put straight on the layer, yet its hit still lowers the count by one.
        // Comparing with the earlier count keeps the check independent of where counting starts.
        EXPECT_EQ(manager->minesOnField() - minesBefore, c.minesChange);
        frames(1);
        EXPECT_EQ(shot->parent(), nullptr);
        y += 80;
    }
}

// Runs the same shot against a live ship at y = 500 and a dying one at y = 700. The live case
// proves that the shot really reaches the hull, so the dying case cannot pass by a plain miss.
TEST_F(ProjectileHitsTest, AShotPassesThroughADyingShipAndStopsAtALiveOne) {
    float y = 300;
    for (bool dying : {false, true}) {
        SCOPED_TRACE(dying);
        y += 200;
        RefPtr<BWEnemy> ship = shipAt(700, y);
        if (dying) {
            // The damage is far above the ship's health, so whatever its resistance takes off, the
            // ship counts as destroyed at once. The RefPtr keeps it valid while its destruction
            // plays out.
            ship->setDamage(1000, BWProjectile::Laser);
            ASSERT_TRUE(ship->isDestroyed());
        }
        RefPtr<BWProjectile> shot = shotAt(BWProjectile::Laser, 1, {690, y}, {5, 0});
        const Vec2 start = shot->position();
        frames(3);
        EXPECT_EQ(shot->parent() != nullptr, dying);
        // False for both cases, for different reasons: the live ship's shot was queued and already
        // removed within the three frames, while the other was not queued at all.
        EXPECT_EQ(manager->removalList()->contains(shot), false);
        if (dying) {
            EXPECT_GT(shot->position().x, start.x) << "flies on";
            // This shot is still flying, so it is removed by hand before the test ends.
            manager->removeProjectile(shot);
        } else {
            EXPECT_NEAR(ship->health(), 5 - (1 - ship->resistance(BWProjectile::Laser)), 1e-5);
        }
    }
}

// The struck ship is both the one in contact and one inside the burst. A health of exactly 4 shows
// that it pays once; paying for contact and burst would leave 3. The ships 400 points to the right
// and 200 points up mark the limits of the burst.
TEST_F(ProjectileHitsTest, AFlakBurstHurtsEveryShipAroundItAndTheHitOneOnce) {
    RefPtr<BWEnemy> hit = shipAt(600, 400);
    const float width = hit->getWidth() * hit->scaleX();
    // Standing close: a few points of water between the two hulls.
    RefPtr<BWEnemy> neighbour = shipAt(600 + width + 16, 400);
    RefPtr<BWEnemy> far = shipAt(1000, 400);
    RefPtr<BWEnemy> above = shipAt(620, 600);
    // The shell touches the first ship's near edge only.
    const Vec2 at{600 + 0.5f * width - 4, 400};
    RefPtr<BWProjectile> flak = shotAt(BWProjectile::Flak, 1, at);
    const int explosionsBefore = explosionsShown();

    // The position is saved before the frame because the burst is placed relative to where the
    // ship was when struck. With a hull 40 wide the shell is at x = 616, so the burst belongs at
    // (616 + 600) / 2 = 608.
    const Vec2 victim = hit->position();
    frames(1);
    // Flak meets no resistance: exactly one shell's damage each.
    EXPECT_FLOAT_EQ(hit->health(), 4);
    EXPECT_FLOAT_EQ(neighbour->health(), 4);
    EXPECT_FLOAT_EQ(far->health(), 5);
    EXPECT_FLOAT_EQ(above->health(), 5);
    ASSERT_EQ(explosionsShown() - explosionsBefore, 1);
    // The burst shows half way between the shell and the ship it struck.
    const BWBaseDamageExplosion* burst = nullptr;
    for (const auto& child : manager->layer()->children()) {
        if (auto* explosion = dynamic_cast<BWBaseDamageExplosion*>(child.get())) {
            burst = explosion;
        }
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->position().x, 0.5f * (at.x + victim.x), 1e-3);
    EXPECT_NEAR(burst->position().y, 0.5f * (at.y + victim.y), 1e-3);
    EXPECT_FLOAT_EQ(burst->scale(), 2.5f * level->fieldScale());
    frames(1);
    EXPECT_EQ(flak->parent(), nullptr);
}

// Starts each shot at the centre of the 1280 by 720 field and sends it at one wall. The last
// position seen must already be past the edge, so a shot that vanishes while still visible fails.
TEST_F(ProjectileHitsTest, ShotsLeaveTheFieldThroughEachWall) {
    struct Case {
        b2Vec2 velocity;
        bool (*beyond)(Vec2);
    };
    const Case cases[] = {
        {{-20, 0}, [](Vec2 p) { return p.x < 0; }},
        {{20, 0}, [](Vec2 p) { return p.x > 1280; }},
        {{0, 20}, [](Vec2 p) { return p.y > 720; }},
        {{0, -20}, [](Vec2 p) { return p.y < 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
        engine::WeakPtr<BWProjectile> shot = shotAt(BWProjectile::Laser, 1, {640, 360}, c.velocity);
        Vec2 last;
        ASSERT_TRUE(flyUntilGone(shot, last));
        EXPECT_TRUE(c.beyond(last)) << last.x << "," << last.y;
    }
}

// Battery rotation is in degrees, clockwise from straight up, while Box2D angles are in radians
// and counterclockwise. That is why x takes the sine, y the cosine, and the body angle is negated.
// At 90 degrees the velocity is (speed, 0); at -30 it is about (-0.5, 0.87) times speed, with a
// body angle of about 0.52.
TEST_F(ProjectileHitsTest, ATurretShotFliesTheWayItsBatteryPoints) {
    for (float rotation : {0.0f, 45.0f, 90.0f, -30.0f}) {
        SCOPED_TRACE(rotation);
        BWTurret* turret = turretAt(BWTurret::Laser, 300, 150);
        turret->battery()->setRotation(rotation);
        RefPtr<BWProjectile> shot = fire(turret);
        EXPECT_EQ(manager->launchQueue().size(), 1u);
        EXPECT_FALSE(shot->isVisible()) << "not shown before its launch";
        EXPECT_FLOAT_EQ(shot->scale(), level->fieldScale());
        const Vec2 start = cannonOf(turret)->getProjStartPos();
        frames(1);
        EXPECT_TRUE(manager->launchQueue().empty());
        ASSERT_NE(shot->body(), nullptr);
        EXPECT_TRUE(shot->isVisible());
        const b2Vec2 v = shot->body()->GetLinearVelocity();
        const float r = rotation * kPi / 180;
        EXPECT_NEAR(v.x, shot->speed() * std::sin(r), 1e-4);
        EXPECT_NEAR(v.y, shot->speed() * std::cos(r), 1e-4);
        EXPECT_NEAR(shot->body()->GetAngle(), -r, 1e-5);
        // At the end of its launch frame the shot still stands at the muzzle, so its first
        // movement comes with the next frame.
        EXPECT_NEAR(shot->position().x, start.x, 1e-2);
        EXPECT_NEAR(shot->position().y, start.y, 1e-2);
        EXPECT_TRUE(shot->body()->IsBullet());
        EXPECT_TRUE(shot->body()->GetFixtureList()->IsSensor());
        frames(10);
        // The picture points along the flight.
        EXPECT_NEAR(shot->rotation(), rotation, 1e-3);
        // The shot and the turret are cleared away before the next rotation, so each pass has one
        // shot in flight and one turret at that spot.
        manager->removeProjectile(shot);
        turret->removeFromParent();
    }
}

// The beam strikes during its launch frame, along a line from the muzzle. Three ships at different
// distances show that it does not stop at the first. The other two, one 200 points above the line
// and one 250 points behind the cannon, show that it has a narrow width and one direction.
TEST_F(ProjectileHitsTest, ABeamHurtsEveryShipOnItsLineAndNothingElse) {
    BWTurret* turret = turretAt(BWTurret::Beam, 400, 150);
    turret->battery()->setRotation(90);  // pointing right, along the field
    const Vec2 start = cannonOf(turret)->getProjStartPos();
    std::vector<RefPtr<BWEnemy>> onLine = {shipAt(start.x + 200, start.y), shipAt(start.x + 350, start.y),
                                           shipAt(start.x + 500, start.y)};
    std::vector<RefPtr<BWEnemy>> offLine = {shipAt(start.x + 350, start.y + 200), shipAt(start.x - 250, start.y)};

    RefPtr<BWProjectile> beam = fire(turret);
    const float damage = beam->damage();
    frames(1);
    for (auto& ship : onLine) {
        // Health stops at zero, so a beam stronger than 5 must leave 0 and not a negative value.
        EXPECT_NEAR(ship->health(), std::max(0.0f, 5 - damage), 1e-5) << ship->position().x;
    }
    for (auto& ship : offLine) {
        EXPECT_FLOAT_EQ(ship->health(), 5) << ship->position().x;
    }
    // Laid across the screen from the cannon, with no body of its own.
    EXPECT_EQ(beam->body(), nullptr);
    EXPECT_FALSE(hasBody(beam));
    EXPECT_NEAR(beam->position().x, start.x, 1e-3);
    EXPECT_NEAR(beam->position().y, start.y, 1e-3);
    EXPECT_FLOAT_EQ(beam->rotation(), 90);
    // The beam grows from its foot, so its length is its frame height times its vertical scale,
    // and that has to span the full 1280 points of the window's width.
    EXPECT_NEAR(beam->contentSize().height * beam->scaleY(), 1280, 1e-2);

    // The strong pointer is given up so that only the game can keep the beam alive. One frame has
    // passed already; 30 more make 31, about 0.52 s, just past the beam's half second.
    engine::WeakPtr<BWProjectile> fading = beam.get();
    beam = nullptr;
    frames(30);
    EXPECT_TRUE(fading.expired());
}

// Adds torpedo helpers to the field fixture. A turret's target has to be set before launch(),
// because the torpedo takes it over when fired and does not ask the turret again.
class ProjectileTorpedoTest : public ProjectileHitsTest {
protected:
    // Launches a torpedo from a launcher at (300, 150) and returns it, flying.
    BWProjectile* launch(BWTurret* turret) {
        BWProjectile* torpedo = fire(turret);
        frames(1);
        return torpedo;
    }
    // An angle of zero points right and kPi / 2 points up, as a torpedo flies along its body's x
    // axis. Its velocity is therefore speed times (cos, sin), unlike the other turret shots, which
    // use (sin, cos) of the battery rotation.
    static float heading(const BWProjectile* torpedo) { return torpedo->body()->GetAngle(); }
};

TEST_F(ProjectileTorpedoTest, ClimbsForSevenUpdatesThenTurnsAtMostEightDegreesEach) {
    BWTurret* turret = turretAt(BWTurret::Torpedo, 300, 150);
    RefPtr<BWEnemy> target = shipAt(1000, 250);
    turret->setTarget(target);
    RefPtr<BWProjectile> torpedo = launch(turret);
    ASSERT_TRUE(manager->homingList()->contains(torpedo));
    EXPECT_EQ(torpedo->getTarget(), target.get());
    EXPECT_FLOAT_EQ(torpedo->scale(), 0.5f * level->fieldScale());
    const float x0 = torpedo->body()->GetPosition().x;
    // The launch update was the first of the seven.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        EXPECT_NEAR(heading(torpedo), kPi / 2, 1e-5);
        EXPECT_NEAR(torpedo->body()->GetPosition().x, x0, 1e-5);
    }
    // 0.13962634 radians is 8 degrees. Eight updates turn the torpedo by 64 degrees, from 90 down
    // to 26, which still points above the ship, so each turn is a full one. A nearer bearing would
    // be reached early and make the last turns smaller.
    float previous = heading(torpedo);
    for (int i = 0; i < 8; ++i) {
        frames(1);
        const float turn = previous - heading(torpedo);
        EXPECT_NEAR(turn, 0.13962634f, 1e-5) << "towards the ship, down to the right";
        const b2Vec2 v = torpedo->body()->GetLinearVelocity();
        EXPECT_NEAR(v.x, torpedo->speed() * std::cos(heading(torpedo)), 1e-4);
        EXPECT_NEAR(v.y, torpedo->speed() * std::sin(heading(torpedo)), 1e-4);
        previous = heading(torpedo);
    }
}

TEST_F(ProjectileTorpedoTest, WhenItsTargetDiesItFliesStraightOnUntilAWall) {
    BWTurret* turret = turretAt(BWTurret::Torpedo, 300, 150);
    RefPtr<BWEnemy> target = shipAt(1000, 250);
    turret->setTarget(target);
    engine::WeakPtr<BWProjectile> torpedo = launch(turret);
    // With the launch frame this makes 13 updates: 7 of climbing and 6 of turning. At 8 degrees
    // each the heading falls by 48 degrees to 42, well below the limit asserted next.
    frames(12);  // climbed, then turned a few times
    const float turned = heading(torpedo.get());
    ASSERT_LT(turned, kPi / 2 - 0.2f);

    target->setDamage(1000, BWProjectile::Laser);
    ASSERT_TRUE(target->isDestroyed());
    // The target is gone for the torpedo as soon as the ship is destroyed, without a frame in
    // between. The ship object itself still exists through the test's RefPtr.
    EXPECT_EQ(torpedo.get()->getTarget(), nullptr);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_FALSE(torpedo.expired());
        EXPECT_NEAR(heading(torpedo.get()), turned, 1e-5);
        const b2Vec2 v = torpedo.get()->body()->GetLinearVelocity();
        EXPECT_NEAR(v.x, torpedo.get()->speed() * std::cos(turned), 1e-4);
        EXPECT_NEAR(v.y, torpedo.get()->speed() * std::sin(turned), 1e-4);
    }
    Vec2 last;
    ASSERT_TRUE(flyUntilGone(torpedo, last));
    // The torpedo was heading right when it lost its target, so the left wall is left out of the
    // accepted exits.
    EXPECT_TRUE(last.x > 1280 || last.y > 720 || last.y < 0) << last.x << "," << last.y;
    EXPECT_TRUE(manager->homingList()->empty());
}

TEST_F(ProjectileTorpedoTest, WithoutATargetItClimbsOutThroughTheTopAndNeverLocksOn) {
    BWTurret* turret = turretAt(BWTurret::Torpedo, 300, 150);
    engine::WeakPtr<BWProjectile> torpedo = launch(turret);
    ASSERT_FALSE(torpedo.expired());
    EXPECT_EQ(torpedo.get()->getTarget(), nullptr);
    // Taken after launch as the line the torpedo must keep. Any steering towards the later ship at
    // x = 900 would move it off this x.
    const float x0 = torpedo.get()->position().x;
    // A ship the turret picks later changes nothing for a shot in flight.
    RefPtr<BWEnemy> late = shipAt(900, 500);
    turret->setTarget(late);
    for (int i = 0; i < 60 && !torpedo.expired() && torpedo.get()->parent(); ++i) {
        frames(1);
        EXPECT_EQ(torpedo.get()->getTarget(), nullptr);
        EXPECT_NEAR(torpedo.get()->position().x, x0, 1e-3);
        EXPECT_NEAR(torpedo.get()->body()->GetLinearVelocity().y, torpedo.get()->speed(), 1e-4);
    }
    Vec2 last;
    ASSERT_TRUE(flyUntilGone(torpedo, last));
    EXPECT_GT(last.y, 720);
    EXPECT_NEAR(last.x, x0, 1e-3);
    EXPECT_FLOAT_EQ(late->health(), 5);
}

// Entering and leaving are found by the sensor's contacts in the world step, so each move is
// followed by a frame before the turret is asked. A turret without a target takes the ship that
// comes in; one that has a target keeps it.
TEST_F(ProjectileHitsTest, ShipsEnteringAndLeavingARangeBandReachItsTurret) {
    BWTurret* turret = turretAt(BWTurret::Laser, 400, 150);
    level->createTurretRangeSensor(turret);
    auto moveOut = [](BWEnemy* ship) {
        // The ship is moved in one jump, converted from points to metres because the body works in
        // metres. At x = 1100 it lies outside the band around x = 400.
        ship->body()->SetTransform(b2Vec2(1100 * BWLevel::_p2m, ship->position().y * BWLevel::_p2m), 0);
    };
    RefPtr<BWEnemy> ship = shipAt(420, 400);
    frames(1);
    EXPECT_EQ(turret->target(), ship.get());
    ASSERT_NE(turret->potentialTargets(), nullptr);
    EXPECT_TRUE(turret->potentialTargets()->contains(ship));
    moveOut(ship);
    frames(1);
    EXPECT_EQ(turret->target(), nullptr);
    EXPECT_FALSE(turret->potentialTargets()->contains(ship));

    RefPtr<BWEnemy> first = shipAt(440, 400);
    frames(1);
    ASSERT_EQ(turret->target(), first.get());
    RefPtr<BWEnemy> closer = shipAt(380, 400);
    RefPtr<BWEnemy> passing = shipAt(460, 300);
    frames(1);
    EXPECT_EQ(turret->target(), first.get()) << "a ship coming in changes nothing";
    // Not the target, yet its leaving makes the turret look again.
    moveOut(passing);
    frames(1);
    // From the turret at (400, 150) the ship at x = 380 is about 251 points away and the first
    // target about 253, so the new search prefers the former. The ship that left had been nearest,
    // at about 162, but is no longer a candidate.
    EXPECT_EQ(turret->target(), closer.get());
}

// The range is a fraction of the window width. A range of 0.5 would give a band 0.5 * 1280 / 2 =
// 320 points wide, 160 to each side of the turret, and 2 * 720 = 1440 high.
TEST_F(ProjectileHitsTest, ARangeBandIsHalfTheRangeOfTheWindowWideAndTwiceItsHeightTall) {
    for (auto [type, turretLevel] : {std::pair{BWTurret::Laser, 1}, {BWTurret::Beam, 3}, {BWTurret::Flak, 2}}) {
        SCOPED_TRACE(testing::Message() << type << " " << turretLevel);
        BWTurret* turret = turretAt(type, 400, 150, turretLevel);
        level->createTurretRangeSensor(turret);
        const auto* box = static_cast<const b2PolygonShape*>(turret->rangeSensor()->GetFixtureList()->GetShape());
        // The box is centred on its body, so its largest vertex coordinates are half its width and
        // height. They are doubled below for comparison with the full size.
        float halfWidth = 0, halfHeight = 0;
        for (int i = 0; i < box->m_count; ++i) {
            halfWidth = std::max(halfWidth, box->m_vertices[i].x * BWLevel::_m2p);
            halfHeight = std::max(halfHeight, box->m_vertices[i].y * BWLevel::_m2p);
        }
        const float range = BWTurretsDB::instance()->getTurretInfo(type, turretLevel).m_range;
        EXPECT_NEAR(2 * halfWidth, range * 1280 / 2, 1e-2);
        EXPECT_NEAR(2 * halfHeight, 2 * 720, 1e-2);
        EXPECT_NEAR(turret->rangeSensor()->GetPosition().x * BWLevel::_m2p, 400, 1e-3);
        // The pointer is cleared right after the body is destroyed, so removing the turret cannot
        // reach a body that no longer exists.
        world->DestroyBody(turret->rangeSensor());
        turret->setRangeSensor(nullptr);
        turret->removeFromParent();
    }
}

// Box2D updates no contact between two bodies when neither is both awake and able to move. If the
// ship slept through its 2 seconds of rest, a band placed over it could go unnoticed and the
// turret would find no target.
TEST_F(ProjectileHitsTest, AShipStandingStillForLongStillMeetsARangeBandPutOverIt) {
    RefPtr<BWEnemy> ship = shipAt(700, 400);
    frames(120);  // long enough for a body that may sleep to fall asleep
    BWTurret* turret = turretAt(BWTurret::Laser, 700, 150);
    level->createTurretRangeSensor(turret);
    frames(1);
    EXPECT_EQ(turret->target(), ship.get());
}

TEST_F(ProjectileHitsTest, ShockShotsCarryTheirLevelsSlowDownAndSlowTheShipTheyHitByIt) {
    float previous = 0;
    float x = 300;
    for (int turretLevel = 1; turretLevel <= BWTurretsDB::instance()->getTurretInfo(BWTurret::Shock, 1).m_maxLevel;
         ++turretLevel) {
        SCOPED_TRACE(turretLevel);
        BWTurret* turret = turretAt(BWTurret::Shock, x, 150, turretLevel);
        turret->battery()->setRotation(0);  // straight up
        const Vec2 start = cannonOf(turret)->getProjStartPos();
        RefPtr<BWEnemy> ship = shipAt(start.x, start.y + 120);
        // The ship needs a speed for the slowing to be measurable. It drifts left slowly enough to
        // be still in the shot's way when the shot has climbed the 120 points to it.
        ship->body()->SetLinearVelocity(b2Vec2(-0.5f, 0));
        RefPtr<BWProjectile> shot = fire(turret);
        // For shock turrets the damage entry is the factor applied to the ship's velocity. A
        // factor of 0.3 turns -0.5 metres per second into -0.15.
        const float factor = BWTurretsDB::instance()->getTurretInfo(BWTurret::Shock, turretLevel).m_damage;
        EXPECT_FLOAT_EQ(shot->damage(), factor);
        EXPECT_GT(factor, previous) << "each level freezes for longer";
        previous = factor;
        // Stops at the frame in which the ship freezes, so the velocity is read right after the
        // hit. The limit of 120 frames, or 2 seconds, ends the wait if the shot misses.
        for (int i = 0; i < 120 && !ship->isFrozen(); ++i) {
            frames(1);
        }
        ASSERT_TRUE(ship->isFrozen());
        EXPECT_NEAR(ship->body()->GetLinearVelocity().x, -0.5f * factor, 1e-5);
        turret->removeFromParent();
        x += 300;
    }
}

// A queued shot depends on the cannon that fired it, and that cannon can disappear before the
// launch. The manager must then drop the queue entry and also take the hidden shot out of the
// layer.
TEST_F(ProjectileHitsTest, AShotWhoseBarrelWasRebuiltOrTookAwayIsNeverLaunched) {
    struct Case {
        const char* name;
        std::function<void(BWTurret*)> inTheSameFrame;
    } cases[] = {
        {"upgraded", [](BWTurret* turret) { turret->upgrade(); }},
        {"taken off the field", [](BWTurret* turret) { turret->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<BWTurret> turret = turretAt(BWTurret::Laser, 300, 150);
        RefPtr<BWProjectile> shot = fire(turret);
        // Runs between queuing and the next frame, the only time in which the shot is waiting
        // without a body. The RefPtrs keep turret and shot valid for the checks even when the
        // level lets go of them.
        c.inTheSameFrame(turret);
        frames(1);
        EXPECT_TRUE(manager->launchQueue().empty());
        EXPECT_EQ(shot->body(), nullptr);
        EXPECT_FALSE(hasBody(shot));
        EXPECT_EQ(shot->parent(), nullptr) << "not left hidden in the layer either";
        turret->removeFromParent();
    }
}

}  // namespace
