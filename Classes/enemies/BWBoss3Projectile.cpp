#include "enemies/BWBoss3Projectile.h"

engine::Animation* BWBoss3Projectile::m_hitAnimation = nullptr;

// clang-format off
BWBoss3Projectile::BWBoss3Projectile()
    : BWEnemy({.type = Boss3Projectile, .health = 15.0f, .speed = 0.5f, .baseDamage = 30.0f,
               .spritePath = "enemies/ship_15_rocket.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWBoss3Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
