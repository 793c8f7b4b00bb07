#include "BWAssaultEnemy4.h"

engine::Animation* BWAssaultEnemy4::m_hitAnimation = nullptr;

BWAssaultEnemy4::BWAssaultEnemy4()
    : BWEnemy({Assault4, 7.0f, 0.75f, 7.0f, 7, "enemies/ship_4.png", 0.2f, 0.9f, 0.2f, 0.2f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy4::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
