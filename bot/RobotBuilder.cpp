/*
 * Turns a strategy's decision into taps spread over several turns. With no window open, play lets
 * emergency go first, then startErrand asks chooseErrand for a new errand and makes its first tap
 * on the field. Once that tap has opened a window, later turns reach carryOn, which recognises the
 * window by its type and makes the next tap. The errand in m_errand is the only memory between
 * turns: its kind moves from OpenSlot to Buy, and to Nothing when its last step is taken, after
 * which a window still open is dismissed.
 */
#include "RobotBuilder.h"

#include "RobotWindows.h"
#include "battle/BWLevel.h"
#include "gui/BWShopWindow.h"
#include "gui/BWSlotBuyConfirmWindow.h"
#include "gui/BWTurretInfoWindow.h"
#include "gui/BWTurretMoveWindow.h"
#include "gui/BWWindow.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretSlotArea.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWSellButton.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace robot {

namespace {
// The sale waits for the host's answer, which comes with the next frame; a
// window that stays open longer than this is given up.
constexpr int kLongestWait = 30;

// The price of the next level sits in the record of the present one: going from 2 to 3 is priced
// in the level 2 record.
int upgradePrice(const BWTurret* turret) {
    return BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level()).m_upgradePrice;
}
}  // namespace

int RobotBuilder::turretPrice(BWTurret::TurretTypes kind) {
    return BWTurretsDB::instance()->getTurretInfo(kind, 1).m_price;
}

std::vector<std::pair<BWTurret::TurretTypes, int>> RobotBuilder::offeredKinds(const RobotEyes& eyes) {
    std::vector<std::pair<BWTurret::TurretTypes, int>> kinds;
    const BWLevel* level = eyes.level();
    if (!level) {
        return kinds;
    }
    for (BWTurret::TurretTypes kind : BWShopWindow::kKinds) {
        int top = level->maxTurretLevelAvailable(kind);
        // A highest level below 1 means the level does not offer the kind at all.
        if (top >= 1) {
            kinds.push_back({kind, top});
        }
    }
    return kinds;
}

// With slots 1 and 3 both empty and in the wanted state, 3 is returned; a slot that is not there
// is passed over.
int RobotBuilder::emptySlot(const RobotEyes& eyes, int state) {
    // Rightmost first: the ships cross the whole reach of a turret far from
    // the base, and strike the base before they leave the reach of one beside it.
    for (int i = 4; i >= 0; --i) {
        const BWTurretSlot* slot = eyes.slot(i);
        if (slot && !slot->turret() && slot->state() == state) {
            return i;
        }
    }
    return -1;
}

int RobotBuilder::openSlot(const RobotEyes& eyes) {
    return emptySlot(eyes, BWTurretSlot::Open);
}

int RobotBuilder::closedSlot(const RobotEyes& eyes) {
    return emptySlot(eyes, BWTurretSlot::Closed);
}

bool RobotBuilder::isAtHand(const BWTurret* turret) {
    const BWTurret::States state = turret->state();
    return state == BWTurret::Ready || state == BWTurret::Firing || state == BWTurret::Reloading;
}

std::optional<BWTurret::TurretTypes> RobotBuilder::cheapestKind(const RobotEyes& eyes) {
    std::optional<BWTurret::TurretTypes> cheapest;
    for (const auto& [kind, top] : offeredKinds(eyes)) {
        // Strictly cheaper, so of two equal prices the kind listed first in kKinds stays.
        if (!cheapest || turretPrice(kind) < turretPrice(*cheapest)) {
            cheapest = kind;
        }
    }
    return cheapest;
}

// Takes the lower of two caps: a level that allows 3 and a kind that goes up to 5 give 3. With no
// level running the first cap is 0, which leaves nothing to upgrade.
int RobotBuilder::levelLimit(const RobotEyes& eyes, const BWTurret* turret) {
    const BWLevel* level = eyes.level();
    const int allowed = level ? level->maxTurretLevelAvailable(turret->type()) : 0;
    return std::min(allowed, BWTurretsDB::instance()->getTurretInfo(turret->type(), 1).m_maxLevel);
}

template <class Better>
Errand RobotBuilder::affordableUpgrade(const RobotEyes& eyes, Better better) {
    Errand errand;
    const BWTurret* chosen = nullptr;
    for (BWTurret* turret : eyes.turrets()) {
        // The level cap is tested before the price, so no upgrade price is looked up for a turret
        // already at its top.
        if (!isAtHand(turret) || turret->level() >= levelLimit(eyes, turret) || upgradePrice(turret) > eyes.gold()) {
            continue;
        }
        // Both callers compare strictly, so in a full tie the turret met first stays chosen.
        if (!chosen || better(turret, chosen)) {
            chosen = turret;
            errand.what = Errand::Upgrade;
            errand.turret = turret;
        }
    }
    return errand;
}

Errand RobotBuilder::cheapestUpgrade(const RobotEyes& eyes) {
    return affordableUpgrade(eyes,
                             [](const BWTurret* a, const BWTurret* b) { return upgradePrice(a) < upgradePrice(b); });
}

// With 100 gold, a level 1 turret at 80 is chosen over a level 2 one at 50. With 60 gold the first
// is filtered out before the comparison, and the second is upgraded.
Errand RobotBuilder::weakestUpgrade(const RobotEyes& eyes) {
    return affordableUpgrade(eyes, [](const BWTurret* a, const BWTurret* b) {
        return a->level() != b->level() ? a->level() < b->level() : upgradePrice(a) < upgradePrice(b);
    });
}

bool RobotBuilder::tapSlot(RobotTurn& turn, int index) {
    const BWTurretSlot* slot = turn.eyes.slot(index);
    if (!slot || !slot->area()) {
        return false;
    }
    // The marker that is shown is where the slot takes its taps.
    for (const engine::MenuItem* marker : {slot->area()->openMarker(), slot->area()->closedMarker()}) {
        if (marker && turn.hand.tap(marker)) {
            return true;
        }
    }
    return false;
}

bool RobotBuilder::tapTurret(RobotTurn& turn, const BWTurret* turret) {
    if (!turret || !turret->parent() || !turret->platform()) {
        return false;
    }
    // Half way up the platform: inside the column the level looks in for a tapped turret.
    const float up = 0.5f * turret->platform()->contentSize().height * turret->scaleY();
    // The content size is unscaled, hence the factor above: a platform 80 high at scale 0.5 gives
    // a point 20 above the turret's position, which the parent then converts to scene coordinates.
    const engine::Vec2 point = turret->parent()->convertToWorldSpace(turret->position() + engine::Vec2(0, up));
    if (!turret->isVisibleInTree() || !isOnScreen(point)) {
        return false;
    }
    turn.hand.tapAt(point);
    return true;
}

bool RobotBuilder::tapMoveTarget(RobotTurn& turn, int index) {
    const BWTurretSlot* slot = turn.eyes.slot(index);
    if (!slot) {
        return false;
    }
    // An occupied target is pointed out by tapping the turret that stands there, an empty one by
    // its move marker.
    if (slot->turret()) {
        return tapTurret(turn, slot->turret());
    }
    return slot->area() && turn.hand.tap(slot->area()->moveMarker());
}

bool RobotBuilder::startErrand(RobotTurn& turn) {
    // The old errand is overwritten whenever no window is open, so one whose tap opened nothing is
    // decided again from the present gold and slots.
    m_errand = chooseErrand(turn);
    m_waited = 0;
    // Setting ROBOT_TRACE, to whatever value, prints each errand before its tap. Errands and kinds
    // appear as enum numbers, so Buy is 1 and Move is 5.
    if (std::getenv("ROBOT_TRACE") && m_errand.what != Errand::Nothing) {
        std::fprintf(stderr, "frame %llu gold %d base %.2f errand %d slot %d kind %d turret %d/%d\n",
                     (unsigned long long)turn.frame, turn.eyes.gold(), turn.eyes.baseHealth(), m_errand.what,
                     m_errand.slot, m_errand.kind, m_errand.turret ? m_errand.turret->type() : 0,
                     m_errand.turret ? m_errand.turret->level() : 0);
    }
    switch (m_errand.what) {
        case Errand::Buy:
        case Errand::OpenSlot:
            return tapSlot(turn, m_errand.slot);
        case Errand::Upgrade:
        case Errand::Sell:
        case Errand::Move:
            return tapTurret(turn, m_errand.turret);
        case Errand::Nothing:
            break;
    }
    return false;
}

bool RobotBuilder::carryOn(RobotTurn& turn, BWWindow* window) {
    if (auto* shop = dynamic_cast<BWShopWindow*>(window)) {
        if (m_errand.what == Errand::Buy || m_errand.what == Errand::OpenSlot) {
            // Cleared before the search, so a purchase is tried once. If the kind's button is
            // absent, disabled or not tapped, the false at the end lets play close the shop.
            m_errand.what = Errand::Nothing;
            for (const auto& button : shop->row()->children()) {
                const BWTurretTypeInfo* record = BWShopWindow::recordOf(button.get());
                auto* control = dynamic_cast<engine::ControlButton*>(button.get());
                if (record && record->m_type == m_errand.kind && control && control->isEnabled() &&
                    turn.hand.tap(control)) {
                    return true;
                }
            }
        }
    } else if (auto* confirm = dynamic_cast<BWSlotBuyConfirmWindow*>(window)) {
        const bool wanted = m_errand.what == Errand::OpenSlot;
        if (wanted) {
            // Yes leads on to the shop, where the errand buys its turret.
            m_errand.what = Errand::Buy;
        }
        // A question that does not belong to the errand is answered No, so no slot is bought by
        // accident.
        return turn.hand.tap(wanted ? confirm->yesButton() : confirm->noButton());
    } else if (dynamic_cast<BWTurretMoveWindow*>(window)) {
        if (m_errand.what == Errand::Move) {
            m_errand.what = Errand::Nothing;
            return tapMoveTarget(turn, m_errand.slot);
        }
    } else if (auto* sheet = dynamic_cast<BWTurretInfoWindow*>(window)) {
        // The sheet must show the errand's own turret; with another one no branch applies, and
        // play dismisses it.
        if (sheet->turret() == m_errand.turret && m_errand.what == Errand::Upgrade) {
            m_errand.what = Errand::Nothing;
            BWButton* upgrade = sheet->upgradeButton();
            if (upgrade && upgrade->isEnabled() && turn.hand.tap(upgrade)) {
                return true;
            }
        } else if (sheet->turret() == m_errand.turret && m_errand.what == Errand::Move) {
            // The errand stays Move, since the window for choosing the target comes next and the
            // branch above finishes it there.
            return turn.hand.tap(sheet->moveButton());
        } else if (sheet->turret() == m_errand.turret && m_errand.what == Errand::Sell) {
            // startErrand set the count to 0, so the sell button is tapped in the first turn on
            // the sheet and later turns only count.
            if (m_waited == 0) {
                ++m_waited;
                return turn.hand.tap(sheet->sellButton());
            }
            // The question is out; the answer closes the sheet.
            if (++m_waited < kLongestWait) {
                return false;
            }
            m_errand.what = Errand::Nothing;
        }
    }
    return false;
}

void RobotBuilder::play(RobotTurn& turn) {
    BWWindow* window = turn.eyes.window();
    if (window) {
        if (useOwnWindow(turn, window) || carryOn(turn, window)) {
            return;
        }
        // Not the errand's window, or the errand cannot go on: out of the way.
        dismissWindow(turn);
        return;
    }
    // A false from startErrand means that nothing was tapped, so the turn is still free for
    // keepTheGameGoing.
    if (emergency(turn) || startErrand(turn)) {
        return;
    }
    keepTheGameGoing(turn);
}

}  // namespace robot
