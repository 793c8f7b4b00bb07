#include "enemies/BWAssaultEnemy9.h"

engine::Animation* BWAssaultEnemy9::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy9::BWAssaultEnemy9()
    : BWEnemy({.type = Assault9, .health = 14.0f, .speed = 0.6f, .baseDamage = 10.0f, .reward = 20,
               .spritePath = "enemies/ship_9.png", .flightBandLow = 0.3f, .flightBandHigh = 0.8f,
               .resistLaser = 0.3f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy9::hitAnimation() {
    // Each ship of this kind passes the same static.
    return sharedHitAnimation(m_hitAnimation);
}
