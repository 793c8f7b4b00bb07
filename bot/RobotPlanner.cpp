#include "RobotPlanner.h"

namespace robot {

void RobotPlanner::play(RobotTurn& turn) {
    keepTheGameGoing(turn);
}

}  // namespace robot
