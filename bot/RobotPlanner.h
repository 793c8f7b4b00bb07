#pragma once

#include "RobotIdle.h"

namespace robot {

class RobotPlanner : public RobotIdle {
public:
    std::string name() const override { return "planner"; }
    void play(RobotTurn& turn) override;
};

}  // namespace robot
