// Seeding of the game's random generator (the C library's lrand48). Scenes
// seed it from the clock when they are built; a fixed seed set by the
// program (for tests and replays) replaces the clock everywhere.
#pragma once

#include <optional>

/// Seeds the generator from the clock, or from the fixed seed when one is set.
void seedRandomFromClock();
/// A fixed seed for the whole run; nullopt goes back to the clock.
void setFixedRandomSeed(std::optional<long> seed);
/// The fixed seed in force, if any.
std::optional<long> fixedRandomSeed();
