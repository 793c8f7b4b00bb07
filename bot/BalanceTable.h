// The balance table: every campaign level played by every strategy on many
// seeds, and survival by every strategy; the figures a designer reads from
// it (win rates, stars, medians), the difficulty curve's rules checked
// against them, and the table as Markdown and the curve as a picture.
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

/// A strategy's games on one level, summed up.
struct Figures {
    int games = 0;
    int wins = 0;
    /// Games won with one, two and three stars (index 1 to 3).
    int stars[4] = {};
    double winShare = 0;
    double threeStarShare = 0;
    /// Over every game, a lost one counting with its fallen base (0).
    double medianBase = 0;
    /// Over the games won.
    double medianScore = 0;
};
Figures figuresOf(const std::vector<GameResult>& games);

/// The curve every pack must follow, as shares 0 to 1. A run on few seeds
/// measures shares in steps of one game: `tolerance` widens every bound by that much.
struct CurveRules {
    double plannerWins = 0.98;
    double firstThreeStars = 0.80;
    double lastThreeStars = 0.35;
    double threeStarRise = 0.20;
    double baseDip = 0.25;
    double casualWinsFirst = 0.90;
    double casualLosesLast = 0.90;
    double tolerance = 0;
};

struct CurveProblem {
    /// One sentence naming the level and the rule.
    std::string text;
    /// A broken guarantee (the planner loses, idle wins) rather than a curve out of shape.
    bool guarantee = false;
    /// A rule on casual's results (the first-time player), rather than on the planner's or idle's.
    bool casual = false;
    /// A curve rule on one of the levels the game's design lays down wave by wave
    /// (1-1, 1-10, 3-10): tuning may not touch them, so their shape is reported, not mended.
    bool fixedLevel = false;
};
/// The levels the design lays down wave by wave, which tuning leaves as they are.
bool isFixedLevel(int pack, int level);
/// Every rule the run breaks; empty when the curve holds. Only the packs the
/// run played are judged, and only with the strategies it played.
std::vector<CurveProblem> curveProblems(const BalanceRun& run, const CurveRules& rules);

/// One cell's summary of a strategy's games on a level, for the progress line.
std::string summary(const std::vector<GameResult>& games);
std::string balanceMarkdown(const BalanceRun& run, const std::string& picture);
/// The curve, pack beside pack: the planner's median base and three-star share, casual's win rate.
std::string balanceSvg(const BalanceRun& run);

}  // namespace robot
