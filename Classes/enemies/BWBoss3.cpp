#include "BWBoss3.h"

engine::Animation* BWBoss3::m_hitAnimation = nullptr;

BWBoss3::BWBoss3()
    : BWEnemy({Boss3, 200.0f, 0.3f, 100.0f, 60, "enemies/ship_15.png", 0.4f, 0.9f, 0.3f, 0.4f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWBoss3::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}

void BWBoss3::update(float dt) {
    BWEnemy::update(dt);
    stepBossVolley(*this, m_volley, dt);
}

void BWBoss3::attack() {
    m_volley.start();
    makeShot();
}

void BWBoss3::makeShot() {
    m_volley.shotFired();
    launchFromHere(Boss3Projectile);
}
