// BWAssaultEnemy1: an assault ship (enemies/ship_1.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy1 : public BWEnemy {
public:
    BWAssaultEnemy1();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
