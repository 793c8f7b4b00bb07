// Each move a strategy has beyond building is seen in a real game: the
// planner buys repairs and meteor strikes in the super-weapon shop and calls
// them in (the meteors sinking ships) and sells for a stronger kind, and
// cheap buys slots open.
#include "ParallelGames.h"
#include "RobotStrategy.h"
#include "turrets/BWTurret.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <vector>

namespace {

// Each game in a process of its own, as a player's first game of the level.
robot::GameResult play(const robot::GameSetup& setup, const std::string& strategy) {
    return robot::playAll({{setup, strategy}}, 1).front();
}

// Long enough for survival to push the base down to where a repair is needed.
robot::GameSetup longSurvival() {
    robot::GameSetup setup;
    setup.survival = true;
    setup.seed = 502;
    setup.maxGameSeconds = 25 * 60;
    return setup;
}

TEST(RobotMoves, ThePlannerBuysSuperWeaponsWhenTheBaseIsInDangerAndCallsThemIn) {
    const robot::GameResult result = play(longSurvival(), "planner");
    EXPECT_GE(result.repairs.bought, 1);
    EXPECT_GE(result.repairs.used, 1);
    EXPECT_GE(result.meteors.bought, 1);
    EXPECT_GE(result.meteors.used, 1);
    EXPECT_GE(result.meteorKills, 1) << "the meteor strikes sank no ship";
}

TEST(RobotMoves, CheapOpensTheSlotsOfALevelThatStartsWithoutAFreeOne) {
    robot::GameSetup setup;
    setup.pack = 0;
    setup.level = 7;  // two turrets at start, every other slot to be bought
    setup.seed = 501;
    const robot::GameResult cheap = play(setup, "cheap");
    EXPECT_GE(cheap.slotsOpened, 1);
    // Doing nothing opens none: the count is the robot's doing.
    EXPECT_EQ(play(setup, "idle").slotsOpened, 0);
}

// Played here rather than in a process of its own: the end state comes with it.
robot::GameResult playHere(const robot::GameSetup& setup, const std::string& strategy) {
    return robot::playGame(setup, *robot::makeStrategy(strategy));
}

// The end state lists the turrets standing, each with its kind.
bool standsOnTheField(const robot::GameResult& result, int kind) {
    const nlohmann::json state = nlohmann::json::parse(result.state);
    for (const auto& turret : state["turrets"]) {
        if (turret["kind"] == kind) {
            return true;
        }
    }
    return false;
}

// The teaching level offers level-1 lasers and plasmas only: 60 gold buys one
// laser with 20 idle, or a plasma, which outguns it. The laser first lost on this seed.
TEST(RobotMoves, WhereNothingUpgradesThePlannerBuysTheStrongestTurretTheGoldCovers) {
    robot::GameSetup setup;
    setup.seed = 1024;
    const robot::GameResult result = playHere(setup, "planner");
    EXPECT_TRUE(result.won);
    EXPECT_TRUE(standsOnTheField(result, BWTurret::Plasma)) << result.state;
}

// The finale fills its five slots with lasers and caps them at level 2. On
// this seed the gold then never reached the old 250 gold the planner waited
// for before selling, and a laser-proof kind 6 broke the base with 213 gold in
// hand. Gold with nothing left to save for now replaces a laser at once, by the
// kind worth most at the level the gold pays for (a plasma it cannot upgrade is no better).
TEST(RobotMoves, WithNothingLeftToSaveForThePlannerSellsForAStrongerKind) {
    robot::GameSetup setup;
    setup.level = 9;
    setup.seed = 1018;
    const robot::GameResult result = playHere(setup, "planner");
    EXPECT_TRUE(result.won) << result.state;
    EXPECT_TRUE(standsOnTheField(result, BWTurret::Beam)) << result.state;
}

// Cheap and casual build, so they never play a level as idle does.
TEST(RobotMoves, CheapAndCasualPlayOtherwiseThanIdle) {
    for (int pack = 0; pack < 3; ++pack) {
        robot::GameSetup setup;
        setup.pack = pack;
        setup.level = 5;
        setup.seed = 501;
        const std::string idle = play(setup, "idle").hash;
        SCOPED_TRACE(testing::Message() << "pack " << pack);
        EXPECT_NE(play(setup, "cheap").hash, idle);
        EXPECT_NE(play(setup, "casual").hash, idle);
    }
}

}  // namespace

// A build order puts each turret on the slot it names; text that is not an order is no strategy.
TEST(RobotMoves, ABuildOrderBuysItsTurretsOnTheSlotsItNames) {
    EXPECT_EQ(robot::makeStrategy("order:x4"), nullptr);
    EXPECT_EQ(robot::makeStrategy("order:p9"), nullptr);
    robot::GameSetup setup;
    setup.seed = 501;  // the first level: laser and plasma on two open slots
    std::unique_ptr<robot::RobotStrategy> order = robot::makeStrategy("order:p4,l1/2");
    ASSERT_NE(order, nullptr);
    const robot::GameResult result = robot::playGame(setup, *order);
    std::vector<std::vector<int>> turrets;  // kind, level and slot of each
    const nlohmann::json state = nlohmann::json::parse(result.state);
    for (const auto& turret : state["turrets"]) {
        turrets.push_back({turret["kind"], turret["level"], turret["slot"]});
    }
    EXPECT_EQ(turrets, (std::vector<std::vector<int>>{{2, 1, 4}, {1, 1, 1}})) << result.state;
}
