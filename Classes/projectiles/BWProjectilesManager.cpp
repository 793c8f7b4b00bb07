#include "BWProjectilesManager.h"

#include "BWBaseDamageExplosion.h"
#include "BWEnemy.h"
#include "BWLevel.h"
#include "BWParticleExplosion.h"

#include <box2d/box2d.h>

namespace {
constexpr std::uint16_t kCategoryEnemy = 0x0008;
constexpr std::uint16_t kCategoryBase = 0x0010;

std::uint16_t categoryOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits;
}

template <class T>
T* ownerOf(b2Fixture* fixture) {
    return reinterpret_cast<T*>(fixture->GetBody()->GetUserData().pointer);
}
}  // namespace

BWProjectilesManager* BWProjectilesManager::create() {
    auto* manager = new BWProjectilesManager();
    manager->autorelease();
    return manager;
}

void BWProjectilesManager::setup(engine::Node* layer, b2World* world) {
    m_layer = layer;
    m_world = world;
}

void BWProjectilesManager::update(float) {}

void BWProjectilesManager::onContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    for (int order = 0; order < 2; ++order, std::swap(a, b)) {
        if (categoryOf(a) == kCategoryEnemy && categoryOf(b) == kCategoryBase) {
            if (BWEnemy* enemy = ownerOf<BWEnemy>(a); enemy && BWLevel::m_instance) {
                BWLevel::m_instance->onEnemyHitsBase(enemy);
            }
            return;
        }
    }
}

void BWProjectilesManager::onEndContact(b2Contact*) {}

void BWProjectilesManager::showExplosion(engine::Vec2 point, float scale, engine::Node* node) {
    engine::Node* parent = node ? node : m_layer;
    if (!parent) {
        return;
    }
    if (node) {
        point = node->convertToNodeSpace(point);
    }
    float levelScale = BWLevel::m_instance ? BWLevel::m_instance->m_scale : 1.0f;
    if (BWBaseDamageExplosion* explosion = BWBaseDamageExplosion::create()) {
        explosion->setScale(scale * levelScale);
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

void BWProjectilesManager::removeRocketsFromEnemy(BWEnemy*) {}
