#include "BWBoss2.h"

engine::Animation* BWBoss2::m_hitAnimation = nullptr;

BWBoss2::BWBoss2()
    : BWEnemy({Boss2, 150.0f, 0.325f, 100.0f, 60, "enemies/ship_14.png", 0.4f, 0.9f, 0.3f, 0.4f, 0.4f, {0.76f, 0.6f}}) {
}

engine::Animation* BWBoss2::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}

void BWBoss2::update(float dt) {
    BWEnemy::update(dt);
    stepBossVolley(*this, m_volley, dt);
}

void BWBoss2::attack() {
    m_volley.start();
    makeShot();
}

void BWBoss2::makeShot() {
    m_volley.shotFired();
    launchFromHere(Boss2Projectile);
}
