// BWAssaultEnemy3: an assault ship (enemies/ship_3.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy3 : public BWEnemy {
public:
    BWAssaultEnemy3();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
