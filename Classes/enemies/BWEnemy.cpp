#include "enemies/BWEnemy.h"

#include "core/BWAppSettings.h"
#include "core/BWPhysicsScale.h"
#include "core/BWSharedAnimations.h"
#include "core/BWSoundManager.h"
#include "effects/BWDeathExplosion1.h"
#include "effects/BWDeathExplosion2.h"
#include "effects/BWParticleShip.h"
#include "effects/BWSmallExplosion.h"
#include "enemies/BWEnemyKinds.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "widgets/BWProgressBar.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Weapon kinds that resistances and kill counters name.
constexpr int kLaser = 1, kPlasma = 2, kTorpedo = 3, kMeteor = 4, kMine = 5;

constexpr float kHealthBarHeight = 6;
// Marks the flash action on the hull so that showHitReaction can find and stop that one alone.
constexpr int kHitFlashTag = 0x41e7;

// Children drawn behind the hull, whatever the order they are (re)attached in.
constexpr int kFlameZ = -2;
constexpr int kTrailZ = -1;

engine::Texture2D* picture(const std::string& path) {
    return engine::TextureCache::instance().addImage(path);
}
}  // namespace

int BWEnemy::lastId = 0;
engine::Animation* BWEnemy::m_flameAnimPrototype = nullptr;

BWEnemy::BWEnemy(const Stats& stats)
    : m_type(stats.type),
      m_health(stats.health),
      m_maxHealth(stats.health),
      m_speed(stats.speed),
      m_baseDamage(stats.baseDamage),
      m_spritePath(stats.spritePath),
      m_reward(stats.reward),
      m_flightBandLow(stats.flightBandLow),
      m_flightBandHigh(stats.flightBandHigh),
      m_flamePoint(stats.flamePoint) {
    // Only the three weapon resistances come from the kind; init() adds the meteor and mine
    // entries. A resistance the kind leaves out is stored as 0, which means full damage.
    m_resistances[kLaser] = stats.resistLaser;
    m_resistances[kPlasma] = stats.resistPlasma;
    m_resistances[kTorpedo] = stats.resistTorpedo;
}

namespace {
void (*g_countKill)(int projectileKind) = nullptr;
}  // namespace

bool BWEnemy::setKillCounter(void (*countKill)(int projectileKind)) {
    g_countKill = countKill;
    return true;
}

void BWEnemy::setBattle(Battle& battle) {
    m_battle = &battle;
    m_battleAlive = dynamic_cast<engine::Ref*>(&battle);
}

BWEnemy::Battle* BWEnemy::battle() const {
    return m_battleAlive.get() ? m_battle : nullptr;
}

// Defined here because the header only forward-declares BWProgressBar, while destroying the smart
// pointer to it may need the full type.
BWEnemy::~BWEnemy() = default;

engine::Animation* BWEnemy::flameAnimation() {
    if (!m_flameAnimPrototype) {
        engine::Texture2D* texture = picture("engine_bubbles.png");
        const engine::Size size = texture->contentSize();
        // The picture holds four equal bands stacked from the top: a height of 64 gives bands 16
        // high, starting at 0, 16, 32 and 48.
        const float band = size.height / 4;
        m_flameAnimPrototype = engine::Animation::createFromRects(texture,
                                                                  {{0, 0, size.width, band},
                                                                   {0, band, size.width, band},
                                                                   {0, 2 * band, size.width, band},
                                                                   {0, 3 * band, size.width, band}},
                                                                  0.05f, 1);
        m_flameAnimPrototype->retain();  // shared by every ship for the whole run
    }
    return m_flameAnimPrototype;
}

bool BWEnemy::init() {
    if (!Node::init()) {
        return false;
    }
    // One hundredth of the visible height, so the sinking looks alike on different screens: a
    // height of 768 gives 7.68. It is worked out here and not in the constructor, and startDeath
    // needs it.
    m_sinkSpeed = 0.01f * BWAppSettings::visibleSize().height;
    m_resistances[kMeteor] = 0;
    m_resistances[kMine] = 0;
    setTag(lastId++);

    engine::Texture2D* flameTexture = picture("ship_flame.png");
    const engine::Size flameSize = flameTexture->contentSize();
    m_flame = engine::Sprite::createWithTexture(flameTexture, {0, 0, flameSize.width, flameSize.height / 3});
    m_flame->setAnchorPoint({0, 0.5f});
    addChild(m_flame, kFlameZ);

    engine::Texture2D* hull = picture(m_spritePath);
    const engine::Size hullSize = hull->contentSize();
    // The hull picture is three strips of equal height. The top one is the normal look and gives
    // the ship its size; the other two are the hit-flash frames used by fillPrototype.
    m_ship = engine::Sprite::createWithTexture(hull, {0, 0, hullSize.width, hullSize.height / 3});
    // The hull sprite must exist by now, since addParticles places the trail by its width. Adding
    // the trail before the hull does no harm, as its negative z order keeps it behind.
    if (BWAppSettings::instance()->isEffectsEnabled()) {
        addParticles();
    }
    addChild(m_ship);

    const engine::Size shown = m_ship->contentSize();
    // Turns a point measured in fractions from the hull's top left corner into an offset from its
    // middle, flipping y. With a hull of 200 by 100 and the point {0.76, 0.6}, the flame stands at
    // x = 0.26 * 200 = 52 and y = -0.1 * 100 = -10.
    m_flame->setPosition((m_flamePoint.x - 0.5f) * shown.width, (0.5f - m_flamePoint.y) * shown.height);
    m_flame->runAction(engine::RepeatForever::create(engine::Animate::create(flameAnimation())));

    // Last, so that hit flashes and death blasts draw over the hull.
    m_effectsNode = engine::Node::create();
    addChild(m_effectsNode);
    return true;
}

float BWEnemy::resistance(int projectileKind) const {
    // Looks the kind up without adding it to the map, which keeps the method const; an unknown
    // kind reads as 0, the same value setDamage uses.
    auto it = m_resistances.find(projectileKind);
    return it == m_resistances.end() ? 0.0f : it->second;
}

void BWEnemy::fillPrototype(engine::Animation*& animation) const {
    engine::Texture2D* texture = picture(m_spritePath);
    float w = texture->contentSize().width, h = texture->contentSize().height;
    // The normal strip comes last so that the hull is left with its usual look when the flash
    // ends. For a picture 300 high the strips start at 100, 200 and then 0.
    std::vector<engine::SpriteFrame*> frames = {
        engine::SpriteFrame::create(texture, {0, h / 3, w, h / 3}),
        engine::SpriteFrame::create(texture, {0, 2 * h / 3, w, h / 3}),
        engine::SpriteFrame::create(texture, {0, 0, w, h / 3}),
    };
    // Overwrites the caller's pointer and takes no reference of its own; sharedHitAnimation
    // retains the result.
    animation = engine::Animation::create(frames, 0.1f, 1);
}

engine::Animation* BWEnemy::sharedHitAnimation(engine::Animation*& prototype) {
    if (!prototype) {
        fillPrototype(prototype);
        prototype->retain();  // kept for the run
        BWSharedAnimations::releaseAtShutdown(prototype);
    }
    return prototype;
}

BWEnemy* BWEnemy::create(int type) {
    BWEnemy* enemy = makeEnemyOfKind(type);
    if (!enemy) {
        engine::logAssert("NO such enemy class");
        return nullptr;
    }
    if (!enemy->init()) {
        return nullptr;  // the pool lets it go
    }
    return enemy;
}

// ---- hits -------------------------------------------------------------------------

void BWEnemy::setDamage(float damage, int projectileKind) {
    if (m_destroyed) {
        return;
    }
    // Weapons the ship has no entry for meet no resistance.
    const float resist = m_resistances[projectileKind];
    // Resistance is the fraction taken off the hit: 20 damage against a resistance of 0.3 removes
    // 20 - 6 = 14, so 200 health falls to 186.
    m_health -= damage - damage * resist;
    // Written as "not greater than zero" so that a NaN also becomes 0 and counts as a kill,
    // instead of leaving a ship that no hit can finish.
    if (!(m_health > 0)) {
        m_health = 0;
    }

    // Must come before startDeath: that method uses the bar without a check, and getWidth()
    // returns 0 once m_destroyed is set. A ship killed by its first hit therefore gets a bar too.
    if (!m_healthBar) {
        const float width = getWidth();
        m_healthBar = BWProgressBar::create(width, kHealthBarHeight, BWProgressBar::BorderThin);
        m_healthBar->setPosition(-0.5f * width, 0.5f * getHeight());
        addChild(m_healthBar.get());
    }
    m_healthBar->setValue(m_health / m_maxHealth);

    if (m_health > 0) {
        showHitReaction();
    } else {
        startDeath(projectileKind);
    }
}

void BWEnemy::showHitReaction() {
    Battle* level = battle();
    const float width = getWidth(), height = getHeight();
    if (BWSmallExplosion* flash = BWSmallExplosion::create()) {
        const auto a = static_cast<float>(lrand48() % 10);
        const auto b = static_cast<float>(lrand48() % 10);
        flash->setPosition((a / 10 * 0.5f - 0.25f) * width, (b / 10 * 0.5f - 0.25f) * height);
        flash->setScale(level ? level->fieldScale() : 1.0f);
        m_effectsNode->addChild(flash);
        flash->play(BWSoundManager::SoundSmallExplosion);
    }
    if (level) {
        level->showHitParticles({position().x - 0.25f * width, position().y});
    }
    // A new flash replaces one still playing, so two never fight over the hull.
    m_ship->stopActionByTag(kHitFlashTag);
    engine::Action* flash = engine::Animate::create(hitAnimation());
    flash->setTag(kHitFlashTag);
    m_ship->runAction(flash);
}

// ---- death ------------------------------------------------------------------------

void BWEnemy::startDeath(int projectileKind) {
    engine::logDebug("enemy onDestroy");
    m_destroyed = true;
    Battle* level = battle();

    m_healthBar->removeFromParent();
    if (m_flame) {
        m_flame->stopAllActions();
        m_flame->removeFromParent();
        m_flame = nullptr;
    }

    BWDeathExplosion1* blast = BWDeathExplosion1::create();
    if (blast) {
        blast->setScale(3 * (level ? level->fieldScale() : 1.0f));
        m_effectsNode->addChild(blast);
    }

    if (m_body) {
        const b2Vec2 kick(0, -m_sinkSpeed * BWPhysicsScale::_p2m);
        const float mass = m_body->GetMass();
        if (mass > 0) {
            m_body->ApplyLinearImpulseToCenter(kick, true);
        } else {
            // Box2D leaves a body without density massless, and impulses then do
            // nothing: such a body takes the kick as if it weighed one unit.
            m_body->SetAwake(true);
            m_body->SetLinearVelocity(m_body->GetLinearVelocity() + kick);
        }
        if (m_frozen) {
            // The thaw puts the saved velocity back: it must carry the sinking too.
            m_savedVelocity += (mass > 0 ? 1 / mass : 1.0f) * kick;
        }
    }

    if (blast) {
        blast->addCallback(this, [this](BWExplosion* explosion) { deathAnim1Complete(explosion); });
        blast->play(BWSoundManager::SoundExplosion);
    }

    // The level may drop its last reference to the ship while it settles the kill.
    engine::RefPtr<BWEnemy> keep(this);
    if (level) {
        level->showHitParticles({position().x - 0.25f * getWidth(), position().y});
        level->onEnemyBeginDestroy(this);
    }
    if (g_countKill) {
        g_countKill(projectileKind);
    }
}

void BWEnemy::deathAnim1Complete(BWExplosion*) {
    if (m_ship) {
        m_ship->removeFromParent();
        m_ship = nullptr;
    }
    if (BWDeathExplosion2* blast = BWDeathExplosion2::create()) {
        blast->setScale(1);
        m_effectsNode->addChild(blast);
        blast->addCallback(this, [this](BWExplosion* explosion) { destroy(explosion); });
        blast->play(BWSoundManager::SoundNone);
    }
}

void BWEnemy::destroy(BWExplosion*) {
    if (Battle* level = battle()) {
        level->onEnemyEndDestroy(this);
    }
}

// ---- freezing ---------------------------------------------------------------------

void BWEnemy::freeze(float factor) {
    if (m_destroyed) {
        return;  // a dying ship sinks as it is
    }
    // The velocity is saved on the first freeze only. At speed 2 and factor 0.5 the ship saves 2
    // and moves at 1; saving again while frozen would store 1, and the thaw would leave the ship
    // slow for good.
    if (!m_frozen) {
        m_frozen = true;
        if (m_body) {
            m_savedVelocity = m_body->GetLinearVelocity();
            m_body->SetLinearVelocity(factor * m_savedVelocity);
        }
        // Built per freeze: freezes are rare and the sprite goes with the thaw.
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 4; ++i) {
            engine::Texture2D* texture = picture("explosions/freeze_" + std::to_string(i) + ".png");
            const engine::Size size = texture->contentSize();
            frames.push_back(engine::SpriteFrame::create(texture, {0, 0, size.width, size.height}));
        }
        m_freezeSprite = engine::Sprite::createWithSpriteFrame(frames.front());
        m_freezeSprite->runAction(
            engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.1f, 1))));
        const float iceWidth = m_freezeSprite->contentSize().width;
        const float hullWidth = m_ship ? m_ship->contentSize().width * m_ship->scaleX() : 0.0f;
        if (iceWidth > 0) {
            // Makes the ice one and a half times as wide as the hull: a hull 200 wide and ice 100
            // wide give a scale of 3. The check above avoids dividing by zero.
            m_freezeSprite->setScale(1.5f * hullWidth / iceWidth);
        }
        addChild(m_freezeSprite);
    }
    // Outside the block above, so that a repeated freeze restarts the time.
    m_freezeTimer = kFreezeDuration;
}

void BWEnemy::update(float dt) {
    // There is no check for a dying ship, so one killed while frozen still thaws and loses its
    // ice.
    if (!m_frozen) {
        return;
    }
    m_freezeTimer -= dt;
    if (m_freezeTimer <= 0) {
        m_freezeTimer = 0;
        if (m_body) {
            // Replaces whatever velocity the body has now, so any change made during a freeze is
            // lost unless it is also made to m_savedVelocity, as startDeath does.
            m_body->SetLinearVelocity(m_savedVelocity);
        }
        m_frozen = false;
        if (m_freezeSprite) {
            m_freezeSprite->removeFromParent();
            m_freezeSprite = nullptr;
        }
    }
}

// ---- the bubble trail ---------------------------------------------------------------

void BWEnemy::addParticles() {
    // A second call must not make another trail: the first would stay attached with no pointer
    // left to remove it.
    if (m_particles) {
        return;
    }
    m_particles = BWParticleShip::create();
    if (!m_particles) {
        return;
    }
    m_particles->setPosition(0.5f * (m_ship ? m_ship->contentSize().width : 0.0f), 0);
    addChild(m_particles, kTrailZ);
    // A trail restored while the battle stands still waits for it to go on.
    if (m_trailPaused) {
        m_particles->pauseSchedulerAndActions();
    }
}

void BWEnemy::removeParticles() {
    if (m_particles) {
        m_particles->removeFromParent();
        m_particles = nullptr;
    }
}

void BWEnemy::pause() {
    // Remembered even when there is no trail, so that addParticles can start a new one paused.
    m_trailPaused = true;
    if (m_particles) {
        m_particles->pauseSchedulerAndActions();
    }
}

void BWEnemy::resume() {
    m_trailPaused = false;
    if (m_particles) {
        m_particles->resumeSchedulerAndActions();
    }
}

// ---- bosses -----------------------------------------------------------------------

void BWEnemy::launchFromHere(Type kind) {
    if (Battle* level = battle()) {
        const engine::Vec2 here = position();
        level->addEnemy(kind, here.x, here.y);
    }
}

// ---- survival difficulty --------------------------------------------------------------

std::map<BWEnemy::Type, int> BWEnemy::_difficulties;
bool BWEnemy::_isDiffucultiesDefined = false;

void BWEnemy::defineEnemyDifficulties() {
    // Later calls leave the map as it stands, so values changed after the first call are not
    // reset.
    if (_isDiffucultiesDefined) {
        return;
    }
    _difficulties = {{Assault1, 5},  {Assault2, 12}, {Assault3, 18}, {Assault4, 10},  {Assault5, 23},  {Assault6, 24},
                     {Assault7, 45}, {Assault8, 18}, {Assault9, 20}, {Assault10, 45}, {Assault11, 60}, {Assault12, 91}};
    _isDiffucultiesDefined = true;
}
