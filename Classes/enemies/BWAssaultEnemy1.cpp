#include "BWAssaultEnemy1.h"

#include "engine/Log.h"

engine::Animation* BWAssaultEnemy1::m_hitAnimation = nullptr;

BWAssaultEnemy1::BWAssaultEnemy1()
    : BWEnemy({Assault1, 5.0f, 0.75f, 5.0f, 5, "enemies/ship_1.png", 0.0f, 0.5f, 0.1f, 0.15f, 0.4f, {0.75f, 0.4f}}) {}

engine::Animation* BWAssaultEnemy1::hitAnimation() {
    if (!m_hitAnimation) {
        engine::log("m_hitAnimation->create");
    }
    return sharedHitAnimation(m_hitAnimation);
}
