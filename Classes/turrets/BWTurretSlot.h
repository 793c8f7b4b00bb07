// One of the five places on the base where a turret can stand: a platform
// picture at the slot's position. The HUD makes the five slots; a turret
// standing on a slot brings its own platform.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

class BWTurret;

class BWTurretSlot : public engine::Node {
public:
    static BWTurretSlot* create();
    /// The standard turret height the level lays the field out with.
    static float height();

    BWTurret* turret() const { return m_turret; }
    /// Binds a turret to the slot (null empties it).
    void put(BWTurret* turret) { m_turret = turret; }

private:
    BWTurretSlot() = default;
    bool initSlot();

    BWTurret* m_turret = nullptr;  // the level owns its turrets
    engine::Sprite* m_platform = nullptr;
};
