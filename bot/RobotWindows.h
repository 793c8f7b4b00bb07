// The robot's way through the level's windows: which one is open, and how to
// get past the ones it did not ask for (tutorials, the new-turret notice).
#pragma once

#include "RobotStrategy.h"

namespace robot {

/// Taps past a window the strategies never want (a tutorial page, the
/// new-turret notice). True when it tapped.
bool dismissWindow(RobotTurn& turn);

}  // namespace robot
