// Spends on the cheapest thing it sees, as soon as it can pay: the cheapest
// turret on an open slot, else a slot opened for one, else the cheapest
// upgrade. It starts each wave as soon as it may and never sells, moves or
// calls in a super weapon.
#pragma once

#include "RobotBuilder.h"

namespace robot {

class RobotCheap : public RobotBuilder {
public:
    std::string name() const override { return "cheap"; }

protected:
    Errand chooseErrand(RobotTurn& turn) override;
};

}  // namespace robot
