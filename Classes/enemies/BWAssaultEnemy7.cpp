#include "BWAssaultEnemy7.h"

engine::Animation* BWAssaultEnemy7::m_hitAnimation = nullptr;

BWAssaultEnemy7::BWAssaultEnemy7()
    : BWEnemy({Assault7, 75.0f, 0.34f, 100.0f, 50, "enemies/ship_7.png", 0.4f, 0.9f, 0.4f, 0.4f, 0.4f, {0.76f, 0.6f}}) {
}

engine::Animation* BWAssaultEnemy7::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
