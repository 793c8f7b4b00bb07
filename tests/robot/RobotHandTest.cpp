// The robot uses a control only where a player could tap it: moved off the
// screen (or hidden) it is out of the robot's reach too.
#include "RobotGame.h"
#include "RobotIdle.h"
#include "battle/BWLevel.h"
#include "gui/BWLevelGui.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
namespace {

// Plays idle after doing something to the next-wave button on the first turn.
class IdleWithButtonMoved : public robot::RobotIdle {
public:
    explicit IdleWithButtonMoved(engine::Vec2 offset) : m_offset(offset) {}
    void play(robot::RobotTurn& turn) override {
        if (!m_moved) {
            engine::MenuItem* next = turn.eyes.level()->gui()->nextWaveButton();
            next->setPosition(next->position() + m_offset);
            m_moved = true;
            m_reachable = robot::tapPoint(next).has_value();
        }
        RobotIdle::play(turn);
    }
    bool m_reachable = false;

private:
    engine::Vec2 m_offset;
    bool m_moved = false;
};

robot::GameSetup shortGame() {
    robot::GameSetup setup;
    setup.pack = 0;
    setup.level = 3;
    setup.seed = 5;
    setup.maxGameSeconds = 20;
    return setup;
}

int wavesStarted(const robot::GameResult& result) {
    return nlohmann::json::parse(result.state).value("waves_started", -1);
}

TEST(RobotHand, ANextWaveButtonOnTheScreenIsTappedAndStartsTheWave) {
    IdleWithButtonMoved robot({-20, 0});
    robot::GameResult result = robot::playGame(shortGame(), robot);
    EXPECT_TRUE(robot.m_reachable);
    EXPECT_EQ(wavesStarted(result), 1);
    EXPECT_GE(result.taps, 1);
}

TEST(RobotHand, ANextWaveButtonMovedOffTheScreenCannotBeTapped) {
    struct Case {
        const char* where;
        engine::Vec2 offset;
    } cases[] = {{"past the right edge", {400, 0}}, {"below the bottom", {0, -1000}}};
    for (const Case& c : cases) {
        IdleWithButtonMoved robot(c.offset);
        robot::GameResult result = robot::playGame(shortGame(), robot);
        EXPECT_FALSE(robot.m_reachable) << c.where;
        EXPECT_EQ(wavesStarted(result), 0) << c.where;
    }
}

}  // namespace
