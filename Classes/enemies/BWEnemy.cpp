#include "BWEnemy.h"

#include "BWAppSettings.h"
#include "BWEnemyKinds.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace {
// Weapon kinds that resistances name.
constexpr int kLaser = 1, kPlasma = 2, kTorpedo = 3, kMeteor = 4, kMine = 5;
}  // namespace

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
    m_resistances[kLaser] = stats.resistLaser;
    m_resistances[kPlasma] = stats.resistPlasma;
    m_resistances[kTorpedo] = stats.resistTorpedo;
}

bool BWEnemy::init() {
    if (!Node::init()) {
        return false;
    }
    m_sinkSpeed = 0.01f * BWAppSettings::visibleSize().height;
    m_resistances[kMeteor] = 0;
    m_resistances[kMine] = 0;
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_spritePath);
    engine::Size size = texture->contentSize();
    m_ship = engine::Sprite::createWithTexture(texture, {0, 0, size.width, size.height / 3});
    addChild(m_ship);
    return true;
}

float BWEnemy::resistance(int projectileKind) const {
    auto it = m_resistances.find(projectileKind);
    return it == m_resistances.end() ? 0.0f : it->second;
}

void BWEnemy::fillPrototype(engine::Animation*& animation) const {
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(m_spritePath);
    float w = texture->contentSize().width, h = texture->contentSize().height;
    std::vector<engine::SpriteFrame*> frames = {
        engine::SpriteFrame::create(texture, {0, h / 3, w, h / 3}),
        engine::SpriteFrame::create(texture, {0, 2 * h / 3, w, h / 3}),
        engine::SpriteFrame::create(texture, {0, 0, w, h / 3}),
    };
    animation = engine::Animation::create(frames, 0.1f, 1);
}

engine::Animation* BWEnemy::sharedHitAnimation(engine::Animation*& prototype) {
    if (!prototype) {
        fillPrototype(prototype);
        prototype->retain();  // kept for the run; released at shutdown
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
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}
