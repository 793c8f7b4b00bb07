// BWAssaultEnemy2: an assault ship (enemies/ship_2.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy2 : public BWEnemy {
public:
    BWAssaultEnemy2();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
