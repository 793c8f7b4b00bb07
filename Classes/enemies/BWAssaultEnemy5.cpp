#include "BWAssaultEnemy5.h"

engine::Animation* BWAssaultEnemy5::m_hitAnimation = nullptr;

BWAssaultEnemy5::BWAssaultEnemy5()
    : BWEnemy({Assault5, 40.0f, 0.375f, 40.0f, 30, "enemies/ship_5.png", 0.2f, 0.6f, 0.3f, 0.4f, 0.3f, {0.7f, 0.5f}}) {}

engine::Animation* BWAssaultEnemy5::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
