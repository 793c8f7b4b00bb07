#include "BWBoss3Projectile.h"

engine::Animation* BWBoss3Projectile::m_hitAnimation = nullptr;

BWBoss3Projectile::BWBoss3Projectile()
    : BWEnemy({Boss3Projectile,
               15.0f,
               0.5f,
               30.0f,
               0,
               "enemies/ship_15_rocket.png",
               0.4f,
               0.9f,
               0.0f,
               0.0f,
               0.0f,
               {0.76f, 0.6f}}) {}

engine::Animation* BWBoss3Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
