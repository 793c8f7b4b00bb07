// One of the five places on the base where a turret can stand: a platform
// and a touchable marker whose picture says what a tap does (buy a turret,
// nothing left to place, move the selected turret here). While a turret
// stands on it the marker is gone and the platform lowered (the turret brings
// its own). The HUD makes the five slots for its level; every tap goes to
// the level's HUD, through the level (the field the slot stands in).
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "turrets/BWTurretSlotArea.h"

class BWTurret;

class BWTurretSlot : public engine::Node {
public:
    enum States : int { Recompute = 0, Open = 1, Occupied = 2, Closed = 3, MoveTarget = 4 };

    /// What a slot needs of the field it stands in. The level implements it;
    /// the turrets sit below the level and know it only through this.
    class Field {
    public:
        /// The scale the slot's platform is drawn at.
        virtual float fieldScale() const = 0;
        /// How many more turrets may be placed.
        virtual int freeSlots() const = 0;
        /// The player tapped the slot.
        virtual void turretSlotPressed(BWTurretSlot* slot) = 0;

    protected:
        ~Field() = default;
    };

    static BWTurretSlot* create(Field& field);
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
    explicit BWTurretSlot(Field& field) : m_field(field) {}
    bool initSlot();

    Field& m_field;
    BWTurret* m_turret = nullptr;        // the level owns its turrets
    BWTurretSlotArea* m_area = nullptr;  // retained
    States m_state = Open;
    engine::Sprite* m_platform = nullptr;  // retained
};
