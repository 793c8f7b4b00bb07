#include "enemies/BWBoss2Projectile.h"

engine::Animation* BWBoss2Projectile::m_hitAnimation = nullptr;

// clang-format off
BWBoss2Projectile::BWBoss2Projectile()
    : BWEnemy({.type = Boss2Projectile, .health = 10.0f, .speed = 0.5f, .baseDamage = 20.0f,
               .spritePath = "enemies/ship_14_rocket.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWBoss2Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
