// The battle the benchmarks measure: a campaign level with five top-level
// turrets of mixed kinds, its busiest wave under way.
#pragma once

#include "BWLevel.h"
#include "engine/HeadlessDriver.h"

struct BusyBattle {
    int pack, level;
    /// The wave sent (the one with the most ships) and its ship count.
    int wave = 0, ships = 0;

    /// Runs the level in the driver's director, puts the turrets up, sends the
    /// wave and returns the level (owned by the running scene).
    BWLevel* start(engine::HeadlessDriver& driver);
    /// The wave is beaten or the base is lost.
    static bool over(BWLevel* level);
};

/// Points the game at its assets and a throwaway data folder; quiet logs.
/// Returns the data folder (remove it at the end).
std::string prepareBenchmarkGame(int argc, char** argv);
/// Releases the game's singletons and the data folder.
void releaseBenchmarkGame(const std::string& dataFolder);
