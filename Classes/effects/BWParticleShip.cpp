#include "effects/BWParticleShip.h"

#include "effects/BWParticleLook.h"

BWParticleShip* BWParticleShip::create() {
    auto* system = engine::makeAutoreleased<BWParticleShip>();
    // A generous cap: the pool only ever holds the few dozen bubbles alive at once.
    if (!system->init() || !system->initWithTotalParticles(10000)) {
        return nullptr;  // the pool lets it go
    }
    return system;
}

bool BWParticleShip::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(totalParticles)) {
        return false;
    }
    const float k = bw_particles::screenFactor();
    const engine::Size window = bw_particles::windowSize();
    bw_particles::applyPlainLook(*this, "particleTexture.png");
    setDuration(40);
    // Pushed back and a little up, as if left in the ship's wake.
    setGravity({100, 15});
    setAngle(0);
    setAngleVariance(0);
    setPositionVariance({0, 0.01f * window.height});
    setLife(3);
    setLifeVariance(0.5f);
    setStartSize(3 * k);
    setStartSizeVariance(2 * k);
    setEndSize(k);
    setEmissionRate(8);
    setStartColor({1, 1, 1, 0.5f});
    setStartColorVariance(bw_particles::kNoVariance);
    setEndColor(bw_particles::kFadeToClear);
    setEndColorVariance(bw_particles::kFadeVariance);
    return true;
}
