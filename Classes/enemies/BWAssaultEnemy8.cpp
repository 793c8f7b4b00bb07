#include "BWAssaultEnemy8.h"

engine::Animation* BWAssaultEnemy8::m_hitAnimation = nullptr;

BWAssaultEnemy8::BWAssaultEnemy8()
    : BWEnemy({Assault8, 10.0f, 0.68f, 7.0f, 10, "enemies/ship_8.png", 0.2f, 0.9f, 0.4f, 0.4f, 0.3f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy8::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
