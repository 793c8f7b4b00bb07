/*
 * Takes shots from firing to removal on a Box2D world. A turret's shot is created at once but
 * queued, and the next update() places it: a beam hurts the ships on its line there and then,
 * other shots get a body that flies until a contact is reported. A contact only marks the shot as
 * spent; the following update() destroys body and node, since Box2D forbids that during its step.
 * Bombs and mines skip the queue. setup() must supply the layer and the world first, and shot
 * positions are in that layer's space.
 */
#include "projectiles/BWProjectilesManager.h"

#include "Services.h"
#include "core/BWAppSettings.h"
#include "core/BWCollisionRules.h"
#include "core/BWPhysicsScale.h"
#include "core/BWSensorBody.h"
#include "core/BWSoundManager.h"
#include "effects/BWBaseDamageExplosion.h"
#include "effects/BWParticleExplosion.h"
#include "enemies/BWEnemy.h"
#include "engine/Actions.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace {

b2Vec2 toMetres(engine::Vec2 points) {
    return {points.x * BWPhysicsScale::_p2m, points.y * BWPhysicsScale::_p2m};
}

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 57.29578f;
// How far a torpedo may turn in one update (8 degrees): the turn is limited
// per update, not per second, so torpedoes steer alike at any frame time.
constexpr float kMaxTurn = 0.13962634f;
// A flak burst reaches this fraction of the visible width either side of its centre.
constexpr float kFlakReach = 0.05f;
// Size of the flak picture only; the area that takes damage comes from kFlakReach.
constexpr float kFlakExplosionScale = 2.5f;

// Callers compare this with ==, so a fixture has to carry exactly one category bit to be
// recognised.
bw_collision::Bits categoryOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits;
}

// The cast is unchecked: look at the fixture's category first, so that T is what the body's owner
// really is. The result may be null, which callers test for.
template <class T>
T* ownerOf(b2Fixture* fixture) {
    return reinterpret_cast<T*>(fixture->GetBody()->GetUserData().pointer);
}

// A turret's range sensor: the node behind the body is the turret.
BWProjectilesManager::Shooter* shooterOf(b2Fixture* fixture) {
    // A run-time cast from the node to its Shooter side; it gives null when the node is no
    // shooter, so a wrong owner is ignored rather than misread.
    return dynamic_cast<BWProjectilesManager::Shooter*>(ownerOf<engine::Node>(fixture));
}
}  // namespace

BWProjectilesManager* BWProjectilesManager::create(Battle& level) {
    auto* manager = engine::makeAutoreleased<BWProjectilesManager>(level);
    return manager;
}

BWProjectilesManager::BWProjectilesManager(Battle& level) : m_level(level) {}

BWProjectilesManager::~BWProjectilesManager() {
    // The bodies are not touched here: the level deletes its world before it
    // lets the manager go, and the nodes die with the projectile layer.
    if (m_homing) {
        m_homing->release();
    }
    if (m_removal) {
        m_removal->release();
    }
}

void BWProjectilesManager::setup(engine::Node* layer, b2World* world) {
    m_layer = layer;
    m_world = world;
    // The removal list may already exist, from an earlier setup() or because removeProjectile()
    // made it; it is then kept along with what is queued in it. The retain is paired with the
    // release in the destructor.
    if (!m_removal) {
        m_removal = engine::RefArray<BWProjectile>::create();
        m_removal->retain();
    }
}

// ---- shots from the turrets ----------------------------------------------------------

void BWProjectilesManager::addProjectile(Shooter* turret, engine::Node* cannon) {
    if (!turret || !cannon) {
        return;
    }
    BWProjectile* projectile = turret->createProjectile(*cannon);
    if (!projectile) {
        return;
    }
    projectile->setScale(m_level.fieldScale());
    // Hidden until the next update places and launches it, so it never shows
    // for a frame at the layer's origin.
    projectile->setVisible(false);
    if (m_layer) {
        m_layer->addChild(projectile);
    }
    // The turret goes in twice: as the Shooter that launch() calls, and as the engine::Ref behind
    // it, found by a run-time cast that gives null for a shooter that is not a Ref.
    m_launchQueue.push_back({projectile, turret, dynamic_cast<engine::Ref*>(turret), cannon});
    BWSoundManager::instance()->playProjectileEffect(projectile->type(), turret->level());
}

engine::Vec2 BWProjectilesManager::layerPoint(engine::Vec2 worldPoint) const {
    // The level shakes as a whole; the bodies live in its layers' space.
    return m_layer ? m_layer->convertToNodeSpace(worldPoint) : worldPoint;
}

b2Body* BWProjectilesManager::createProjectileBody(BWProjectile* projectile, engine::Vec2 position, float angle,
                                                   bool bullet) {
    // The box is the content size times the scale at this moment, so set the scale first: 20 by 40
    // at scale 0.5 gives half sizes of 5 and 10. Later scaling does not reach the body. m_world
    // must not be null here; the callers check it.
    const engine::Size size = projectile->contentSize();
    b2Body* body =
        BWSensorBody{.type = b2_dynamicBody,
                     .centre = position,
                     .halfSize = {0.5f * size.width * projectile->scaleX(), 0.5f * size.height * projectile->scaleY()},
                     .angle = angle,
                     .category = bw_collision::kProjectile,
                     .mask = bw_collision::kProjectileMask,
                     .owner = projectile,
                     .bullet = bullet}
            .createIn(*m_world);
    projectile->setBody(body);
    return body;
}

void BWProjectilesManager::launch(const ProjectileToAdd& entry) {
    BWProjectile* projectile = entry.projectile.get();
    Shooter* turret = entry.shooter;
    engine::Node* cannon = entry.cannon.get();
    if (!projectile || !turret || !cannon) {
        return;
    }
    if (!turret->firesFrom(*cannon)) {
        // The barrel was rebuilt away (an upgrade) or its turret left the
        // field since the shot was queued: there is nowhere true to start it from.
        projectile->removeFromParent();
        return;
    }
    const engine::Vec2 start = layerPoint(turret->shotStart(*cannon));
    const float batteryRotation = turret->batteryRotation();
    projectile->setVisible(true);

    if (turret->firesBeams()) {
        const engine::Size visible = BWAppSettings::visibleSize();
        projectile->setPosition(start);
        projectile->setRotation(batteryRotation);
        projectile->setAnchorPoint({0.5f, 0});
        const float height = projectile->contentSize().height;
        if (height > 0) {
            // Stretches the beam to the visible width: a picture 100 high on a screen 1000 wide
            // gets a vertical scale of 10. This replaces the field scale on the y axis, while the
            // x axis keeps it.
            projectile->setScaleY(visible.width / height);
        }
        // Node rotation runs clockwise in degrees from straight up, the ray's angle
        // counter-clockwise in radians from the x axis: rotation 0 gives pi/2 (up), rotation 90
        // gives 0 (right).
        const float angle = -batteryRotation * kDegToRad + kPi / 2;
        const float length = visible.width * BWPhysicsScale::_p2m;
        const b2Vec2 from = toMetres(start);
        const b2Vec2 to = from + length * b2Vec2(std::cos(angle), std::sin(angle));
        // Box2D asserts on a ray of no length, hence the check.
        if (m_world && length > 0) {
            // Tells ReportFixture() whose damage to deal. The cast reports its fixtures before it
            // returns, so the pointer is needed only around the call, and the beam does its damage
            // once, at launch.
            m_currentBeam = projectile;
            m_world->RayCast(this, from, to);
            m_currentBeam = nullptr;
        }
        // No body is made for a beam; it takes itself off the layer when its fade ends.
        return;
    }

    if (projectile->isHoming()) {
        projectile->setTarget(turret->target());
    }
    const float rotation = batteryRotation + cannon->rotation();
    // The angle means two things. For a homing shot it is the flight direction, starting at pi/2,
    // straight up; for the others it is the turn away from upright, so a rotation of 90 gives
    // -pi/2.
    const float angle = projectile->isHoming() ? kPi / 2 : -rotation * kDegToRad;
    projectile->setPosition(start);
    // Turns the body's angle back into node degrees. A homing shot gets -90, which the 90 degrees
    // of the torpedo's own sprite cancel, so its picture starts out pointing up.
    projectile->setRotation(-angle * kRadToDeg);
    if (!m_world) {
        return;
    }

    b2Body* body = createProjectileBody(projectile, start, angle, true);

    if (projectile->isHoming()) {
        if (!m_homing) {
            m_homing = engine::RefArray<BWProjectile>::create();
            m_homing->retain();
        }
        m_homing->add(projectile);
        // Halved only after the body is made: the picture shrinks, but the body keeps the size it
        // had at full field scale.
        projectile->setScale(0.5f * projectile->scaleX(), 0.5f * projectile->scaleY());
    } else {
        const float r = rotation * kDegToRad;
        // Rotation 0 flies up, (0, speed), and rotation 90 flies right, (speed, 0). The speed goes
        // to Box2D as it is, in metres per second, unlike a bomb's, which is given in points and
        // converted.
        body->SetLinearVelocity(projectile->speed() * b2Vec2(std::sin(r), std::cos(r)));
    }
}

// ---- the frame -----------------------------------------------------------------------

void BWProjectilesManager::update(float) {
    // Spent shots go first: their contacts were all reported in the last step.
    if (m_removal && !m_removal->empty()) {
        // The snapshot holds references, so the shots outlive the clearing of the list, and a shot
        // queued while these are being destroyed waits for the next update.
        std::vector<engine::RefPtr<BWProjectile>> spent = m_removal->snapshot();
        m_removal->clear();
        for (auto& projectile : spent) {
            if (projectile->isHoming()) {
                projectile->stopAllActions();
                if (m_homing) {
                    // Out of the homing list before the steering below, which would otherwise go
                    // on handling a spent shot.
                    m_homing->remove(projectile.get());
                }
            }
            // The body goes before the node: ending contacts still name it.
            if (b2Body* body = projectile->body()) {
                projectile->setBody(nullptr);
                if (m_world) {
                    m_world->DestroyBody(body);
                }
            }
            projectile->removeFromParent();
        }
    }

    std::vector<ProjectileToAdd> queue;
    // Launching works on a copy: a beam deals damage inside launch(), and anything queued as a
    // result must not change the vector being walked. It is launched next update.
    queue.swap(m_launchQueue);
    for (const ProjectileToAdd& entry : queue) {
        launch(entry);
    }

    // Runs after the launches, so a new homing shot is steered, and uses its first launch step, in
    // the same update that places it.
    if (m_homing) {
        for (auto& projectile : m_homing->snapshot()) {
            steer(projectile.get());
        }
    }
}

void BWProjectilesManager::steer(BWProjectile* projectile) {
    b2Body* body = projectile->body();
    if (!body) {
        return;
    }
    const float a = body->GetAngle();
    const float speed = projectile->speed();
    BWEnemy* target = projectile->getTarget();
    if (!target) {
        // Without a target it keeps its present heading; one that never turned is still at pi/2
        // and goes on straight up.
        body->SetLinearVelocity(speed * b2Vec2(std::cos(a), std::sin(a)));
        return;
    }
    b2Body* targetBody = target->body();
    if (!targetBody) {
        // The target still exists but has no body to aim at, so the shot is given up; it leaves
        // the world in the next update.
        removeProjectile(projectile);
        return;
    }
    if (projectile->launchStep()) {
        // Only the velocity is set. The angle stays at pi/2, from which the first turn is then
        // measured.
        body->SetLinearVelocity(b2Vec2(0, speed));
        return;
    }
    const b2Vec2 from = body->GetPosition();
    const b2Vec2 to = targetBody->GetPosition();
    const float d = std::atan2(to.y - from.y, to.x - from.x);
    // Not wrapped into (-pi, pi]: a torpedo whose target lies across the
    // seam swings round the long way.
    float heading = d;
    // Heading for the target, but by at most kMaxTurn. Flying up (a = 1.571) at a target due right
    // (d = 0), the difference is -1.571, so the new heading is 1.571 - 0.140 = 1.431. A smaller
    // difference is taken up whole.
    if (d - a > kMaxTurn) {
        heading = a + kMaxTurn;
    } else if (d - a < -kMaxTurn) {
        heading = a - kMaxTurn;
    }
    // Turning a body does not turn its velocity, so both are set; the position is passed back
    // unchanged.
    body->SetTransform(from, heading);
    body->SetLinearVelocity(speed * b2Vec2(std::cos(heading), std::sin(heading)));
}

// ---- contacts --------------------------------------------------------------------------

void BWProjectilesManager::onContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Box2D does not promise which fixture comes first, so each pair is tried both ways round. The
    // first rule that matches ends the search.
    for (int order = 0; order < 2; ++order, std::swap(a, b)) {
        const std::uint16_t first = categoryOf(a);
        const std::uint16_t second = categoryOf(b);
        if (first == bw_collision::kEnemy && second == bw_collision::kProjectile) {
            onHit(ownerOf<BWEnemy>(a), ownerOf<BWProjectile>(b));
            return;
        }
        if (first == bw_collision::kProjectile && second == bw_collision::kWall) {
            if (BWProjectile* projectile = ownerOf<BWProjectile>(a)) {
                removeProjectile(projectile);
            }
            return;
        }
        if (first == bw_collision::kEnemy && second == bw_collision::kBase) {
            if (BWEnemy* enemy = ownerOf<BWEnemy>(a)) {
                m_level.onEnemyHitsBase(enemy);
            }
            return;
        }
        if (first == bw_collision::kEnemy && second == bw_collision::kRangeSensor) {
            BWEnemy* enemy = ownerOf<BWEnemy>(a);
            Shooter* turret = shooterOf(b);
            if (enemy && turret) {
                turret->enemyEntersRange(enemy);
            }
            return;
        }
    }
}

void BWProjectilesManager::onHit(BWEnemy* enemy, BWProjectile* projectile) {
    // A spent shot stays in the world until the next update, so it can touch a second ship in the
    // same step. The queue check makes sure that only the first one is hit.
    if (!enemy || !projectile || enemy->isDestroyed() || isQueuedForRemoval(projectile)) {
        return;
    }
    // A fatal hit sets off the level's bookkeeping; nothing there may free the shot.
    engine::RefPtr<BWProjectile> keep(projectile);
    switch (projectile->type()) {
        case BWProjectile::Shock:
            // A shock shot's damage value is handed to freeze() and takes nothing off through
            // setDamage().
            enemy->freeze(projectile->damage());
            break;
        case BWProjectile::Flak:
            onFlakExplode(projectile, enemy);
            break;
        default:
            enemy->setDamage(projectile->damage(), projectile->type());
            if (projectile->type() == BWProjectile::Meteor || projectile->type() == BWProjectile::Mine) {
                showExplosion(projectile->position(), m_level.fieldScale(), nullptr);
            }
            break;
    }
    removeProjectile(projectile);
    if (projectile->type() == BWProjectile::Mine) {
        // Frees one place under the limit that addMines() tests, already now and not when the
        // mine's node goes.
        --m_mines;
    }
}

void BWProjectilesManager::onEndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    for (int order = 0; order < 2; ++order, std::swap(a, b)) {
        // Only ships leaving a turret's range matter here. Box2D also reports ended contacts when
        // a body is destroyed, so this can run outside the step.
        if (categoryOf(a) == bw_collision::kEnemy && categoryOf(b) == bw_collision::kRangeSensor) {
            BWEnemy* enemy = ownerOf<BWEnemy>(a);
            Shooter* turret = shooterOf(b);
            if (enemy && turret) {
                turret->enemyLeavesRange(enemy);
            }
            return;
        }
    }
}

// ---- beams and flak --------------------------------------------------------------------

float BWProjectilesManager::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) {
    // A ray cast ignores the collision filters and reports walls, sensors and other shots too, so
    // the category is checked here.
    if (m_currentBeam && categoryOf(fixture) == bw_collision::kEnemy) {
        if (BWEnemy* enemy = ownerOf<BWEnemy>(fixture)) {
            enemy->setDamage(m_currentBeam->damage(), m_currentBeam->type());
        }
    }
    // Never clip the ray: the beam goes through every ship on its line.
    return 1;
}

bool BWProjectilesManager::ReportFixture(b2Fixture* fixture) {
    // The query goes by the enlarged boxes of Box2D's broad phase and can report fixtures just
    // outside the area; the overlap test sorts those out.
    if (m_currentFlak && categoryOf(fixture) == bw_collision::kEnemy &&
        b2TestOverlap(fixture->GetAABB(0), m_flakArea)) {
        if (BWEnemy* enemy = ownerOf<BWEnemy>(fixture)) {
            enemy->setDamage(m_currentFlak->damage(), m_currentFlak->type());
        }
    }
    // True asks for the next fixture; false would end the query after the first ship.
    return true;
}

void BWProjectilesManager::onFlakExplode(BWProjectile* flak, BWEnemy* enemy) {
    if (!flak || !enemy) {
        return;
    }
    // Halfway between shot and ship: (100, 200) and (140, 220) give (120, 210). On a screen 1000
    // wide the reach is 50, so the burst covers a square with sides of 100 points.
    const engine::Vec2 centre = flak->position() + (enemy->position() - flak->position()) * 0.5f;
    if (m_world) {
        const float reach = kFlakReach * BWAppSettings::visibleSize().width;
        m_flakArea.lowerBound = toMetres({centre.x - reach, centre.y - reach});
        m_flakArea.upperBound = toMetres({centre.x + reach, centre.y + reach});
        m_currentFlak = flak;
        // The struck ship gets no damage apart from this query. Each ship found takes the full
        // amount, however far it is from the centre.
        m_world->QueryAABB(this, m_flakArea);
        m_currentFlak = nullptr;
    }
    showExplosion(centre, kFlakExplosionScale, nullptr);
}

// ---- effects ---------------------------------------------------------------------------

void BWProjectilesManager::showExplosion(engine::Vec2 point, float scale, engine::Node* node) {
    // With no node given, `point` is already in the layer's space; with one, it is a world point
    // and is converted to that node's space below.
    engine::Node* parent = node ? node : m_layer;
    if (!parent) {
        return;
    }
    if (node) {
        point = node->convertToNodeSpace(point);
    }
    if (BWBaseDamageExplosion* explosion = BWBaseDamageExplosion::create()) {
        explosion->setScale(scale * m_level.fieldScale());
        explosion->setPosition(point);
        parent->addChild(explosion);
        explosion->play(BWSoundManager::SoundExplosion);
    }
    if (BWParticleExplosion* puff = BWParticleExplosion::create()) {
        puff->setPosition(point);
        parent->addChild(puff);
    }
}

void BWProjectilesManager::showParticles(engine::Vec2 point) {
    if (!m_layer) {
        return;
    }
    if (BWParticleExplosion* puff = BWParticleExplosion::create()) {
        puff->setPosition(point);
        m_layer->addChild(puff);
    }
}

// ---- bookkeeping -----------------------------------------------------------------------

bool BWProjectilesManager::isQueuedForRemoval(const BWProjectile* projectile) const {
    return m_removal && m_removal->contains(projectile);
}

// Safe to call from a contact callback because it only queues: the body lives on until update().
// Asking twice for the same shot changes nothing.
void BWProjectilesManager::removeProjectile(BWProjectile* projectile) {
    if (!projectile) {
        return;
    }
    if (!m_removal) {
        m_removal = engine::RefArray<BWProjectile>::create();
        m_removal->retain();
    }
    if (!m_removal->contains(projectile)) {
        m_removal->add(projectile);
    }
}

// The torpedoes are not removed; with the target cleared, steer() lets them fly on along their
// present heading. Done before the ship loses its body, it keeps steer() from discarding them.
void BWProjectilesManager::removeRocketsFromEnemy(BWEnemy* enemy) {
    if (!m_homing || !enemy) {
        return;
    }
    for (BWProjectile* projectile : *m_homing) {
        if (projectile->getTarget() == enemy) {
            projectile->setTarget(nullptr);
        }
    }
}

// ---- super weapons -------------------------------------------------------------------

namespace {
constexpr float kMeteorDamage = 12;
constexpr float kMineDamage = 3.5f;
constexpr int kMeteorColumns = 20;
// Bombs fall over the left four fifths of the field, where the ships are.
constexpr float kMeteorSpread = 0.8f;
constexpr float kMeteorBaseSpeed = 20;  // points per second, plus 2 per drawn tenth
// Mines lie in the middle three fifths of the flight band, over half the field's width.
constexpr float kMineBandSkip = 0.2f;
constexpr float kMineBandShare = 0.6f;
constexpr float kMineFieldWidth = 0.5f;
// A mine is laid at half size and grows to full size while it fades in.
constexpr float kMineLaidScale = 0.5f;
constexpr float kMineGrowMin = 0.5f;  // seconds, plus up to 0.45 drawn

long draw(long range) {
    // Gives 0 to range - 1, as lrand48() is never negative; range must be above zero.
    return lrand48() % range;
}
}  // namespace

void BWProjectilesManager::addMeteor() {
    if (!m_layer || !m_world) {
        return;
    }
    const engine::Size v = BWAppSettings::visibleSize();
    const float step = kMeteorSpread * v.width / kMeteorColumns;
    // 20 to 38 points per second, in steps of 2.
    const float speed = kMeteorBaseSpeed + 2 * static_cast<float>(draw(10));
    BWProjectile* bomb = BWProjectile::create(BWProjectile::Meteor, kMeteorDamage, speed, "bomb.png", false);
    if (!bomb) {
        return;
    }
    bomb->setScale(m_level.fieldScale());
    m_layer->addChild(bomb);

    const long a = lrand48();
    const long column = draw(kMeteorColumns);
    // A column plus a tenth of one. At a visible width of 1000 a column is 40 wide, so x runs from
    // 0 to 19.9 * 40 = 796.
    const float x = (static_cast<float>(column) + static_cast<float>(a % 10) / 10.0f) * step;
    // Works out to 1.0 to 1.18 times the visible height, so a bomb's centre starts at the top edge
    // or above it.
    const float y = v.height * (1.1f + static_cast<float>(draw(10)) / 10.0f * 0.2f - 0.1f);
    bomb->setPosition(x, y);
    b2Body* body = createProjectileBody(bomb, {x, y}, 0, false);

    // 50 to 89 degrees below the horizontal, drifting right as it sinks.
    const float theta = (140.0f + static_cast<float>(draw(40)) - 90.0f) * kDegToRad;
    // The minus sign makes it sink. A draw of 10 gives 60 degrees, and at speed 30 that is 15
    // points per second to the right and about 26 down, before the conversion to metres.
    body->SetLinearVelocity(
        b2Vec2(std::cos(theta) * speed * BWPhysicsScale::_p2m, -std::sin(theta) * speed * BWPhysicsScale::_p2m));
}

bool BWProjectilesManager::addMines() {
    // Tested before a batch and not for each mine: with one place left, the whole batch is still
    // laid and the count passes the limit. False means that nothing was laid or logged.
    if (m_mines >= kMaxMinesOnField) {
        return false;
    }
    services::log_event("mines_used");
    for (int i = 0; i < kMinesPerUse; ++i) {
        addMine();
    }
    m_mines += kMinesPerUse;
    return true;
}

void BWProjectilesManager::addMine() {
    if (!m_layer || !m_world) {
        return;
    }
    BWProjectile* mine = BWProjectile::create(BWProjectile::Mine, kMineDamage, 0, "mines.png", false);
    if (!mine) {
        return;
    }
    const float fullScale = m_level.fieldScale();
    mine->setScale(kMineLaidScale * fullScale);
    m_layer->addChild(mine);

    const engine::Size v = BWAppSettings::visibleSize();
    const float band = m_level.maxEnemyY() - m_level.minEnemyY();
    // With an offset of 100 and a visible width of 1000, x runs from 100 to 595.
    const float x = m_level.firstTurretOffset() + v.width * static_cast<float>(draw(100)) / 100.0f * kMineFieldWidth;
    // For a flight band from 100 to 600, y runs from 200 to 497.
    const float y =
        m_level.minEnemyY() + kMineBandSkip * band + static_cast<float>(draw(100)) / 100.0f * band * kMineBandShare;
    mine->setPosition(x, y);
    // The body keeps the size the mine is laid with; only the picture grows.
    createProjectileBody(mine, {x, y}, 0, false);

    const float grow = kMineGrowMin + static_cast<float>(draw(10)) / 10.0f * kMineGrowMin;
    // The picture is a child sprite, so the fade on the node has to be passed down to it. The body
    // is there from the start: a mine can already be hit while it is still faint.
    mine->setCascadeOpacityEnabled(true);
    mine->setOpacity(0);
    mine->runAction(
        engine::Spawn::create({engine::FadeTo::create(grow, 255), engine::ScaleTo::create(grow, fullScale)}));
}
