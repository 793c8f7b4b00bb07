// BWBoss1Projectile: a boss's projectile, itself an enemy that can be shot down (enemies/ship_13_rocket.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWBoss1Projectile : public BWEnemy {
public:
    BWBoss1Projectile();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
