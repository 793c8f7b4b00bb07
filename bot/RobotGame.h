// One game played by the robot: the real game started as the program starts
// it, without a window and without drawing, with a fixed seed and a fresh
// profile; every frame the strategy may tap, then the frame is stepped,
// until the level is won or lost or the time runs out.
#pragma once

#include "RobotStrategy.h"

#include <cstdint>
#include <string>

namespace robot {

struct GameSetup {
    int pack = 0;
    int level = 0;
    bool survival = false;
    long seed = 1;
    /// Game time after which an undecided game is stopped.
    double maxGameSeconds = 3600;
    /// The robot taps the double-speed button whenever it is shown.
    bool fast = false;
    /// The visual-effects switch the profile starts with (the background's life draws random numbers too).
    bool effects = true;
    /// Where the taps go in the --script format, with the settings a replay needs (empty: nowhere).
    std::string recordPath;
};

/// What became of one super weapon in a game: bought in the shop, called in.
struct WeaponTally {
    int bought = 0;
    int used = 0;
};

struct GameResult {
    bool won = false;
    bool lost = false;
    /// 1 to 3 for a won level, else 0.
    int stars = 0;
    /// The base's health at the end, as a share of its full health.
    float baseHealth = 0;
    int score = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int survivalSeconds = 0;
    std::uint64_t frames = 0;
    int taps = 0;
    WeaponTally repairs, meteors, mines;
    /// Ships the meteor strikes sank.
    int meteorKills = 0;
    /// Slots bought open during the game.
    int slotsOpened = 0;
    /// The battle's hash and --dump-state JSON at the end.
    std::string hash;
    std::string state;
};

/// The scene name the program takes for the game (--scene).
std::string sceneName(const GameSetup& setup);

/// Plays one game. The assets are found near the program, as the game finds them.
GameResult playGame(const GameSetup& setup, RobotStrategy& strategy);
/// Finds the game's assets as the game does (once); false, after a message
/// naming every place looked in, when there are none.
bool useGameAssets();

}  // namespace robot
