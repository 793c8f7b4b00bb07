// BWAssaultEnemy7: an assault ship (enemies/ship_7.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy7 : public BWEnemy {
public:
    BWAssaultEnemy7();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
