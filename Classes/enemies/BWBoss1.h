// BWBoss1: a boss (enemies/ship_13.png) whose volleys are of
// BWBoss1Projectile.
#pragma once

#include "enemies/BWBoss.h"

class BWBoss1 : public BWBoss {
public:
    BWBoss1();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
