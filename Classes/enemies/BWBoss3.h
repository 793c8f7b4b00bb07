// BWBoss3: a boss (enemies/ship_15.png) whose volleys are of
// BWBoss3Projectile.
#pragma once

#include "enemies/BWBoss.h"

class BWBoss3 : public BWBoss {
public:
    BWBoss3();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
