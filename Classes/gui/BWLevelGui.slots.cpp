// The five turret slots and the turrets on them: a tap on a slot opens the
// shop, the offer of one more placement or nothing affordable; buying,
// upgrading and moving a turret.
#include "gui/BWLevelGui.h"
#include "battle/BWLevel.h"
#include "core/BWSoundManager.h"
#include "gui/BWShopWindow.h"
#include "gui/BWSlotBuyConfirmWindow.h"
#include "gui/BWTurretInfoWindow.h"
#include "gui/BWTurretMoveWindow.h"
#include "gui/BWWindow.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurretsDB.h"

// Handles slot taps by the slot mode: an idle tap leads to the shop, to the offer of a placement
// or to a refusal, and a tap while moving relocates the selected turret. m_pressedSlot carries the
// tapped slot on to the purchase, m_selectedTurret the turret on to its upgrade or move. A mode
// set before openWindow survives the closing of an earlier window there; closeWindow by itself
// puts the mode back to idle.
BWTurretSlot* BWLevelGui::getSlot(int tag) const {
    for (const auto& slot : *m_slots) {
        if (slot->tag() == tag) {
            return slot.get();
        }
    }
    return nullptr;
}

void BWLevelGui::updateSlots(int state) {
    // Also called while the HUD closes its window on the way out, when its
    // level no longer runs: the slots then show no placement left.
    auto wanted = static_cast<BWTurretSlot::States>(state);
    // The free placements are shared by all slots: with two left every empty slot becomes Open,
    // with none left every one becomes Closed.
    if (wanted == BWTurretSlot::Recompute) {
        wanted = m_level.isCurrent() && m_level.freeSlots() > 0 ? BWTurretSlot::Open : BWTurretSlot::Closed;
    }
    for (const auto& slot : *m_slots) {
        if (!slot->turret()) {
            slot->state(wanted);
        }
    }
}

void BWLevelGui::showTurretMenu(BWTurret* turret) {
    // A further tap on the selected turret does not rebuild its window; it opens again once the
    // selection is cleared.
    if (!turret || m_selectedTurret.get() == turret) {
        return;
    }
    m_selectedTurret = turret;
    BWTurretInfoWindow* window = BWTurretInfoWindow::create(turret);
    m_currentBackground = createDimmingBackground();
    openWindow(window);
}

void BWLevelGui::turretSlotPressed(BWTurretSlot* slot) {
    if (!slot) {
        return;
    }
    switch (m_slotMode) {
        case SlotMoving:
            moveSelectedTurretTo(slot);
            break;
        case SlotIdle:
            idleSlotPressed(slot);
            break;
        default:
            // The shop is open: it decides what goes on the tapped slot.
            return;
    }
}

void BWLevelGui::moveSelectedTurretTo(BWTurretSlot* slot) {
    BWTurret* moving = m_selectedTurret.get();
    // Read before anything moves, since the swap below still needs the old slot.
    BWTurretSlot* from = moving ? moving->slot() : nullptr;
    if (moving && slot == from) {
        // Its own slot: the player is still choosing.
        return;
    }
    if (moving && from) {
        // On an occupied target the turrets trade places: with A on slot 1 and B on slot 3, a tap
        // on slot 3 leaves A on 3 and B on 1.
        if (BWTurret* other = slot->turret()) {
            moving->moveTo(slot);
            slot->put(moving);
            other->moveTo(from);
            from->put(other);
        } else {
            // Emptied before the window closes, because closing the move window recomputes only
            // slots without a turret.
            from->put(nullptr);
            moving->moveTo(slot);
            slot->put(moving);
        }
    }
    if (BWWindow* window = m_currentWindow.get()) {
        closeWindow(window, true);
    }
    m_selectedTurret = nullptr;
}

void BWLevelGui::idleSlotPressed(BWTurretSlot* slot) {
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretSlotSelect);
    m_pressedSlot = slot;
    if (slot->state() == BWTurretSlot::Open) {
        showShop();
    } else if (BWPlayerInfo::instance()->moneyTotal() < m_level.slotPrice()) {
        showInsufficientFunds();
    } else {
        // The gold has been compared with the price by now; slotBuyConfirmed takes it without
        // looking again.
        openWindow(BWSlotBuyConfirmWindow::create());
    }
    m_selectedTurret = nullptr;
}

void BWLevelGui::slotBuyConfirmed() {
    m_level.addFreeSlot();
    updateFreeSlots(m_level.freeSlots());
    BWPlayerInfo::instance()->removeMoney(m_level.slotPrice());
    updateSlots(BWTurretSlot::Recompute);
    // openWindow closes the confirmation window first, and m_pressedSlot still names the slot to
    // build on.
    showShop();
}

void BWLevelGui::purchaseTurretSelected(BWTurret::TurretTypes type) {
    if (!m_pressedSlot || m_pressedSlot->turret()) {
        return;
    }
    m_level.addTurretToSlot(type, m_pressedSlot->tag(), 1);
    BWPlayerInfo::instance()->removeMoney(BWTurretsDB::instance()->getTurretInfo(type, 1).m_price);
}

void BWLevelGui::upgradeTurret() {
    BWTurret* turret = m_selectedTurret.get();
    if (turret) {
        // The upgrade price stands in the record of the level the turret has now, so it is looked
        // up before the upgrade.
        const BWTurretTypeInfo& record = BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level());
        BWPlayerInfo::instance()->removeMoney(record.m_upgradePrice);
        m_level.upgradeTurret(turret);
    }
    m_selectedTurret = nullptr;
}

void BWLevelGui::showShop() {
    BWShopWindow* shop = BWShopWindow::create();
    m_slotMode = SlotShop;
    openWindow(shop);
}

void BWLevelGui::showMoveTurret() {
    BWTurretMoveWindow* window = BWTurretMoveWindow::create();
    m_slotMode = SlotMoving;
    // An empty node instead of the dimming keeps the field bright while the player picks a target.
    m_currentBackground = engine::Node::create();
    updateSlots(BWTurretSlot::MoveTarget);
    openWindow(window);
}
