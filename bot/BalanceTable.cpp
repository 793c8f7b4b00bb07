/*
 * Turns lists of finished games into text: a short progress line from summary() and the Markdown
 * report from balanceMarkdown(). Small helpers reduce one strategy's games to a count, a mean or a
 * string, and cells() joins them into the five columns that strategy fills in a level's row. The
 * run's time totals grow through count(), so the games have to be counted before the report is
 * made, or its speed figure comes out too low or as 0.
 */
#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>

namespace robot {

namespace {

int wins(const std::vector<GameResult>& games) {
    return static_cast<int>(std::count_if(games.begin(), games.end(), [](const GameResult& g) { return g.won; }));
}

// Averages whatever number the callable picks out of a game, so one loop serves health, score and
// times alike. An empty list gives 0 instead of dividing zero by zero, which would print as nan.
template <class Figure>
double mean(const std::vector<GameResult>& games, Figure figure) {
    if (games.empty()) {
        return 0;
    }
    double sum = 0;
    for (const GameResult& game : games) {
        sum += figure(game);
    }
    return sum / static_cast<double>(games.size());
}

std::string clock(double seconds) {
    char text[32];
    // Rounds to whole seconds before splitting into minutes, so that 59.6 becomes 60 and prints as
    // 1:00, never as 0:60.
    const int whole = static_cast<int>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// Stars of each seed's game, "-" for a lost one.
std::string stars(const std::vector<GameResult>& games) {
    std::string text;
    for (const GameResult& game : games) {
        // One mark per game without separators, in the order of the list: a win with 3 stars, a
        // loss and a win with 2 stars give "3-2".
        text += game.won ? std::to_string(game.stars) : "-";
    }
    return text;
}

// Five cells that continue a row: the text starts after a bar already written and ends with its
// own. Adding or dropping a cell here means changing the column titles, the rule and the blank
// cells in balanceMarkdown() too.
std::string cells(const std::vector<GameResult>& games) {
    char text[160];
    std::snprintf(text, sizeof text, " %d/%zu | %s | %.0f%% | %.0f | %s |", wins(games), games.size(),
                  stars(games).c_str(), 100 * mean(games, [](const GameResult& g) { return g.baseHealth; }),
                  mean(games, [](const GameResult& g) { return g.score; }),
                  clock(mean(games, [](const GameResult& g) { return g.gameSeconds; })).c_str());
    return text;
}

}  // namespace

void BalanceRun::count(const GameResult& game) {
    gameSeconds += game.gameSeconds;
    wallSeconds += game.wallSeconds;
}

std::string summary(const std::vector<GameResult>& games) {
    char text[96];
    std::snprintf(text, sizeof text, "won %d/%zu stars %s health %.0f%%", wins(games), games.size(),
                  stars(games).c_str(), 100 * mean(games, [](const GameResult& g) { return g.baseHealth; }));
    return text;
}

// A lost game does not count however high its score: a loss with 900 and a win with 700 give a par
// of 700. Par is 0 when the planner did not play the level or won none of its games.
int parScore(const LevelRow& row) {
    int par = 0;
    auto planner = row.games.find("planner");
    if (planner != row.games.end()) {
        for (const GameResult& game : planner->second) {
            if (game.won) {
                par = std::max(par, game.score);
            }
        }
    }
    return par;
}

std::string balanceMarkdown(const BalanceRun& run) {
    std::string seeds;
    for (long seed : run.seeds) {
        seeds += (seeds.empty() ? "" : ", ") + std::to_string(seed);
    }
    char header[512];
    std::snprintf(header, sizeof header,
                  "# Balance table\n\n"
                  "Made by `make balance`: the robot player (`brinewall-bot`) plays every campaign level with "
                  "every strategy on the seeds %s, without drawing. Played at %.0f times real time "
                  "(game seconds per wall second over every game below).\n\n"
                  "For each strategy: levels won of the games played, the stars of each game (- for a lost one), "
                  "the base's health kept, the score and the game time (means over the seeds). "
                  "Par is the best `planner` score.\n\n",
                  seeds.c_str(), run.speed());
    std::string text = header;
    text += "| Level |";
    // The rule under the titles grows in step with them, because a Markdown table needs as many
    // rule cells as title cells: one for the level, five per strategy, one for par.
    std::string rule = "|---|";
    for (const std::string& strategy : run.strategies) {
        text += " " + strategy + " won | stars | health | score | time |";
        rule += "---|---|---|---|---|";
    }
    text += " Par |\n";
    text += rule;
    text += "---|\n";
    for (const LevelRow& row : run.levels) {
        char name[32];
        // Packs and levels count from 0 in the data and from 1 in the table, so pack 0, level 4 is
        // shown as 1-5.
        std::snprintf(name, sizeof name, "| %d-%d |", row.pack + 1, row.level + 1);
        text += name;
        for (const std::string& strategy : run.strategies) {
            auto games = row.games.find(strategy);
            // A strategy without games on this level still takes up its five cells, left blank;
            // otherwise the later strategies and the par would slide under the wrong titles.
            text += games == row.games.end() ? " | | | | |" : cells(games->second);
        }
        char par[32];
        std::snprintf(par, sizeof par, " %d |\n", parScore(row));
        text += par;
    }
    text += "\n## Survival\n\n| Strategy | minutes survived (each seed) | mean |\n|---|---|---|\n";
    for (const std::string& strategy : run.strategies) {
        auto games = run.survival.find(strategy);
        // Here a strategy is a row, not a group of columns, so one without survival games can be
        // left out without upsetting the table.
        if (games == run.survival.end()) {
            continue;
        }
        std::string each;
        for (const GameResult& game : games->second) {
            char minutes[32];
            // Games of 498 and 754 seconds, the second stopped with the base standing, read "8.3,
            // 12.6+".
            std::snprintf(minutes, sizeof minutes, "%s%.1f%s", each.empty() ? "" : ", ", game.survivalSeconds / 60.0,
                          game.lost ? "" : "+");
            each += minutes;
        }
        char line[160];
        // Games stopped at the limit enter the mean with the time they had reached, so with a + in
        // the row the mean is a lower bound for how long the strategy lasts.
        std::snprintf(line, sizeof line, "| %s | %s | %.1f |\n", strategy.c_str(), each.c_str(),
                      mean(games->second, [](const GameResult& g) { return g.survivalSeconds; }) / 60.0);
        text += line;
    }
    text += "\nA + marks a survival game stopped at the time limit with the base still standing.\n";
    return text;
}

}  // namespace robot
