/*
 * Seeds lrand48 from a fixed seed or the clock.
 */
#include "core/BWRandom.h"

#include <cstdlib>
#include <ctime>

namespace {
std::optional<long> g_fixedSeed;
}

void setFixedRandomSeed(std::optional<long> seed) {
    g_fixedSeed = seed;
}

std::optional<long> fixedRandomSeed() {
    return g_fixedSeed;
}

void seedRandomFromClock() {
    // A fixed seed of 0 counts too: the optional is tested, not its value.
    srand48(g_fixedSeed ? *g_fixedSeed : static_cast<long>(std::time(nullptr)));
}
