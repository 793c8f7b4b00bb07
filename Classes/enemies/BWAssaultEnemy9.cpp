#include "BWAssaultEnemy9.h"

engine::Animation* BWAssaultEnemy9::m_hitAnimation = nullptr;

BWAssaultEnemy9::BWAssaultEnemy9()
    : BWEnemy({Assault9, 14.0f, 0.6f, 10.0f, 20, "enemies/ship_9.png", 0.3f, 0.8f, 0.3f, 0.4f, 0.4f, {0.76f, 0.6f}}) {}

engine::Animation* BWAssaultEnemy9::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
