// BWAssaultEnemy6: an assault ship (enemies/ship_6.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy6 : public BWEnemy {
public:
    BWAssaultEnemy6();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
