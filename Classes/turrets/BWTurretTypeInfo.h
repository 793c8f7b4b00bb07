// One turret kind at one level: what it costs, how its volley goes, how far
// it reaches, how hard it hits, and the pictures of its head, cannons and
// shots. Filled once by the turret catalogue and never changed afterwards.
#pragma once

#include "BWTurret.h"

#include <string>

class BWTurretTypeInfo {
public:
    /// An empty record: zero numbers, empty pictures. The catalogue hands one out for a kind and level it
    /// does not hold; nothing may rely on its numbers.
    BWTurretTypeInfo();
    BWTurretTypeInfo(BWTurret::TurretTypes type, int price, int upgradePrice, int maxLevel, int shotsPerCannon,
                     float shotInterval, float reloadTime, int projectileType, float turnSpeed, float range,
                     const std::string& headSprite, const std::string& cannonSprite, float damage,
                     float projectileSpeed, const std::string& projectileSprite, int cannonCount, float firstCannonX,
                     float cannonXStep, float firstCannonAngle, float cannonAngleStep, bool homing);

    const BWTurret::TurretTypes m_type;
    /// Gold to buy the kind; the same in every level of a kind.
    const int m_price;
    /// Gold to go from this level to the next; 0 at the kind's highest level.
    const int m_upgradePrice;
    /// The kind's last level; no upgrade is offered at or above it.
    const int m_maxLevel;
    /// Shots each cannon fires in one volley.
    const int m_shotsPerCannon;
    /// Seconds between two shots of one cannon within a volley.
    const float m_shotInterval;
    /// Seconds after a whole volley before the next may start.
    const float m_reloadTime;
    /// A BWProjectile::Type value. Kept for reference only: every shot takes its turret's type as its kind.
    const int m_projectileType;
    /// Degrees per frame the battery may turn towards its aim.
    const float m_turnSpeed;
    /// Width of the range band, as a fraction of half the window width.
    const float m_range;
    /// Three frames side by side: at rest, then two firing frames.
    const std::string m_headSprite;
    /// Three frames side by side; may be empty.
    const std::string m_cannonSprite;
    /// Damage of one shot; for shock turrets the slow-down factor.
    const float m_damage;
    /// Metres per second; beams do not fly.
    const float m_projectileSpeed;
    const std::string m_projectileSprite;
    const int m_cannonCount;
    /// Points: the first cannon's x offset in the battery, and what each further cannon adds.
    const float m_firstCannonX;
    const float m_cannonXStep;
    /// Degrees: the first cannon's rotation, and what each further cannon adds.
    const float m_firstCannonAngle;
    const float m_cannonAngleStep;
    /// Torpedoes: the cannons carry no picture and the shots lock on the turret's target.
    const bool m_homing;
};
