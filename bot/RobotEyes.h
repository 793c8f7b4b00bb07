// What the robot sees of a running level: what a player sees on the screen
// (the gold, the super-weapon stocks, the base's health, the ships on the
// field, the turrets on the slots) and the controls it could tap.
#pragma once

#include "enemies/BWEnemy.h"
#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "turrets/BWTurret.h"

#include <vector>

class BWLevel;
class BWTurretSlot;
class BWWindow;

namespace robot {

struct ShipSeen {
    BWEnemy::Type kind;
    engine::Vec2 position;
    float health = 0;
    /// The share of a shot's damage the kind shrugs off, by projectile kind
    /// (a player learns it from the ship's look and the game's guide).
    float resistLaser = 0, resistPlasma = 0, resistTorpedo = 0;
};

/// Tags of the HUD's controls.
enum class Control : int {
    Pause = 0,
    Meteors = 2,
    WeaponShop = 3,
    Mines = 4,
    NextWave = 6,
    SpeedUp = 7,
    NormalSpeed = 8,
    Repair = 9
};

class RobotEyes {
public:
    /// The level now running, or null (a menu, or between scenes).
    BWLevel* level() const;
    int gold() const;
    int meteors() const;
    int mines() const;
    int repairs() const;
    /// The base's health as a share of its full health, 0 to 1.
    float baseHealth() const;
    std::vector<ShipSeen> ships() const;
    /// The HUD's control with the tag, when it is shown and can be tapped.
    engine::MenuItem* control(Control which) const;
    /// The slot with the index 0 to 4, or null.
    BWTurretSlot* slot(int index) const;
    /// Where the base's front is drawn (scene x): ships strike it there.
    float baseFront() const;
    /// Where the slot with the index is drawn (scene x), or 0 when it is not there.
    float slotX(int index) const;
    /// The turrets standing on the field.
    std::vector<BWTurret*> turrets() const;
    /// The window open over the field, or null.
    BWWindow* window() const;
};

}  // namespace robot
