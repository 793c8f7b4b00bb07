// One number for the state of a running battle, so that two runs can be
// compared at a glance: a replay of a recorded game must end on the same
// number as the game it recorded. It covers every ship (kind, position,
// health), every body of the physics world (shots, bombs, mines, ships:
// position, angle, velocity), every projectile on the field, the gold, the
// base's health, the super-weapon stocks, the wave counters, the survival
// clock and the frame counter. Nothing drawn only for the eye goes in.
#pragma once

#include <cstdint>
#include <string>

class BWLevel;

std::uint64_t battleHash(const BWLevel& level);
/// The hash as sixteen hexadecimal digits.
std::string battleHashText(const BWLevel& level);
