// BWAssaultEnemy10: an assault ship (enemies/ship_10.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy10 : public BWEnemy {
public:
    BWAssaultEnemy10();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
