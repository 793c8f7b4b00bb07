// The puff of bubbles where a shot hits or something blows up. Whoever shows
// it adds it to a layer; it emits for half a second and takes itself out of
// the layer once its last bubble is gone. Lighter when effects are off.
#pragma once

#include "engine/ParticleSystem.h"

class BWParticleExplosion : public engine::ParticleSystemQuad {
public:
    static BWParticleExplosion* create();
    bool initWithTotalParticles(int totalParticles);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWParticleExplosion() = default;
};
