/*
 * Hands the ship's figures to BWEnemy and gives the kind its own hit animation pointer.
 */
#include "enemies/BWAssaultEnemy1.h"

#include "engine/Log.h"

engine::Animation* BWAssaultEnemy1::m_hitAnimation = nullptr;

// clang-format off
BWAssaultEnemy1::BWAssaultEnemy1()
    : BWEnemy({.type = Assault1, .health = 5.0f, .speed = 0.75f, .baseDamage = 5.0f, .reward = 5,
               .spritePath = "enemies/ship_1.png", .flightBandHigh = 0.5f, .resistLaser = 0.1f,
               .resistPlasma = 0.15f, .resistTorpedo = 0.4f, .flamePoint = {0.75f, 0.4f}}) {}
// clang-format on

engine::Animation* BWAssaultEnemy1::hitAnimation() {
    // Logs only while the shared pointer is still null, so not again once the animation has been
    // stored.
    if (!m_hitAnimation) {
        engine::logDebug("m_hitAnimation->create");
    }
    return sharedHitAnimation(m_hitAnimation);
}
