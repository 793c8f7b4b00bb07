/*
 * Judges how hard a campaign is from the games robot strategies have played, and writes the result
 * as a Markdown page and an SVG chart. Lists of games go through figuresOf, which boils each down
 * to shares and medians; packFigures gathers those by level for one strategy, and both the rules
 * and the chart read that map. curveProblems applies the rules pack by pack, and balanceMarkdown
 * prints what it returns below the table. Packs and levels count from zero in the code and from
 * one in printed text. No state is kept between calls; each function works from what it is handed.
 */
#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace robot {

namespace {

// These three names are the keys the rules and the chart look up in each row's games. A run that
// files its games under another name yields empty figures, so the rules for that strategy report
// nothing.
constexpr const char* kPlanner = "planner";
constexpr const char* kCasual = "casual";
constexpr const char* kIdle = "idle";
// Fixes which levels count as closing ones and as finales, and how the chart's horizontal axis is
// divided.
constexpr int kLevelsPerPack = 10;
// In the first pack the curve starts after the teaching level.
constexpr int kTeachingLevels = 1;

// Takes its own copy, because sorting would otherwise reorder the caller's list. An empty list
// gives 0, which is how a strategy without a win gets a median score of 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 3, 5, 9 has middle = 2 and gives (3 + 5) /
    // 2 = 4.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Rounds to whole points for display only: 0.796 prints as 80%. The rules compare the unrounded
// shares.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

std::string levelName(int pack, int level) {
    return std::to_string(pack + 1) + "-" + std::to_string(level + 1);
}

// The figures of one strategy on every level of the pack the run played, by level index.
std::map<int, Figures> packFigures(const BalanceRun& run, int pack, const std::string& strategy) {
    // Ordered by level index, so the rules can find a level's neighbours with level - 1 and level
    // + 1, and the chart gets its points from left to right.
    std::map<int, Figures> figures;
    for (const LevelRow& row : run.levels) {
        auto games = row.games.find(strategy);
        // A level without games is left out rather than entered with zeros, which the rules would
        // read as a level lost every time.
        if (row.pack == pack && games != row.games.end() && !games->second.empty()) {
            figures[row.level] = figuresOf(games->second);
        }
    }
    return figures;
}

// Lists each pack once, in the order the rows first mention it; the problems are reported in that
// order.
std::vector<int> packsPlayed(const BalanceRun& run) {
    std::vector<int> packs;
    for (const LevelRow& row : run.levels) {
        if (std::find(packs.begin(), packs.end(), row.pack) == packs.end()) {
            packs.push_back(row.pack);
        }
    }
    return packs;
}

// In pack 0 this means indices 1 and 2 (printed 1-2 and 1-3), in the other packs indices 0 and 1.
bool isFirstTwo(int pack, int level) {
    const int first = pack == 0 ? kTeachingLevels : 0;
    return level == first || level == first + 1;
}

// With ten levels these are indices 8 and 9, printed as 9 and 10.
bool isLastTwo(int level) {
    return level >= kLevelsPerPack - 2;
}

// A shape rule broken on a level tuning may not change is named as such.
CurveProblem shapeRule(int pack, int level, std::string text) {
    CurveProblem problem{std::move(text)};
    problem.fixedLevel = isFixedLevel(pack, level);
    if (problem.fixedLevel) {
        problem.text += " (a level the design gives wave by wave)";
    }
    return problem;
}

// Checks one pack level by level. The win rule applies to fixed levels like any other and is added
// directly; the rules on the curve's shape go through shapeRule, which marks fixed levels.
void plannerProblems(int pack, const std::map<int, Figures>& planner, const CurveRules& rules,
                     std::vector<CurveProblem>& problems) {
    const double slack = rules.tolerance;
    // "Every game" is a guarantee: no game in the count may be lost.
    const double winSlack = rules.plannerWins >= 1 ? 0 : slack;
    for (const auto& [level, f] : planner) {
        const std::string name = levelName(pack, level);
        // With a required share of 0.98 and a tolerance of 0.01, say, the limit is 0.97: 96 wins
        // in 100 are reported, 98 are not. With a required share of 1 the slack is 0, and a single
        // loss is reported.
        if (f.winShare < rules.plannerWins - winSlack) {
            problems.push_back(
                {name + ": planner wins " + percent(f.winShare) + ", below " + percent(rules.plannerWins), true});
        }
        if (isFirstTwo(pack, level) && f.threeStarShare < rules.firstThreeStars - slack) {
            problems.push_back(shapeRule(pack, level,
                                         name + ": planner's three-star share " + percent(f.threeStarShare) +
                                             " is below " + percent(rules.firstThreeStars) + " on an opening level"));
        }
        if (isLastTwo(level) && f.threeStarShare > rules.lastThreeStars + slack) {
            problems.push_back(shapeRule(pack, level,
                                         name + ": planner's three-star share " + percent(f.threeStarShare) +
                                             " is above " + percent(rules.lastThreeStars) + " on a closing level"));
        }
        // The neighbour may be absent, at the start of a pack or because the run skipped that
        // level; the rules that compare levels are then passed over.
        auto before = planner.find(level - 1);
        // In pack 0 the first rise checked is from index 2 to index 3 (1-3 to 1-4), so the step
        // between the two opening levels is exempt. Elsewhere checking starts at index 1, the
        // first level with one before it.
        const bool curveStarted = pack != 0 || level > kTeachingLevels + 1;
        if (curveStarted && before != planner.end() &&
            f.threeStarShare > before->second.threeStarShare + rules.threeStarRise + slack) {
            problems.push_back(shapeRule(pack, level,
                                         name + ": planner's three-star share rises from " +
                                             percent(before->second.threeStarShare) + " to " +
                                             percent(f.threeStarShare)));
        }
        // Only a dip counts, not a steady decline: the level must lie below both neighbours by
        // more than the allowance. With neighbours at 0.90 and 0.80, an allowance of 0.25 and no
        // tolerance, a median base below 0.55 is reported.
        auto after = planner.find(level + 1);
        if (before != planner.end() && after != planner.end() &&
            f.medianBase < before->second.medianBase - rules.baseDip - slack &&
            f.medianBase < after->second.medianBase - rules.baseDip - slack) {
            problems.push_back(shapeRule(pack, level,
                                         name + ": planner's median base " + percent(f.medianBase) +
                                             " dips below both " + percent(before->second.medianBase) + " and " +
                                             percent(after->second.medianBase)));
        }
    }
}

// Adds the casual flag to what shapeRule builds, so a problem can carry both the fixed-level mark
// and this one.
CurveProblem casualsRule(int pack, int level, std::string text) {
    CurveProblem problem = shapeRule(pack, level, std::move(text));
    problem.casual = true;
    return problem;
}

void casualProblems(int pack, const std::map<int, Figures>& casual, const CurveRules& rules,
                    std::vector<CurveProblem>& problems) {
    for (const auto& [level, f] : casual) {
        const std::string name = levelName(pack, level);
        // Covers indices 0 to 2 of the first pack, the teaching level included, unlike isFirstTwo.
        if (pack == 0 && level < 3 && f.winShare < rules.casualWinsFirst - rules.tolerance) {
            problems.push_back(casualsRule(
                pack, level,
                name + ": casual wins " + percent(f.winShare) + ", below " + percent(rules.casualWinsFirst)));
        }
        // The rule is stated in losses, so the win share is turned round: 3 wins in 20 games give
        // a loss share of 0.85, which is reported when 0.90 is required and the tolerance is below
        // 0.05.
        if (isLastTwo(level) && 1 - f.winShare < rules.casualLosesLast - rules.tolerance) {
            problems.push_back(casualsRule(
                pack, level,
                name + ": casual loses only " + percent(1 - f.winShare) + ", below " + percent(rules.casualLosesLast)));
        }
    }
}

// Fills five table cells, each closed by its bar; the row's opening bar comes from the caller. The
// number and order of cells must match the header that balanceMarkdown builds for each strategy.
std::string cells(const std::vector<GameResult>& games) {
    const Figures f = figuresOf(games);
    char text[160];
    std::snprintf(text, sizeof text, " %s | %d/%d/%d | %s | %s | %.0f |", percent(f.winShare).c_str(), f.stars[1],
                  f.stars[2], f.stars[3], percent(f.threeStarShare).c_str(), percent(f.medianBase).c_str(),
                  f.medianScore);
    return text;
}

std::string seedList(const std::vector<long>& seeds) {
    if (seeds.empty()) {
        return "";
    }
    bool consecutive = true;
    for (std::size_t i = 1; i < seeds.size(); ++i) {
        consecutive = consecutive && seeds[i] == seeds[i - 1] + 1;
    }
    // Three or more seeds rising by one are shortened to a range: 1, 2, 3, 4 becomes "1 to 4". Two
    // seeds, or a list with gaps such as 1, 3, 5, are written out.
    if (consecutive && seeds.size() > 2) {
        return std::to_string(seeds.front()) + " to " + std::to_string(seeds.back());
    }
    std::string text;
    for (long seed : seeds) {
        text += (text.empty() ? "" : ", ") + std::to_string(seed);
    }
    return text;
}

std::string survivalSection(const BalanceRun& run) {
    std::string text = "\n## Survival\n\n| Strategy | minutes survived (each seed) | median |\n|---|---|---|\n";
    for (const std::string& strategy : run.strategies) {
        auto games = run.survival.find(strategy);
        // A strategy that played no survival games gets no row, while the heading and the closing
        // note are written regardless.
        if (games == run.survival.end()) {
            continue;
        }
        std::string each;
        std::vector<double> minutes;
        for (const GameResult& game : games->second) {
            // Gives entries such as "12.5, 30.0+". A game stopped at the limit enters the median
            // with the time it had reached, so its true length is understated there.
            char one[32];
            std::snprintf(one, sizeof one, "%s%.1f%s", each.empty() ? "" : ", ", game.survivalSeconds / 60.0,
                          game.lost ? "" : "+");
            each += one;
            minutes.push_back(game.survivalSeconds / 60.0);
        }
        char line[400];
        std::snprintf(line, sizeof line, "| %s | %s | %.1f |\n", strategy.c_str(), each.c_str(), median(minutes));
        text += line;
    }
    return text + "\nA + marks a survival game stopped at the time limit with the base still standing.\n";
}

}  // namespace

// shapeRule uses this to mark problems. The sentence naming 1-1, 1-10 and 3-10 in balanceMarkdown
// is plain text and has to be changed along with it.
bool isFixedLevel(int pack, int level) {
    // The teaching level and the first pack's finale, and the last pack's finale.
    return (pack == 0 && (level == 0 || level == kLevelsPerPack - 1)) || (pack == 2 && level == kLevelsPerPack - 1);
}

// Adds to the two time totals only; the game itself is not stored in the run.
void BalanceRun::count(const GameResult& game) {
    gameSeconds += game.gameSeconds;
    wallSeconds += game.wallSeconds;
}

Figures figuresOf(const std::vector<GameResult>& games) {
    Figures f;
    std::vector<double> bases, scores;
    for (const GameResult& game : games) {
        ++f.games;
        // A lost game counts as 0 whatever health it reports, so losses pull the median base down.
        // Scores are collected from won games alone.
        bases.push_back(game.won ? game.baseHealth : 0);
        if (game.won) {
            ++f.wins;
            // The clamp keeps the index within 1 to 3, so every win lands in one of the three star
            // counts and these add up to the wins.
            ++f.stars[std::clamp(game.stars, 1, 3)];
            scores.push_back(game.score);
        }
    }
    // Without games the division is skipped. Both shares are of all games, not of wins: 10 games
    // with 8 wins, 4 of them with three stars, give 0.8 and 0.4.
    if (f.games > 0) {
        f.winShare = static_cast<double>(f.wins) / f.games;
        f.threeStarShare = static_cast<double>(f.stars[3]) / f.games;
    }
    f.medianBase = median(bases);
    f.medianScore = median(scores);
    return f;
}

// A strategy missing from the run produces an empty map and hence no problems, so an empty result
// does not prove that every rule was tested.
std::vector<CurveProblem> curveProblems(const BalanceRun& run, const CurveRules& rules) {
    std::vector<CurveProblem> problems;
    for (int pack : packsPlayed(run)) {
        plannerProblems(pack, packFigures(run, pack, kPlanner), rules, problems);
        casualProblems(pack, packFigures(run, pack, kCasual), rules, problems);
        for (const auto& [level, f] : packFigures(run, pack, kIdle)) {
            // No tolerance here: a single win by the idle strategy is a problem.
            if (f.wins > 0) {
                problems.push_back({levelName(pack, level) + ": idle wins " + std::to_string(f.wins) + " of " +
                                        std::to_string(f.games),
                                    true});
            }
        }
    }
    return problems;
}

std::string summary(const std::vector<GameResult>& games) {
    const Figures f = figuresOf(games);
    char text[96];
    std::snprintf(text, sizeof text, "won %d/%d three stars %s base %s", f.wins, f.games,
                  percent(f.threeStarShare).c_str(), percent(f.medianBase).c_str());
    return text;
}

std::string balanceMarkdown(const BalanceRun& run, const std::string& picture) {
    std::string text =
        "# Balance table\n\nMade by `make balance`: the robot player (`brinewall-bot`) plays every "
        "campaign level with every strategy on the seeds " +
        seedList(run.seeds) + ", without drawing, on a fresh profile each game.\n\n";
    if (!picture.empty()) {
        text += "![The difficulty curve, pack by pack](" + picture + ")\n\n";
    }
    text +=
        "For each strategy: the share of games won; the games won with one, two and three stars; the "
        "three-star share of all games; the median base health left (a lost game counts 0) and the "
        "median score of the games won.\n\n"
        "- `idle` builds nothing and starts every wave at once.\n"
        "- `cheap` buys the cheapest turret, opens slots and takes the cheapest upgrade, and starts every "
        "wave at once.\n"
        "- `casual` plays as a first-time player: the dearest turret the gold covers on the slot nearest "
        "the ships, slots opened when the gold covers one and a turret, upgrades of what stands, and the "
        "next wave only once the field is clear; it never moves, sells or calls in a super weapon.\n"
        "- `planner` plays to win: it weighs every purchase by its damage per gold, moves turrets, sells one "
        "for a stronger kind once the gold has nothing else to wait for, and buys and calls in super weapons "
        "when the base is in danger.\n\n";
    text += "| Level |";
    // The separator line grows in step with the header, five columns per strategy; Markdown needs
    // both to have the same number of columns to show a table.
    std::string rule = "|---|";
    for (const std::string& strategy : run.strategies) {
        text += " " + strategy + " won | stars 1/2/3 | 3 stars | base | score |";
        rule += "---|---|---|---|---|";
    }
    text += "\n" + rule + "\n";
    for (const LevelRow& row : run.levels) {
        text += "| " + levelName(row.pack, row.level) + " |";
        for (const std::string& strategy : run.strategies) {
            auto games = row.games.find(strategy);
            // A level this strategy did not play still gets five blank cells, which keeps the
            // later strategies under their own headings.
            text += games == row.games.end() ? " | | | | |" : cells(games->second);
        }
        text += "\n";
    }
    // Judged by the default rules, while the text below spells the limits out by hand. Whoever
    // changes a default in CurveRules must change that text too.
    const std::vector<CurveProblem> problems = curveProblems(run, CurveRules{});
    text +=
        "\n## The curve's rules\n\nOver these seeds: the planner wins at least 98 % of games on every level; "
        "its three-star share is at least 80 % on each pack's first two levels (in the first pack the two "
        "after the teaching level), at most 35 % on the last two, and rises by no more than 20 points from "
        "one level to the next; its median base never dips more than 25 points below both neighbours; "
        "casual wins the first three levels on at least 90 % of seeds and loses each pack's last two on at "
        "least 90 %; idle loses every game. 1-1, 1-10 and 3-10 are given wave by wave by the game's design "
        "and are not tuned: a rule they break is marked so, and the tuning works around them.\n\n";
    if (problems.empty()) {
        text += "Every rule holds.\n";
    }
    for (const CurveProblem& problem : problems) {
        text += "- " + problem.text + "\n";
    }
    return text + survivalSection(run);
}

// Draws three panels side by side, one per pack, with a legend underneath. Constants give the
// layout: 50 + 3 * 300 + 2 * 30 + 20 = 1030 wide and 50 + 200 + 60 = 310 high.
std::string balanceSvg(const BalanceRun& run) {
    constexpr int kPanelWidth = 300, kPanelHeight = 200, kLeft = 50, kTop = 50, kGap = 30, kBottom = 60;
    constexpr int kWidth = kLeft + 3 * kPanelWidth + 2 * kGap + 20;
    constexpr int kHeight = kTop + kPanelHeight + kBottom;
    // Ten levels have nine gaps between them, so the step is 300 / 9, about 33.3, and the first
    // and last levels sit on the panel's edges.
    const double step = kPanelWidth / static_cast<double>(kLevelsPerPack - 1);
    struct Series {
        const char* strategy;
        const char* label;
        const char* colour;
        const char* dash;
        // A plain function pointer is enough because the lambdas below capture nothing; each picks
        // the one figure its line plots.
        double (*value)(const Figures&);
    };
    const Series series[] = {
        {kPlanner, "planner: median base health", "#1f77b4", "", [](const Figures& f) { return f.medianBase; }},
        {kPlanner, "planner: three-star share", "#e6a700", "", [](const Figures& f) { return f.threeStarShare; }},
        {kCasual, "casual: games won", "#2ca02c", "6,4", [](const Figures& f) { return f.winShare; }},
    };
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%%\" height=\"100%%\" "
                  "fill=\"white\"/>\n<text x=\"%d\" y=\"20\" font-size=\"15\">The difficulty curve over %zu seeds "
                  "a level</text>\n",
                  kWidth, kHeight, kWidth, kHeight, kLeft, run.seeds.size());
    std::string svg = buffer;
    // All three panels are drawn even if a pack was not played; such a panel has its grid but no
    // lines. The left edges fall at 50, 380 and 710.
    for (int pack = 0; pack < 3; ++pack) {
        const int x0 = kLeft + pack * (kPanelWidth + kGap);
        std::snprintf(buffer, sizeof buffer,
                      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#f4f8fb\" stroke=\"#999\"/>\n"
                      "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">pack %d</text>\n",
                      x0, kTop, kPanelWidth, kPanelHeight, x0 + kPanelWidth / 2, kTop - 8, pack + 1);
        svg += buffer;
        // Counts quarters from 0 to 4. SVG's y grows downwards, hence the 1 minus: step 3 gives y
        // = 50 + 200 * 0.25 = 100 and the label 75%.
        for (int tenth = 0; tenth <= 4; ++tenth) {
            const double y = kTop + kPanelHeight * (1 - tenth / 4.0);
            std::snprintf(buffer, sizeof buffer,
                          "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", x0, y,
                          x0 + kPanelWidth, y);
            svg += buffer;
            // The panels share one scale, so only the first carries the percentages.
            if (pack == 0) {
                std::snprintf(buffer, sizeof buffer, "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
                              kLeft - 6, y + 4, tenth * 25);
                svg += buffer;
            }
        }
        for (int level = 0; level < kLevelsPerPack; ++level) {
            std::snprintf(buffer, sizeof buffer, "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
                          x0 + level * step, kTop + kPanelHeight + 16, level + 1);
            svg += buffer;
        }
        for (const Series& line : series) {
            std::string points;
            // A share of 0.5 lands at y = 150, and level index 3 lies 100 to the right of the
            // panel's edge. A level that was not played adds no point, and the line runs straight
            // across the gap.
            for (const auto& [level, f] : packFigures(run, pack, line.strategy)) {
                std::snprintf(buffer, sizeof buffer, "%.1f,%.1f ", x0 + level * step,
                              kTop + kPanelHeight * (1 - line.value(f)));
                points += buffer;
            }
            if (points.empty()) {
                continue;
            }
            std::snprintf(buffer, sizeof buffer,
                          "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\" stroke-dasharray=\"%s\" "
                          "points=\"",
                          line.colour, line.dash);
            // The points are joined as a string instead of being formatted into the buffer, so its
            // size does not limit them.
            svg += buffer + points + "\"/>\n";
        }
    }
    // The legend repeats each line's colour and dash, with entries 260 apart starting at 50, 310
    // and 570. A longer label or a fourth series would need this spacing reconsidered.
    int x = kLeft;
    for (const Series& line : series) {
        std::snprintf(buffer, sizeof buffer,
                      "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"%s\" stroke-width=\"2.5\" "
                      "stroke-dasharray=\"%s\"/><text x=\"%d\" y=\"%d\">%s</text>\n",
                      x, kHeight - 18, x + 24, kHeight - 18, line.colour, line.dash, x + 30, kHeight - 14, line.label);
        svg += buffer;
        x += 260;
    }
    std::snprintf(buffer, sizeof buffer, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">level</text>\n", kWidth - 20,
                  kTop + kPanelHeight + 32);
    return svg + buffer + "</svg>\n";
}

}  // namespace robot
