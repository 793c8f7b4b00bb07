// Plays to win, from the game's own numbers. Every turret record is worth
// its damage per second (damage x shots x barrels over the volley's length
// and reload), less the resistance of the ships it has seen so far, a little
// more for a longer reach. Every turn it weighs what the gold could do:
// a new turret on an open slot, a slot opened for one, an upgrade, or
// selling a weak turret for a stronger kind when every slot is taken; it
// takes the errand that adds the most worth per gold, and saves up for it
// when it cannot pay yet. Gold with nothing left to save for (every slot
// taken, every turret at its limit) goes on such a sale at once. It starts
// the next wave as soon as nothing is worth buying. When the base is in
// danger it calls in repairs, meteors and mines, buying them in the
// super-weapon shop when it has none left and the gold to pay; gold nothing
// else can use goes on a stock of them.
#pragma once

#include "RobotBuilder.h"

#include <map>
#include <optional>

namespace robot {

class RobotPlanner : public RobotBuilder {
public:
    std::string name() const override { return "planner"; }

    /// A record's worth: damage per second against the resistances seen, weighted by reach.
    float worth(BWTurret::TurretTypes kind, int level) const;
    /// The share of a turret's reach on the slot that ships cross before they
    /// strike the base: a slot beside the base loses the part of its reach behind the base's front.
    static float coverage(const RobotEyes& eyes, int slot, BWTurret::TurretTypes kind, int level);

protected:
    Errand chooseErrand(RobotTurn& turn) override;
    bool emergency(RobotTurn& turn) override;
    bool useOwnWindow(RobotTurn& turn, BWWindow* window) override;

private:
    /// The super weapon the base needs now, or Pause for none.
    static Control weaponToCallIn(const RobotEyes& eyes, bool inDanger);
    /// The bundle worth buying now, or nothing.
    static std::optional<int> bundleToBuy(const RobotEyes& eyes, bool inDanger);
    /// Ships about to strike a base that is low or falling fast.
    bool inDanger(const RobotTurn& turn);
    struct Option {
        Errand errand;
        int cost = 0;
        float gain = 0;
        float ratio() const { return cost > 0 ? gain / static_cast<float>(cost) : gain * 1e6f; }
    };
    void learn(const RobotEyes& eyes);
    std::vector<Option> options(const RobotEyes& eyes) const;
    /// The new turret for the open slot when the best buy per gold would leave the rest of the gold idle.
    Option strongestForTheGold(const RobotEyes& eyes, const Option& bestNew) const;
    static int sellValue(const BWTurret* turret);
    float worthOn(const RobotEyes& eyes, const BWTurret* turret, int slot) const;
    Errand bestReplacement(const RobotEyes& eyes) const;
    /// The level of `kind` that `funds` pay for: 1, or 2 where `top` allows it and the first upgrade is covered.
    static int levelPaidFor(int funds, BWTurret::TurretTypes kind, int top);
    void addMoves(const RobotEyes& eyes, std::vector<Option>& found) const;

    /// Health-weighted sums of the resistances seen, by projectile kind, and the health they weigh.
    std::map<int, double> m_resistSeen;
    double m_healthSeen = 0;
    std::uint64_t m_lastWeapon = 0;
    std::uint64_t m_lastShop = 0;
    /// The base's health at the last two samples, and when the last was taken.
    float m_healthBefore = 1, m_healthNow = 1;
    std::uint64_t m_healthSampledAt = 0;
    /// The offer (BWSuperWeaponShopWindow::Offer) the shop was opened for.
    std::optional<int> m_shopping;
    /// The kind a sale made room for.
    std::optional<BWTurret::TurretTypes> m_replaceWith;
    std::uint64_t m_replaceSince = 0;
};

}  // namespace robot
