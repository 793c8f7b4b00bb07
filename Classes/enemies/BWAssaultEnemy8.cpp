#include "enemies/BWAssaultEnemy8.h"

engine::Animation* BWAssaultEnemy8::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy8::BWAssaultEnemy8()
    : BWEnemy({.type = Assault8, .health = 10.0f, .speed = 0.68f, .baseDamage = 7.0f, .reward = 10,
               .spritePath = "enemies/ship_8.png", .flightBandLow = 0.2f, .flightBandHigh = 0.9f,
               .resistLaser = 0.4f, .resistPlasma = 0.4f, .resistTorpedo = 0.3f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy8::hitAnimation() {
    // The pointer is shared within this kind only.
    return sharedHitAnimation(m_hitAnimation);
}
