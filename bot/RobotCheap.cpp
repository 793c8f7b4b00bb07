#include "RobotCheap.h"

namespace robot {

void RobotCheap::play(RobotTurn& turn) {
    keepTheGameGoing(turn);
}

}  // namespace robot
