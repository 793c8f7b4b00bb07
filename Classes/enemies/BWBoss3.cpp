#include "enemies/BWBoss3.h"

engine::Animation* BWBoss3::m_hitAnimation = nullptr;

// clang-format off
BWBoss3::BWBoss3()
    : BWBoss({.type = Boss3, .health = 200.0f, .speed = 0.3f, .baseDamage = 100.0f, .reward = 60,
              .spritePath = "enemies/ship_15.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
              .resistLaser = 0.3f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}},
             Boss3Projectile) {}
// clang-format on

engine::Animation* BWBoss3::hitAnimation() {
    return sharedHitAnimation(m_hitAnimation);
}
