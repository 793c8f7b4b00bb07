// BWAssaultEnemy5: an assault ship (enemies/ship_5.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy5 : public BWEnemy {
public:
    BWAssaultEnemy5();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
