// Plays a fixed build order, for searching what a level allows: the robot
// buys each turret of the order on its slot (opening the slot first when it
// is closed) as soon as the gold covers it, in the order given, and waits a
// set time after the next-wave button shows before it taps it. Written as
// "order:KS,KS,...[/W]": K is l (laser), p (plasma), t (torpedo), b (beam),
// f (flak) or s (shock), S the slot 0-4, W the seconds to wait.
#pragma once

#include "RobotBuilder.h"

namespace robot {

class RobotOrder : public RobotBuilder {
public:
    /// Null when the text is not a build order.
    static std::unique_ptr<RobotOrder> parse(const std::string& text);
    std::string name() const override { return m_text; }

protected:
    Errand chooseErrand(RobotTurn& turn) override;
    bool mayStartNextWave(const RobotTurn& turn) override;

private:
    struct Step {
        BWTurret::TurretTypes kind;
        int slot;
    };
    std::string m_text;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::uint64_t m_waitFrames = 0;
    std::uint64_t m_buttonSince = 0;
    bool m_buttonSeen = false;
};

}  // namespace robot
