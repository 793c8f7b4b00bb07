// The battle the benchmarks measure: a campaign level with five top-level
// turrets of mixed kinds, its busiest wave under way.
#pragma once

#include "battle/BWLevel.h"
#include "engine/HeadlessDriver.h"

#include <string>
#include <vector>

struct BusyBattle {
    int pack, level;
    /// The wave sent (the one with the most ships) and its ship count.
    int wave = 0, ships = 0;

    /// Makes the level catalogue anew (no level may be running: end the
    /// director before making the driver) and runs the level in the driver's director, puts the turrets up, sends the
    /// wave and returns the level (owned by the running scene).
    BWLevel* start(engine::HeadlessDriver& driver);
    /// The wave is beaten or the base is lost.
    static bool over(BWLevel* level);
};

/// Points the game at its assets and a throwaway data folder; quiet logs.
/// Returns the data folder (remove it at the end).
/// The value below which the share p of the values lies (p = 1 gives the largest).
double percentile(std::vector<double> values, double p);

/// Points the game at the assets (argv[1], or found above the program) and at
/// a fresh data folder inside `parent` (the temporary folder when empty);
/// returns that folder.
std::string prepareBenchmarkGame(int argc, char** argv, const std::string& parent = "");
/// Releases the game's singletons and the data folder.
void releaseBenchmarkGame(const std::string& dataFolder);
