// A way of playing. The robot asks its strategy before every frame what to
// do; the strategy looks with the eyes and taps with the hand, nothing else.
#pragma once

#include "RobotEyes.h"
#include "RobotHand.h"

#include <memory>
#include <string>
#include <vector>

namespace robot {

struct RobotTurn {
    const RobotEyes& eyes;
    RobotHand& hand;
    /// Frames since the level started.
    std::uint64_t frame = 0;
};

class RobotStrategy {
public:
    virtual ~RobotStrategy() = default;
    virtual std::string name() const = 0;
    /// At most one tap a turn is what a finger manages; a strategy that has
    /// nothing to do returns without tapping.
    virtual void play(RobotTurn& turn) = 0;
};

/// "idle", "cheap", "casual", "planner" or a build order ("order:...", RobotOrder.h); null for another name.
std::unique_ptr<RobotStrategy> makeStrategy(const std::string& name);
const std::vector<std::string>& strategyNames();

}  // namespace robot
