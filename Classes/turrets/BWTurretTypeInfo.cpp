/*
 * Fills a turret record from a full list of values, or from zeros, empty strings and false when
 * none are given; no value is checked.
 */
#include "BWTurretTypeInfo.h"

// The kind becomes 0, which is none of the TurretTypes, so an empty record cannot pass for a real
// turret kind.
BWTurretTypeInfo::BWTurretTypeInfo()
    : BWTurretTypeInfo(BWTurret::TurretTypes{}, 0, 0, 0, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, "", "", 0.0f, 0.0f, "", 0, 0.0f,
                       0.0f, 0.0f, 0.0f, false) {}

// The fields are const and can only be set in this initializer list. Arguments go by position, and
// neighbours of one type, such as price and upgradePrice, can change places without a compile
// error.
BWTurretTypeInfo::BWTurretTypeInfo(BWTurret::TurretTypes type, int price, int upgradePrice, int maxLevel,
                                   int shotsPerCannon, float shotInterval, float reloadTime, int projectileType,
                                   float turnSpeed, float range, const std::string& headSprite,
                                   const std::string& cannonSprite, float damage, float projectileSpeed,
                                   const std::string& projectileSprite, int cannonCount, float firstCannonX,
                                   float cannonXStep, float firstCannonAngle, float cannonAngleStep, bool homing)
    : m_type(type),
      m_price(price),
      m_upgradePrice(upgradePrice),
      m_maxLevel(maxLevel),
      m_shotsPerCannon(shotsPerCannon),
      m_shotInterval(shotInterval),
      m_reloadTime(reloadTime),
      m_projectileType(projectileType),
      m_turnSpeed(turnSpeed),
      m_range(range),
      m_headSprite(headSprite),
      m_cannonSprite(cannonSprite),
      m_damage(damage),
      m_projectileSpeed(projectileSpeed),
      m_projectileSprite(projectileSprite),
      m_cannonCount(cannonCount),
      m_firstCannonX(firstCannonX),
      m_cannonXStep(cannonXStep),
      m_firstCannonAngle(firstCannonAngle),
      m_cannonAngleStep(cannonAngleStep),
      m_homing(homing) {}
