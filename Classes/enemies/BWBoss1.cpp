#include "enemies/BWBoss1.h"

engine::Animation* BWBoss1::m_hitAnimation = nullptr;

// clang-format off
BWBoss1::BWBoss1()
    : BWBoss({.type = Boss1, .health = 85.0f, .speed = 0.25f, .baseDamage = 100.0f, .reward = 50,
              .spritePath = "enemies/ship_13.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
              .resistLaser = 0.4f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}},
             Boss1Projectile) {}
// clang-format on

engine::Animation* BWBoss1::hitAnimation() {
    // The static is this boss's own, not BWBoss's.
    return sharedHitAnimation(m_hitAnimation);
}
