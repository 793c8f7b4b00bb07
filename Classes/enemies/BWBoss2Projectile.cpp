#include "BWBoss2Projectile.h"

engine::Animation* BWBoss2Projectile::m_hitAnimation = nullptr;

BWBoss2Projectile::BWBoss2Projectile()
    : BWEnemy({Boss2Projectile,
               10.0f,
               0.5f,
               20.0f,
               0,
               "enemies/ship_14_rocket.png",
               0.4f,
               0.9f,
               0.0f,
               0.0f,
               0.0f,
               {0.76f, 0.6f}}) {}

engine::Animation* BWBoss2Projectile::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
