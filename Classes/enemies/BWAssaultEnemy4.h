// BWAssaultEnemy4: an assault ship (enemies/ship_4.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy4 : public BWEnemy {
public:
    BWAssaultEnemy4();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
