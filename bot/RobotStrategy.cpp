/*
 * Turns a strategy name into a player: the plain names each build a fresh object, and a name none
 * of them matches goes to RobotOrder::parse.
 */
#include "RobotStrategy.h"

#include "RobotCasual.h"
#include "RobotCheap.h"
#include "RobotIdle.h"
#include "RobotOrder.h"
#include "RobotPlanner.h"

namespace robot {

const std::vector<std::string>& strategyNames() {
    // A name added here needs its own branch below, since the balance table plays each listed
    // name.
    static const std::vector<std::string> names = {"idle", "cheap", "casual", "planner"};
    return names;
}

std::unique_ptr<RobotStrategy> makeStrategy(const std::string& name) {
    if (name == "idle") {
        return std::make_unique<RobotIdle>();
    }
    if (name == "cheap") {
        return std::make_unique<RobotCheap>();
    }
    if (name == "casual") {
        return std::make_unique<RobotCasual>();
    }
    if (name == "planner") {
        return std::make_unique<RobotPlanner>();
    }
    return RobotOrder::parse(name);
}

}  // namespace robot
