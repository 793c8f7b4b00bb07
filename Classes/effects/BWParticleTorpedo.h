// The bubbles a sinking bomb or meteor leaves behind; a child of the shot,
// gone with it.
#pragma once

#include "engine/ParticleSystem.h"

class BWParticleTorpedo : public engine::ParticleSystemQuad {
public:
    static BWParticleTorpedo* create();
    bool initWithTotalParticles(int totalParticles);

protected:
    BWParticleTorpedo() = default;
};
