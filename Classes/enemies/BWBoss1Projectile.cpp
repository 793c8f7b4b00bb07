#include "BWBoss1Projectile.h"

engine::Animation* BWBoss1Projectile::m_hitAnimation = nullptr;

BWBoss1Projectile::BWBoss1Projectile()
    : BWEnemy({Boss1Projectile,
               3.0f,
               0.7f,
               10.0f,
               0,
               "enemies/ship_13_rocket.png",
               0.4f,
               0.9f,
               0.0f,
               0.0f,
               0.0f,
               {0.76f, 0.6f}}) {}

engine::Animation* BWBoss1Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
