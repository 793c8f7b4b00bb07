/*
 * Sets up a short burst of bubbles that start at rest and are lifted by gravity alone. The
 * particle cap and the emission rate both drop when effects are off.
 */
#include "effects/BWParticleExplosion.h"

#include "effects/BWParticleLook.h"

BWParticleExplosion* BWParticleExplosion::create() {
    auto* system = engine::makeAutoreleased<BWParticleExplosion>();
    if (!system->init() || !system->initWithTotalParticles(bw_particles::effectsEnabled() ? 12 : 8)) {
        return nullptr;  // the pool lets it go
    }
    return system;
}

bool BWParticleExplosion::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(totalParticles)) {
        return false;
    }
    const float k = bw_particles::screenFactor();
    const engine::Size window = bw_particles::windowSize();
    bw_particles::applyPlainLook(*this, "particleTexture.png");
    setDuration(0.5f);
    // Emission stops after half a second, but bubbles live 1 to 3 s, so the node can stay for
    // about 3.5 s.
    setAutoRemoveOnFinish(true);
    setGravity({0, 200 * k});
    setSpeed(0);
    setSpeedVariance(0);
    setAngle(0);
    setAngleVariance(0);
    setPositionVariance({0.01f * window.width, 0.005f * window.height});
    setLife(2);
    setLifeVariance(1);
    setStartSize(1.5f * k);
    setStartSizeVariance(0.5f * k);
    setEndSize(0.5f * k);
    // Half a second at 15 makes about 7 bubbles, under the cap of 12; at 10 it makes about 5,
    // under the cap of 8.
    setEmissionRate(bw_particles::effectsEnabled() ? 15.0f : 10.0f);
    setStartColor({1, 1, 1, 1});
    setStartColorVariance(bw_particles::kNoVariance);
    setEndColor(bw_particles::kFadeToClear);
    setEndColorVariance(bw_particles::kFadeVariance);
    return true;
}
