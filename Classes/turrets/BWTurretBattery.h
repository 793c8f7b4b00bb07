// The rotating battery of a turret: its cannons, the reload time, the turn
// speed and the range of the turret's current level. It fires the volley.
#pragma once

#include "engine/Node.h"
#include "engine/RefArray.h"
#include "turrets/BWTurretCannon.h"
#include "turrets/BWTurretTypeInfo.h"

class BWTurret;

class BWTurretBattery : public engine::Node {
public:
    static BWTurretBattery* create(const BWTurretTypeInfo& record, BWTurret* turret);
    ~BWTurretBattery() override;

    /// Runs the volley: every cannon's shots in turn, then the reload.
    void openFire();
    void cannon_OnFire(BWTurretCannon* cannon);
    /// Shots this battery has fired so far (every call of cannon_OnFire).
    int shotsFired() const { return m_shotsFired; }

    float m_reloadTime = 0;
    float m_turnSpeed = 0;
    float m_range = 0;
    engine::RefArray<BWTurretCannon>* m_cannons = nullptr;  // retained
    BWTurret* m_turret = nullptr;                           // the owner

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurretBattery() = default;
    bool initWithRecord(const BWTurretTypeInfo& record, BWTurret* turret);

    int m_shotsFired = 0;
};
