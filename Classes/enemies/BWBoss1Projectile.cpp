#include "enemies/BWBoss1Projectile.h"

engine::Animation* BWBoss1Projectile::m_hitAnimation = nullptr;

// clang-format off
BWBoss1Projectile::BWBoss1Projectile()
    : BWEnemy({.type = Boss1Projectile, .health = 3.0f, .speed = 0.7f, .baseDamage = 10.0f,
               .spritePath = "enemies/ship_13_rocket.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWBoss1Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
