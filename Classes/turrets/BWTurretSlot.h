// One of the five places on the base where a turret can stand: a platform
// and a touchable marker whose picture says what a tap does (buy a turret,
// nothing left to place, move the selected turret here). While a turret
// stands on it the marker is gone and the platform lowered (the turret brings
// its own). The HUD makes the five slots for its level; every tap goes to
// the level's HUD.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "turrets/BWTurretSlotArea.h"

class BWLevel;
class BWTurret;

class BWTurretSlot : public engine::Node {
public:
    enum States : int { Recompute = 0, Open = 1, Occupied = 2, Closed = 3, MoveTarget = 4 };

    static BWTurretSlot* create(BWLevel& level);
    ~BWTurretSlot() override;
    /// The standard turret height the level lays the field out with, at the level's scale.
    static float height(float levelScale);

    void state(States state);
    States state() const { return m_state; }
    /// Binds a turret to the slot (null empties it).
    void put(BWTurret* turret);
    BWTurret* turret() const { return m_turret; }
    void showPlatform();
    void hidePlatform();
    void area_onPress(engine::Node* sender, int event);

    BWTurretSlotArea* area() const { return m_area; }
    engine::Sprite* platform() const { return m_platform; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWTurretSlot(BWLevel& level) : m_level(level) {}
    bool initSlot();

    BWLevel& m_level;
    BWTurret* m_turret = nullptr;        // the level owns its turrets
    BWTurretSlotArea* m_area = nullptr;  // retained
    States m_state = Open;
    engine::Sprite* m_platform = nullptr;  // retained
};
