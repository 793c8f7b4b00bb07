#include "BWLevel.h"

#include "BWAppSettings.h"

#include <cstdlib>

BWLevel* BWLevel::m_instance = nullptr;
float BWLevel::_m2p = 32;
float BWLevel::_p2m = 1.0f / 32;

BWLevel::BWLevel() { updatePhysicsScale(); }

BWLevel::~BWLevel() {
    if (m_enemies) {
        m_enemies->release();
    }
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

void BWLevel::updatePhysicsScale() {
    _m2p = BWAppSettings::visibleSize().width / 480.0f * 32.0f;
    _p2m = static_cast<float>(1.0 / static_cast<double>(_m2p));
}

bool BWLevel::initField() {
    if (!BWScene::init()) {
        return false;
    }
    m_instance = this;
    m_maxEnemyY = 0.9f * BWAppSettings::visibleSize().height;
    m_enemyLayer = engine::Node::create();
    addChild(m_enemyLayer);
    m_enemies = engine::RefArray<BWEnemy>::create();
    m_enemies->retain();
    return true;
}

BWEnemy* BWLevel::addEnemy(BWEnemy::Type type, const float& x, const float& y) {
    long r = lrand48();
    BWEnemy* enemy = BWEnemy::create(type);
    if (!enemy) {
        return nullptr;
    }
    enemy->setScale(m_scale);
    float band = enemy->flightBandLow() +
                 static_cast<float>(r % 10) / 10.0f * (enemy->flightBandHigh() - enemy->flightBandLow());
    float height = m_minEnemyY + (m_maxEnemyY - m_minEnemyY) * band;
    if (x != 0 && y != 0) {
        enemy->setPosition(x, y);
    } else {
        double width = static_cast<double>(enemy->getWidth()) * enemy->scaleX();
        enemy->setPosition(static_cast<float>(BWAppSettings::visibleSize().width + 0.5 * width), height);
    }
    m_enemyLayer->addChild(enemy);
    m_enemies->add(enemy);
    return enemy;
}
