// BWBoss1: a boss (enemies/ship_13.png).
#pragma once

#include "BWEnemy.h"

class BWBoss1 : public BWEnemy {
public:
    BWBoss1();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
