// The bubble trail behind an enemy ship. The ship owns it as a child and
// drops it when the player turns effects off. The particles are left in the
// water where they were born, so they trail behind the moving ship.
#pragma once

#include "engine/ParticleSystem.h"

class BWParticleShip : public engine::ParticleSystemQuad {
public:
    static BWParticleShip* create();
    bool initWithTotalParticles(int totalParticles);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWParticleShip() = default;
};
