#include "enemies/BWAssaultEnemy5.h"

engine::Animation* BWAssaultEnemy5::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy5::BWAssaultEnemy5()
    : BWEnemy({.type = Assault5, .health = 40.0f, .speed = 0.375f, .baseDamage = 40.0f, .reward = 30,
               .spritePath = "enemies/ship_5.png", .flightBandLow = 0.2f, .flightBandHigh = 0.6f,
               .resistLaser = 0.3f, .resistPlasma = 0.4f, .resistTorpedo = 0.3f, .flamePoint = {0.7f, 0.5f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy5::hitAnimation() {
    // One static pointer serves all ships of this kind.
    return sharedHitAnimation(m_hitAnimation);
}
