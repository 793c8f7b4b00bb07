// Plays as a first-time player does: taps the slot nearest the ships and
// buys the best turret the gold covers there, opens a slot once it has the
// gold for the slot and a turret, and otherwise upgrades what stands,
// weakest first. It sends the next wave when it may (the game offers it only
// once the field is clear), and never moves, sells or calls in a super weapon.
#pragma once

#include "RobotBuilder.h"

namespace robot {

class RobotCasual : public RobotBuilder {
public:
    std::string name() const override { return "casual"; }

protected:
    Errand chooseErrand(RobotTurn& turn) override;

private:
    static std::optional<BWTurret::TurretTypes> dearestWithin(int gold, const RobotEyes& eyes);
};

}  // namespace robot
