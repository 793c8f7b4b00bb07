/*
 * Spends a turn on one tap at most: a window comes first, the next-wave button only without one.
 */
#include "RobotIdle.h"

#include "RobotWindows.h"

namespace robot {

bool RobotIdle::keepTheGameGoing(RobotTurn& turn) {
    if (dismissWindow(turn)) {
        return true;
    }
    if (engine::MenuItem* next = turn.eyes.control(Control::NextWave)) {
        return turn.hand.tap(next);
    }
    return false;
}

void RobotIdle::play(RobotTurn& turn) {
    keepTheGameGoing(turn);
}

}  // namespace robot
