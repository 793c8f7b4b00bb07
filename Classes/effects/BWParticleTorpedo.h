// The bubbles a sinking bomb or meteor leaves behind; a child of the shot,
// gone with it.
#pragma once

#include "engine/ParticleSystem.h"

class BWParticleTorpedo : public engine::ParticleSystemQuad {
public:
    static BWParticleTorpedo* create();
    bool initWithTotalParticles(int totalParticles);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWParticleTorpedo() = default;
};
