/*
 * Hands BWEnemy the figures of a slower, tougher ship than Assault10: 50 health against 30, speed
 * 0.45 against 0.68, in the same flight band.
 */
#include "enemies/BWAssaultEnemy11.h"

engine::Animation* BWAssaultEnemy11::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy11::BWAssaultEnemy11()
    : BWEnemy({.type = Assault11, .health = 50.0f, .speed = 0.45f, .baseDamage = 25.0f, .reward = 30,
               .spritePath = "enemies/ship_11.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .resistLaser = 0.4f, .resistPlasma = 0.4f, .resistTorpedo = 0.3f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy11::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
