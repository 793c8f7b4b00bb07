/*
 * Picks the lowest-priced kind on offer for an open slot and asks to buy it once the gold covers
 * the price; until then it saves up.
 */
#include "RobotCheap.h"

#include <climits>

namespace robot {

Errand RobotCheap::chooseErrand(RobotTurn& turn) {
    Errand errand;
    const int slot = openSlot(turn.eyes);
    if (slot < 0) {
        return errand;
    }
    // With no kinds on offer the price stays at this maximum, so nothing is bought. On equal
    // prices the first kind listed wins.
    int cheapest = INT_MAX;
    for (const auto& [kind, top] : offeredKinds(turn.eyes)) {
        if (turretPrice(kind) < cheapest) {
            cheapest = turretPrice(kind);
            errand.kind = kind;
        }
    }
    if (cheapest <= turn.eyes.gold()) {
        errand.what = Errand::Buy;
        errand.slot = slot;
    }
    return errand;
}

}  // namespace robot
