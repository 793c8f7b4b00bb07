// Fills the open slots with the cheapest turret the shop offers, as soon as
// it can pay; never upgrades, never opens a slot, never sells.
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
