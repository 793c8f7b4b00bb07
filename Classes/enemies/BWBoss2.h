// BWBoss2: a boss (enemies/ship_14.png) whose volleys are of
// BWBoss2Projectile.
#pragma once

#include "enemies/BWBoss.h"

class BWBoss2 : public BWBoss {
public:
    BWBoss2();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
