// The curve's rules as the balance table judges them, on made-up results:
// each rule is broken just past its bound and holds on it.
#include "BalanceTable.h"

#include <gtest/gtest.h>

namespace {

robot::GameResult game(bool won, int stars, float base) {
    robot::GameResult result;
    result.won = won;
    result.lost = !won;
    result.stars = won ? stars : 0;
    result.baseHealth = won ? base : 0;
    return result;
}

// Ten games on a level: `threeStars` of them with three stars and a full base,
// the rest won with one star and the base at `base`, the last `losses` lost.
std::vector<robot::GameResult> tenGames(int threeStars, float base, int losses = 0) {
    std::vector<robot::GameResult> games;
    for (int i = 0; i < 10; ++i) {
        games.push_back(i >= 10 - losses ? game(false, 0, 0) : i < threeStars ? game(true, 3, 1) : game(true, 1, base));
    }
    return games;
}

// A second pack whose planner keeps every rule: three stars 9, 8, 7, ... 1, 0 in ten.
robot::BalanceRun goodPack() {
    robot::BalanceRun run;
    for (int level = 0; level < 10; ++level) {
        robot::LevelRow row{1, level, {}};
        row.games["planner"] = tenGames(9 - level, 0.5f);
        row.games["idle"] = tenGames(0, 0, 10);
        row.games["casual"] = tenGames(0, 0.5f, level >= 8 ? 10 : 0);
        run.levels.push_back(row);
    }
    return run;
}

std::vector<std::string> problems(const robot::BalanceRun& run) {
    std::vector<std::string> texts;
    for (const robot::CurveProblem& problem : robot::curveProblems(run, robot::CurveRules{})) {
        texts.push_back(problem.text);
    }
    return texts;
}

TEST(BalanceRules, APackThatKeepsEveryRuleHasNoProblem) {
    EXPECT_TRUE(problems(goodPack()).empty());
}

TEST(BalanceRules, EachRuleIsBrokenJustPastItsBound) {
    struct Case {
        const char* rule;
        int level;
        const char* strategy;
        std::vector<robot::GameResult> games;
        bool guarantee;
        // The check fails on every rule but casual's: those it only reports.
        bool casual;
    } cases[] = {
        {"planner loses one in ten", 4, "planner", tenGames(5, 0.5f, 1), true, false},
        {"idle wins one", 4, "idle", tenGames(0, 0.1f, 9), true, false},
        {"an opening level at 70 % three stars", 1, "planner", tenGames(7, 0.5f), false, false},
        {"a closing level at 40 % three stars", 8, "planner", tenGames(4, 0.5f), false, false},
        // Level 4 has five three-star games in ten, level 5 eight: a rise of 30 points.
        {"three stars rising 30 points", 5, "planner", tenGames(8, 0.5f), false, false},
        {"casual winning a closing level", 9, "casual", tenGames(0, 0.5f, 8), false, true},
    };
    for (const Case& c : cases) {
        robot::BalanceRun run = goodPack();
        run.levels[static_cast<std::size_t>(c.level)].games[c.strategy] = c.games;
        const std::vector<robot::CurveProblem> found = robot::curveProblems(run, robot::CurveRules{});
        ASSERT_EQ(found.size(), 1u) << c.rule;
        EXPECT_EQ(found.front().guarantee, c.guarantee) << c.rule;
        EXPECT_EQ(found.front().casual, c.casual) << c.rule;
        EXPECT_NE(found.front().text.find("2-" + std::to_string(c.level + 1) + ":"), std::string::npos) << c.rule;
    }
}

// The first pack's first three levels are the first-time player's to win.
TEST(BalanceRules, CasualLosingAnEarlyLevelIsCasualsRule) {
    robot::BalanceRun run;
    for (int level = 0; level < 3; ++level) {
        run.levels.push_back(robot::LevelRow{0, level, {{"casual", tenGames(0, 0.5f, level == 2 ? 2 : 1)}}});
    }
    const std::vector<robot::CurveProblem> found = robot::curveProblems(run, robot::CurveRules{});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found.front().text.find("1-3: casual wins 80%"), std::string::npos) << found.front().text;
    EXPECT_TRUE(found.front().casual);
    EXPECT_FALSE(found.front().guarantee);
}

TEST(BalanceRules, TheBoundsThemselvesHold) {
    robot::BalanceRun run = goodPack();
    run.levels[1].games["planner"] = tenGames(8, 0.5f);  // 80 %: the least an opening level may have
    run.levels[8].games["planner"] = tenGames(1, 0.5f);
    run.levels[9].games["planner"] = tenGames(0, 0.5f);
    run.levels[5].games["planner"] = tenGames(7, 0.5f);    // 20 points above level 4's 50 %
    run.levels[9].games["casual"] = tenGames(0, 0.5f, 9);  // loses 90 %
    EXPECT_TRUE(problems(run).empty());
}

TEST(BalanceRules, AMedianBaseDippingBelowBothNeighboursIsASpike) {
    robot::BalanceRun run = goodPack();
    // The openers' three stars as the rules want, every other game won with one star and the base at 80 %;
    // level 5 at 54 %, 26 points below both neighbours: a spike.
    for (robot::LevelRow& row : run.levels) {
        row.games["planner"] = tenGames(row.level == 0 ? 9 : row.level == 1 ? 8 : 0, 0.8f);
    }
    run.levels[5].games["planner"] = tenGames(0, 0.54f);
    std::vector<std::string> found = problems(run);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found.front().find("2-6: planner's median base 54%"), std::string::npos) << found.front();
    // 55 %: 25 points below both, the most a level may dip.
    run.levels[5].games["planner"] = tenGames(0, 0.55f);
    EXPECT_TRUE(problems(run).empty());
}

TEST(BalanceRules, ToleranceWidensEveryBoundByItsShareButNotAWinInEveryGame) {
    robot::BalanceRun run = goodPack();
    run.levels[4].games["planner"] = tenGames(5, 0.5f, 1);
    robot::CurveRules rules;
    EXPECT_EQ(robot::curveProblems(run, rules).size(), 1u);
    rules.tolerance = 0.1;  // one game in ten
    EXPECT_TRUE(robot::curveProblems(run, rules).empty());
    rules.plannerWins = 1;  // the check's guarantee: the lost game counts whatever the tolerance
    EXPECT_EQ(robot::curveProblems(run, rules).size(), 1u);
}

// The first pack's finale is laid down by the design: its shape is named as
// such (the check reports it rather than failing), its neighbour's is not.
TEST(BalanceRules, AShapeRuleOnALevelTheDesignGivesIsMarkedAsSuch) {
    robot::BalanceRun run;
    for (int level = 7; level < 10; ++level) {
        run.levels.push_back(robot::LevelRow{0, level, {{"planner", tenGames(level == 7 ? 0 : 4, 0.5f)}}});
    }
    const std::vector<robot::CurveProblem> found = robot::curveProblems(run, robot::CurveRules{});
    ASSERT_EQ(found.size(), 3u);  // 1-9 and 1-10 at 40 % three stars on a closing level, 1-9 rising 40 points
    for (const robot::CurveProblem& problem : found) {
        const bool onTheFinale = problem.text.rfind("1-10:", 0) == 0;
        EXPECT_EQ(problem.fixedLevel, onTheFinale) << problem.text;
        EXPECT_FALSE(problem.guarantee) << problem.text;
    }
}

}  // namespace
