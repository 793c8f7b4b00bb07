// What the building strategies share: one errand at a time (buy a turret on
// a slot, open a slot, upgrade a turret, sell one), carried out tap by tap
// through the windows the game opens for it, as a player would: tap the
// slot, then the kind in the shop; tap the turret, then upgrade or sell on
// its sheet. A window that does not belong to the errand is closed.
#pragma once

#include "RobotIdle.h"
#include "turrets/BWTurret.h"

#include <optional>

class BWTurretSlot;
class BWWindow;

namespace robot {

struct Errand {
    enum What { Nothing, Buy, OpenSlot, Upgrade, Sell, Move };
    What what = Nothing;
    /// The slot to buy on, to open, or to move the turret to.
    int slot = -1;
    BWTurret::TurretTypes kind = BWTurret::Laser;
    BWTurret* turret = nullptr;
};

class RobotBuilder : public RobotIdle {
public:
    void play(RobotTurn& turn) override;

protected:
    /// The next errand when no window is open, or Nothing to let the battle go on.
    virtual Errand chooseErrand(RobotTurn& turn) = 0;
    /// Taps a super weapon or anything else before the errands (false: nothing tapped).
    virtual bool emergency(RobotTurn&) { return false; }
    /// Uses a window the strategy itself opened (the super-weapon shop); false leaves it to the errand.
    virtual bool useOwnWindow(RobotTurn&, BWWindow*) { return false; }

    static int turretPrice(BWTurret::TurretTypes kind);
    /// The kinds the level offers, with the highest level it allows each.
    static std::vector<std::pair<BWTurret::TurretTypes, int>> offeredKinds(const RobotEyes& eyes);
    /// An empty slot that a tap opens the shop on, or -1.
    static int openSlot(const RobotEyes& eyes);
    static int closedSlot(const RobotEyes& eyes);
    /// The empty slot in that state farthest from the base, or -1.
    static int emptySlot(const RobotEyes& eyes, int state);
    /// A turret that takes a tap now (not rising, upgrading, moving or going).
    static bool isAtHand(const BWTurret* turret);
    /// The cheapest kind the shop offers, or nothing in a level that offers none.
    static std::optional<BWTurret::TurretTypes> cheapestKind(const RobotEyes& eyes);
    /// The highest level the turret may reach in this level.
    static int levelLimit(const RobotEyes& eyes, const BWTurret* turret);
    /// The upgrade the gold covers with the lowest price, or Nothing.
    static Errand cheapestUpgrade(const RobotEyes& eyes);
    /// The upgrade the gold covers of the lowest-level turret (the cheaper of equals), or Nothing.
    static Errand weakestUpgrade(const RobotEyes& eyes);

private:
    /// The upgrade the gold covers that `better` puts first.
    template <class Better>
    static Errand affordableUpgrade(const RobotEyes& eyes, Better better);
    bool startErrand(RobotTurn& turn);
    bool carryOn(RobotTurn& turn, BWWindow* window);
    bool tapSlot(RobotTurn& turn, int index);
    bool tapTurret(RobotTurn& turn, const BWTurret* turret);
    bool tapMoveTarget(RobotTurn& turn, int index);

    Errand m_errand;
    /// Frames the errand has waited on an answer (the sale dialog).
    int m_waited = 0;
};

}  // namespace robot
