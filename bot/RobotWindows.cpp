#include "RobotWindows.h"

namespace robot {

bool dismissWindow(RobotTurn&) {
    return false;
}

}  // namespace robot
