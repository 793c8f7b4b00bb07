// BWAssaultEnemy11: an assault ship (enemies/ship_11.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy11 : public BWEnemy {
public:
    BWAssaultEnemy11();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
