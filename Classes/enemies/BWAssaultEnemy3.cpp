/*
 * Hands BWEnemy figures that double Assault2's health, base damage and reward, from 10 to 20 each,
 * with the same flight band and resistances.
 */
#include "enemies/BWAssaultEnemy3.h"

engine::Animation* BWAssaultEnemy3::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy3::BWAssaultEnemy3()
    : BWEnemy({.type = Assault3, .health = 20.0f, .speed = 0.45f, .baseDamage = 20.0f, .reward = 20,
               .spritePath = "enemies/ship_3.png", .flightBandLow = 0.2f, .flightBandHigh = 0.7f,
               .resistLaser = 0.3f, .resistPlasma = 0.3f, .resistTorpedo = 0.3f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy3::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
