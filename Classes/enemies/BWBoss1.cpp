#include "BWBoss1.h"

engine::Animation* BWBoss1::m_hitAnimation = nullptr;

BWBoss1::BWBoss1()
    : BWEnemy({Boss1, 85.0f, 0.25f, 100.0f, 50, "enemies/ship_13.png", 0.4f, 0.9f, 0.4f, 0.4f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWBoss1::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}

void BWBoss1::update(float dt) {
    BWEnemy::update(dt);
    stepBossVolley(*this, m_volley, dt);
}

void BWBoss1::attack() {
    m_volley.start();
    makeShot();
}

void BWBoss1::makeShot() {
    m_volley.shotFired();
    launchFromHere(Boss1Projectile);
}
