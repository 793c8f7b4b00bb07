/*
 * Hands BWEnemy figures that double Assault1's health, base damage and reward (10, 10 and 10
 * against 5 each) at a lower speed, 0.5 against 0.75.
 */
#include "enemies/BWAssaultEnemy2.h"

engine::Animation* BWAssaultEnemy2::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy2::BWAssaultEnemy2()
    : BWEnemy({.type = Assault2, .health = 10.0f, .speed = 0.5f, .baseDamage = 10.0f, .reward = 10,
               .spritePath = "enemies/ship_2.png", .flightBandLow = 0.2f, .flightBandHigh = 0.7f,
               .resistLaser = 0.3f, .resistPlasma = 0.3f, .resistTorpedo = 0.3f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy2::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
