#include "BWAssaultEnemy11.h"

engine::Animation* BWAssaultEnemy11::m_hitAnimation = nullptr;

BWAssaultEnemy11::BWAssaultEnemy11()
    : BWEnemy(
          {Assault11, 50.0f, 0.45f, 25.0f, 30, "enemies/ship_11.png", 0.4f, 0.9f, 0.4f, 0.4f, 0.3f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy11::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
