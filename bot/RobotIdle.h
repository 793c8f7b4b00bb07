// Does nothing a player would need to think about: starts each wave as soon
// as it may and taps through the windows that stand in the way. It never
// builds and never calls in a super weapon, so a level it wins is free.
#pragma once

#include "RobotStrategy.h"

namespace robot {

class RobotIdle : public RobotStrategy {
public:
    std::string name() const override { return "idle"; }
    void play(RobotTurn& turn) override;

protected:
    /// Taps what every strategy taps: through a window that is in the way,
    /// then the next-wave button when the strategy is ready for the wave. True when it tapped.
    bool keepTheGameGoing(RobotTurn& turn);
    /// Asked while the next-wave button is shown: whether to tap it now.
    virtual bool mayStartNextWave(const RobotTurn&) { return true; }
};

}  // namespace robot
