// A turret standing on a slot: a platform, a topping that rises out of it,
// and a battery of cannons that turns towards the enemy nearest the base.
// Its behaviour lives in BWTurret.cpp.
#pragma once

#include "engine/Scene.h"

class BWTurret : public engine::Layer {
public:
    /// Turret kinds; the shots of each kind use the same numbers.
    enum TurretTypes : int { Laser = 1, Plasma = 2, Torpedo = 3, Beam = 6, Flak = 7, Shock = 8 };
};
