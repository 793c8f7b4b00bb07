#include "enemies/BWAssaultEnemy4.h"

engine::Animation* BWAssaultEnemy4::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy4::BWAssaultEnemy4()
    : BWEnemy({.type = Assault4, .health = 7.0f, .speed = 0.75f, .baseDamage = 7.0f, .reward = 7,
               .spritePath = "enemies/ship_4.png", .flightBandLow = 0.2f, .flightBandHigh = 0.9f,
               .resistLaser = 0.2f, .resistPlasma = 0.2f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy4::hitAnimation() {
    // Passes the kind's one pointer, whichever ship asks.
    return sharedHitAnimation(m_hitAnimation);
}
