#include "enemies/BWAssaultEnemy7.h"

engine::Animation* BWAssaultEnemy7::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy7::BWAssaultEnemy7()
    : BWEnemy({.type = Assault7, .health = 75.0f, .speed = 0.34f, .baseDamage = 100.0f, .reward = 50,
               .spritePath = "enemies/ship_7.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
               .resistLaser = 0.4f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy7::hitAnimation() {
    // All ships of the kind go through this one pointer.
    return sharedHitAnimation(m_hitAnimation);
}
