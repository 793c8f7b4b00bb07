// BWAssaultEnemy9: an assault ship (enemies/ship_9.png).
#pragma once

#include "enemies/BWEnemy.h"

class BWAssaultEnemy9 : public BWEnemy {
public:
    BWAssaultEnemy9();
    engine::Animation* hitAnimation() override;

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;
};
