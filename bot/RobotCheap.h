#pragma once

#include "RobotIdle.h"

namespace robot {

class RobotCheap : public RobotIdle {
public:
    std::string name() const override { return "cheap"; }
    void play(RobotTurn& turn) override;
};

}  // namespace robot
