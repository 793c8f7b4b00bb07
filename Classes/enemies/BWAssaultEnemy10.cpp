/*
 * Hands the figures of a fairly quick ship to BWEnemy: 30 health at speed 0.68.
 */
#include "enemies/BWAssaultEnemy10.h"

engine::Animation* BWAssaultEnemy10::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy10::BWAssaultEnemy10()
    : BWEnemy({.type = Assault10, .health = 30.0f, .speed = 0.68f, .baseDamage = 15.0f, .reward = 25,
               .spritePath = "enemies/ship_10.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .resistLaser = 0.4f, .resistPlasma = 0.3f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy10::hitAnimation() {
    // Passes this kind's own static pointer, so its animation stays apart from other kinds'.
    return sharedHitAnimation(m_hitAnimation);
}
