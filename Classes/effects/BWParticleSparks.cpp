#include "effects/BWParticleSparks.h"

#include "effects/BWParticleLook.h"

BWParticleSparks* BWParticleSparks::create() {
    return create(7);
}

BWParticleSparks* BWParticleSparks::create(int totalParticles) {
    auto* system = engine::makeAutoreleased<BWParticleSparks>();
    if (!system->init() || !system->initWithTotalParticles(totalParticles)) {
        return nullptr;  // the pool lets it go
    }
    return system;
}

bool BWParticleSparks::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(totalParticles)) {
        return false;
    }
    bw_particles::applyPlainLook(*this, "pixel.png");
    setDuration(2);
    // Thrown up and to either side, then falling back.
    setGravity({0, -300});
    setSpeed(80);
    setSpeedVariance(80);
    setAngle(90);
    // Spreads the throw from 0 to 180 degrees around straight up, so no spark starts out
    // downwards.
    setAngleVariance(90);
    setPositionVariance({5, 0});
    setLife(1.5f);
    setLifeVariance(0);
    setStartSize(1);
    setStartSizeVariance(1);
    setEndSize(kStartSizeEqualToEndSize);
    // At this rate the default 7 sparks are out in 0.14 s; the cap then holds back new ones until
    // the first die at 1.5 s.
    setEmissionRate(50);
    setStartColor({1, 1, 1, 1});
    setStartColorVariance({0.1f, 0.1f, 0.1f, 0});
    // Cooling from white to a dim blue as they fade.
    setEndColor({0.2f, 0.3f, 0.5f, 0});
    setEndColorVariance(bw_particles::kNoVariance);
    return true;
}
