// BWAssaultEnemy12: an assault ship (enemies/ship_12.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy12 : public BWEnemy {
public:
    BWAssaultEnemy12();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
