// BWBoss3: a boss (enemies/ship_15.png).
#pragma once

#include "BWEnemy.h"

class BWBoss3 : public BWEnemy {
public:
    BWBoss3();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
