/*
 * Picks each errand from the gold and slots of the moment, in a fixed order: fill an open slot,
 * open a closed one, upgrade. Nothing is remembered between calls.
 */
#include "RobotCasual.h"

#include "battle/BWLevel.h"

namespace robot {

// The price tag is what a newcomer goes by: the dearest kind the gold covers.
std::optional<BWTurret::TurretTypes> RobotCasual::dearestWithin(int gold, const RobotEyes& eyes) {
    std::optional<BWTurret::TurretTypes> chosen;
    for (const auto& [kind, top] : offeredKinds(eyes)) {
        if (turretPrice(kind) <= gold && (!chosen || turretPrice(kind) > turretPrice(*chosen))) {
            chosen = kind;
        }
    }
    return chosen;
}

Errand RobotCasual::chooseErrand(RobotTurn& turn) {
    const int gold = turn.eyes.gold();
    Errand errand;
    // While an open slot stands empty, too little gold yields Nothing rather than an upgrade, so
    // the gold gathers for a turret.
    if (const int open = openSlot(turn.eyes); open >= 0) {
        if (const auto kind = dearestWithin(gold, turn.eyes)) {
            errand.what = Errand::Buy;
            errand.slot = open;
            errand.kind = *kind;
        }
        return errand;
    }
    const int closed = closedSlot(turn.eyes);
    const BWLevel* level = turn.eyes.level();
    if (closed >= 0 && level) {
        // With 500 gold and a slot price of 200, the dearest kind up to 300 is planned.
        if (const auto kind = dearestWithin(gold - level->slotPrice(), turn.eyes)) {
            errand.what = Errand::OpenSlot;
            errand.slot = closed;
            errand.kind = *kind;
            return errand;
        }
    }
    return weakestUpgrade(turn.eyes);
}

}  // namespace robot
