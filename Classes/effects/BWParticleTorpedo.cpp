/*
 * Sets up a thin stream of rising bubbles that emits for up to 20 s, at a lower rate when effects
 * are off.
 */
#include "effects/BWParticleTorpedo.h"

#include "effects/BWParticleLook.h"

BWParticleTorpedo* BWParticleTorpedo::create() {
    auto* system = engine::makeAutoreleased<BWParticleTorpedo>();
    if (!system->init() || !system->initWithTotalParticles(100)) {
        return nullptr;  // the pool lets it go
    }
    return system;
}

bool BWParticleTorpedo::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(totalParticles)) {
        return false;
    }
    // Scales the bubble sizes only; the upward pull below is 200 at every screen width.
    const float k = bw_particles::screenFactor();
    const engine::Size window = bw_particles::windowSize();
    bw_particles::applyPlainLook(*this, "particleTexture.png");
    setDuration(20);
    // The bubbles rise while the shot falls.
    setGravity({0, 200});
    setAngle(0);
    setAngleVariance(0);
    setPositionVariance({0.001f * window.width, 0});
    setLife(1);
    setLifeVariance(0.5f);
    setStartSize(5 * k);
    setStartSizeVariance(3 * k);
    setEndSize(k);
    // A bubble lives at most 1.5 s, so at 5 a second only about 8 are alive at once, far below the
    // cap of 100.
    setEmissionRate(bw_particles::effectsEnabled() ? 5.0f : 3.0f);
    setStartColor({1, 1, 1, 1});
    setStartColorVariance(bw_particles::kNoVariance);
    setEndColor(bw_particles::kFadeToClear);
    setEndColorVariance(bw_particles::kFadeVariance);
    return true;
}
