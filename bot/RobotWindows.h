// The robot's way through the level's windows: which one is open, and how to
// get past the ones it did not ask for (tutorials, the new-turret notice).
#pragma once

#include "RobotStrategy.h"

namespace robot {

/// Taps past the open window, one the strategy has no use for (a teaching
/// page, the new-turret notice): its close button, or the page itself. True
/// when it tapped.
bool dismissWindow(RobotTurn& turn);

}  // namespace robot
