// One turret kind at one level: what it costs, how its volley goes, how far
// it reaches, how hard it hits, and the pictures of its head, cannons and
// shots. Filled once by the turret catalogue and never changed afterwards.
//
// Rows are written with the field names, and what a row leaves out is zero,
// empty or false. A record with nothing filled in is what the catalogue hands
// out for a kind and level it does not hold; nothing may rely on its numbers.
#pragma once

#include "turrets/BWTurret.h"

#include <string>

struct BWTurretTypeInfo {
    const BWTurret::TurretTypes m_type{};
    /// Gold to buy the kind; the same in every level of a kind.
    const int m_price = 0;
    /// Gold to go from this level to the next; 0 at the kind's highest level.
    const int m_upgradePrice = 0;
    /// The kind's last level; no upgrade is offered at or above it.
    const int m_maxLevel = 0;
    /// A BWProjectile::Type value. Kept for reference only: every shot takes its turret's type as its kind.
    const int m_projectileType = 0;
    /// Degrees per frame the battery may turn towards its aim.
    const float m_turnSpeed = 0;
    /// Width of the range band, as a fraction of half the window width.
    const float m_range = 0;

    /// Shots each cannon fires in one volley.
    const int m_shotsPerCannon = 0;
    /// Seconds between two shots of one cannon within a volley.
    const float m_shotInterval = 0;
    /// Seconds after a whole volley before the next may start.
    const float m_reloadTime = 0;
    /// Damage of one shot; for shock turrets the slow-down factor.
    const float m_damage = 0;
    /// Metres per second; beams do not fly.
    const float m_projectileSpeed = 0;

    const int m_cannonCount = 0;
    /// Points: the first cannon's x offset in the battery, and what each further cannon adds.
    const float m_firstCannonX = 0;
    const float m_cannonXStep = 0;
    /// Degrees: the first cannon's rotation, and what each further cannon adds.
    const float m_firstCannonAngle = 0;
    const float m_cannonAngleStep = 0;
    /// Torpedoes: the cannons carry no picture and the shots lock on the turret's target.
    const bool m_homing = false;

    /// Three frames side by side: at rest, then two firing frames.
    const std::string m_headSprite{};
    /// Three frames side by side; may be empty.
    const std::string m_cannonSprite{};
    const std::string m_projectileSprite{};
};
