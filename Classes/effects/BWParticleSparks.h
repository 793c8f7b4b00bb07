// The sparks that fly off a turret while it is being upgraded; a child of
// the turret for the two seconds they are thrown.
#pragma once

#include "engine/ParticleSystem.h"

class BWParticleSparks : public engine::ParticleSystemQuad {
public:
    /// A small shower of 7 sparks.
    static BWParticleSparks* create();
    static BWParticleSparks* create(int totalParticles);
    bool initWithTotalParticles(int totalParticles);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWParticleSparks() = default;
};
