/*
 * A dismissed window ends the turn, so the wave button is looked up, and mayStartNextWave asked,
 * only when none was.
 */
#include "RobotIdle.h"

#include "RobotWindows.h"

namespace robot {

bool RobotIdle::keepTheGameGoing(RobotTurn& turn) {
    if (dismissWindow(turn)) {
        return true;
    }
    engine::MenuItem* next = turn.eyes.control(Control::NextWave);
    if (next && mayStartNextWave(turn)) {
        return turn.hand.tap(next);
    }
    return false;
}

void RobotIdle::play(RobotTurn& turn) {
    keepTheGameGoing(turn);
}

}  // namespace robot
