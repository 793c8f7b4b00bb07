#include "BWAssaultEnemy6.h"

engine::Animation* BWAssaultEnemy6::m_hitAnimation = nullptr;

BWAssaultEnemy6::BWAssaultEnemy6()
    : BWEnemy({Assault6, 15.0f, 0.68f, 12.0f, 15, "enemies/ship_6.png", 0.2f, 0.7f, 0.4f, 0.4f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy6::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
