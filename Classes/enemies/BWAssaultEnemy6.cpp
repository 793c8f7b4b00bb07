#include "enemies/BWAssaultEnemy6.h"

engine::Animation* BWAssaultEnemy6::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy6::BWAssaultEnemy6()
    : BWEnemy({.type = Assault6, .health = 15.0f, .speed = 0.68f, .baseDamage = 12.0f, .reward = 15,
               .spritePath = "enemies/ship_6.png", .flightBandLow = 0.2f, .flightBandHigh = 0.7f,
               .resistLaser = 0.4f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy6::hitAnimation() {
    // Passes the pointer kept for this kind alone.
    return sharedHitAnimation(m_hitAnimation);
}
