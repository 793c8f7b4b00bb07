// The balance table: every campaign level played by every strategy on
// several seeds, and survival by every strategy, written as Markdown.
#pragma once

#include "RobotGame.h"

#include <map>
#include <string>
#include <vector>

namespace robot {

struct LevelRow {
    int pack = 0;
    int level = 0;
    /// Per strategy, one result per seed.
    std::map<std::string, std::vector<GameResult>> games;
};

struct BalanceRun {
    std::vector<long> seeds;
    std::vector<std::string> strategies;
    std::vector<LevelRow> levels;
    /// Per strategy, one survival game per seed.
    std::map<std::string, std::vector<GameResult>> survival;
    double gameSeconds = 0;
    double wallSeconds = 0;

    /// Game seconds per wall second over every game played.
    double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
    void count(const GameResult& game);
};

/// One cell's summary of a strategy's games on a level, for the progress line.
std::string summary(const std::vector<GameResult>& games);
/// The best planner score of a level: its par.
int parScore(const LevelRow& row);
std::string balanceMarkdown(const BalanceRun& run);

}  // namespace robot
