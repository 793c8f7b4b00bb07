// BWBoss2: a boss (enemies/ship_14.png).
#pragma once

#include "BWEnemy.h"

class BWBoss2 : public BWEnemy {
public:
    BWBoss2();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
