// Who meets whom in the level's world. Each body carries one category and a
// mask of the categories it reacts to; two fixtures only touch when each is in
// the other's mask.
#pragma once

#include <cstdint>

namespace bw_collision {

using Bits = std::uint16_t;

// The categories (bit 0 is left to bodies nobody filters).
/// Turret shots, bombs, mines and meteor strikes.
constexpr Bits kProjectile = 1u << 1;
/// The walls just outside the field, where shots and ships leave it.
constexpr Bits kWall = 1u << 2;
constexpr Bits kEnemy = 1u << 3;
constexpr Bits kBase = 1u << 4;
/// A turret's range: it tells the turret which ships it can aim at.
constexpr Bits kRangeSensor = 1u << 5;

// What each category reacts to.
constexpr Bits kProjectileMask = kWall | kEnemy;
constexpr Bits kWallMask = kProjectile | kEnemy;
constexpr Bits kEnemyMask = kProjectile | kBase | kRangeSensor;
constexpr Bits kBaseMask = kEnemy;
constexpr Bits kRangeSensorMask = kEnemy;

}  // namespace bw_collision
