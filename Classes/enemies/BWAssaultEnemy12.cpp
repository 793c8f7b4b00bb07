#include "BWAssaultEnemy12.h"

engine::Animation* BWAssaultEnemy12::m_hitAnimation = nullptr;

BWAssaultEnemy12::BWAssaultEnemy12()
    : BWEnemy(
          {Assault12, 150.0f, 0.375f, 100.0f, 60, "enemies/ship_12.png", 0.4f, 0.9f, 0.3f, 0.4f, 0.4f, {0.76f, 0.6f}}) {
}

engine::Animation* BWAssaultEnemy12::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
