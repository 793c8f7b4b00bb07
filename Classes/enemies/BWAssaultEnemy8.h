// BWAssaultEnemy8: an assault ship (enemies/ship_8.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy8 : public BWEnemy {
public:
    BWAssaultEnemy8();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
