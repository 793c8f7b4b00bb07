#include "BWAssaultEnemy10.h"

engine::Animation* BWAssaultEnemy10::m_hitAnimation = nullptr;

BWAssaultEnemy10::BWAssaultEnemy10()
    : BWEnemy(
          {Assault10, 30.0f, 0.68f, 15.0f, 25, "enemies/ship_10.png", 0.4f, 0.9f, 0.4f, 0.3f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy10::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
