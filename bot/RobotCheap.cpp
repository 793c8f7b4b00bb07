/*
 * Chooses errands around one price, that of the cheapest kind offered, which both an empty open
 * slot and a newly opened one are measured against. A level that offers no kind gets no errand,
 * not even an upgrade.
 */
#include "RobotCheap.h"

#include "battle/BWLevel.h"

namespace robot {

Errand RobotCheap::chooseErrand(RobotTurn& turn) {
    const int gold = turn.eyes.gold();
    const std::optional<BWTurret::TurretTypes> cheapest = cheapestKind(turn.eyes);
    if (!cheapest) {
        return {};
    }
    Errand errand;
    errand.kind = *cheapest;
    const int price = turretPrice(*cheapest);
    if (const int open = openSlot(turn.eyes); open >= 0) {
        if (price <= gold) {
            errand.what = Errand::Buy;
            errand.slot = open;
        }
        // Reached without the gold too: the errand is then still Nothing, and it waits.
        return errand;
    }
    const int closed = closedSlot(turn.eyes);
    const BWLevel* level = turn.eyes.level();
    if (closed >= 0 && level && level->slotPrice() + price <= gold) {
        errand.what = Errand::OpenSlot;
        errand.slot = closed;
        return errand;
    }
    return cheapestUpgrade(turn.eyes);
}

}  // namespace robot
