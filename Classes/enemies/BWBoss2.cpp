#include "enemies/BWBoss2.h"

engine::Animation* BWBoss2::m_hitAnimation = nullptr;

// clang-format off
BWBoss2::BWBoss2()
    : BWBoss({.type = Boss2, .health = 150.0f, .speed = 0.325f, .baseDamage = 100.0f, .reward = 60,
              .spritePath = "enemies/ship_14.png", .flightBandLow = 0.4f, .flightBandHigh = 0.9f,
              .resistLaser = 0.3f, .resistPlasma = 0.4f, .resistTorpedo = 0.4f, .flamePoint = {0.76f, 0.6f}},
             Boss2Projectile) {}
// clang-format on

engine::Animation* BWBoss2::hitAnimation() {
    // BWBoss holds no animation, so each boss passes its own.
    return sharedHitAnimation(m_hitAnimation);
}
