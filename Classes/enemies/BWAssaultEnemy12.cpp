/*
 * Hands BWEnemy the figures of a heavy ship: three times the health of Assault11 (150 against 50)
 * and four times its base damage (100 against 25).
 */
#include "enemies/BWAssaultEnemy12.h"

engine::Animation* BWAssaultEnemy12::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy12::BWAssaultEnemy12()
    : BWEnemy({.type = Assault12, .health = 150.0f, .speed = 0.375f, .baseDamage = 100.0f, .reward = 60,
               .spritePath = "enemies/ship_12.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .resistLaser = 0.3f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy12::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
