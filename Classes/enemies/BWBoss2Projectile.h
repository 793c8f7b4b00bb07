// BWBoss2Projectile: a boss's projectile, itself an enemy that can be shot down (enemies/ship_14_rocket.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWBoss2Projectile : public BWEnemy {
public:
    BWBoss2Projectile();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
