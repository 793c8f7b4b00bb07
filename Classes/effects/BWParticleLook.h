// What the game's particle effects share: the screen factor their sizes and
// forces scale with, and the plain look every one of them starts from.
#pragma once

#include "core/BWAppSettings.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

namespace bw_particles {

/// Visible width over 480: effects were tuned on a 480-point-wide screen.
inline float screenFactor() {
    return BWAppSettings::visibleSize().width / 480.0f;
}

/// The scene's size, which position spreads are fractions of.
inline engine::Size windowSize() {
    return BWAppSettings::visibleSize();
}

inline bool effectsEnabled() {
    return BWAppSettings::instance()->isEffectsEnabled();
}

/// Gravity mode with no radial or tangential pull, alpha blending, and the
/// picture every particle shows.
inline void applyPlainLook(engine::ParticleSystemQuad& system, const char* texturePath) {
    system.setRadialAccel(0);
    system.setRadialAccelVariance(0);
    system.setTangentialAccel(0);
    system.setTangentialAccelVariance(0);
    system.setBlendAdditive(false);
    system.setTexture(engine::TextureCache::instance().addImage(texturePath));
}

/// Bubbles fade out from their start colour to clear, some faster than others.
constexpr engine::Color4F kFadeToClear{1, 1, 1, 0};
constexpr engine::Color4F kFadeVariance{0, 0, 0, 0.3f};
constexpr engine::Color4F kNoVariance{0, 0, 0, 0};

}  // namespace bw_particles
