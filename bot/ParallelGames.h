// Many games at once, each in a process of its own: the game keeps its state
// in singletons, so one process plays one game at a time and separate
// processes are the safe way to use several cores.
#pragma once

#include "RobotGame.h"

#include <string>
#include <vector>

namespace robot {

struct GameJob {
    GameSetup setup;
    std::string strategy;
};

/// The most processes a run uses unless told otherwise: the machine is shared.
constexpr int kDefaultWorkers = 8;

/// Plays every job, at most `workers` at a time, and returns the results in
/// the order of the jobs (without the end state's JSON). A game whose process
/// failed comes back undecided with the hash "failed".
std::vector<GameResult> playAll(const std::vector<GameJob>& jobs, int workers);

/// One result as a line of text, and back (the way a worker reports).
std::string resultLine(const GameResult& result);
bool parseResultLine(const std::string& line, GameResult& result);

}  // namespace robot
