#include "BWAssaultEnemy2.h"

engine::Animation* BWAssaultEnemy2::m_hitAnimation = nullptr;

BWAssaultEnemy2::BWAssaultEnemy2()
    : BWEnemy({Assault2, 10.0f, 0.5f, 10.0f, 10, "enemies/ship_2.png", 0.2f, 0.7f, 0.3f, 0.3f, 0.3f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy2::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
