#include "BWAssaultEnemy3.h"

engine::Animation* BWAssaultEnemy3::m_hitAnimation = nullptr;

BWAssaultEnemy3::BWAssaultEnemy3()
    : BWEnemy({Assault3, 20.0f, 0.45f, 20.0f, 20, "enemies/ship_3.png", 0.2f, 0.7f, 0.3f, 0.3f, 0.3f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy3::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
