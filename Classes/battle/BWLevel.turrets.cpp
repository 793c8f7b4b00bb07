/*
 * Places, upgrades, removes and selects the level's turrets. A new turret goes into its slot, the
 * turret layer and m_turrets, and is queued in m_pendingSensors; its range body is built
 * separately by createTurretRangeSensor. Removal has two steps: removeTurret notes the turret,
 * takeTurretOff undoes what placing did. Touches go through getTurretUnderCoords to selectTurret,
 * where the gui's slot mode decides what a press means.
 */
#include "battle/BWLevel.h"

#include "core/BWAppSettings.h"
#include "core/BWCollisionRules.h"
#include "core/BWSensorBody.h"
#include "core/BWSoundManager.h"
#include "engine/Director.h"
#include "gui/BWLevelGui.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretCannon.h"
#include "turrets/BWTurretSlot.h"

#include <box2d/box2d.h>
#include "turrets/BWTurretsDB.h"

// ---- turrets --------------------------------------------------------------------------------

void BWLevel::addProjectile(BWTurret* turret, BWTurretCannon* cannon) {
    if (m_projectilesManager) {
        m_projectilesManager->addProjectile(turret, cannon);
    }
}

bool BWLevel::canAfford(int price) const {
    return BWPlayerInfo::instance()->canAfford(price);
}

void BWLevel::turretSlotPressed(BWTurretSlot* slot) {
    if (m_gui) {
        m_gui->turretSlotPressed(slot);
    }
}

void BWLevel::addTurretToSlot(BWTurret::TurretTypes type, int slotIndex, int level) {
    BWTurretSlot* slot = m_gui ? m_gui->getSlot(slotIndex) : nullptr;
    if (!slot) {
        return;
    }
    // Created before anything changes, so a failed creation leaves the slot and the free count as
    // they were.
    BWTurret* turret = BWTurret::create(type, level);
    if (!turret) {
        return;
    }
    turret->setBattle(*this);
    slot->put(turret);
    // The slot and the turret point at each other; takeTurretOff and selectTurret rely on the
    // turret's side of this link.
    turret->setSlot(slot);
    turret->setScale(m_scale);
    turret->setPosition(slot->position());
    m_turretLayer->addChild(turret);
    m_turrets->add(turret);
    m_pendingSensors->add(turret);
    turret->show();
    // The count stops at 0 here, so placing a turret when no slot is counted free cannot make it
    // negative.
    if (m_freeSlots > 0) {
        m_freeSlots -= 1;
    }
    m_gui->updateFreeSlots(m_freeSlots);
    m_gui->updateSlots(0);
    turret->checkShowUpgradeAvailable(maxTurretLevelAvailable(type));
}

void BWLevel::upgradeTurret(BWTurret* turret) {
    turret->startUpgrade();
}

// Only remembers the turret; nothing is detached here. There is room for one, so a later call
// replaces an earlier one.
void BWLevel::removeTurret(BWTurret* turret) {
    m_turretToRemove = turret;
}

void BWLevel::takeTurretOff(BWTurret* turret) {
    engine::RefPtr<BWTurret> kept = turret;  // the lists below may hold the last reference
    m_freeSlots += 1;
    m_gui->updateFreeSlots(m_freeSlots);
    m_gui->updateSlots(0);
    if (BWTurretSlot* slot = turret->slot()) {
        // The slot is emptied only while it still holds this turret, so another one put there
        // meanwhile stays.
        if (slot->turret() == turret) {
            slot->put(nullptr);
        }
    }
    // The turret forgets the body before it is destroyed, because DestroyBody ends the body's
    // contacts at once and the contact listener may run in the middle of it. Box2D forbids this
    // call while the world is stepping.
    if (b2Body* sensor = turret->rangeSensor()) {
        turret->setRangeSensor(nullptr);
        m_world->DestroyBody(sensor);
    }
    turret->removeFromParent();
    m_pendingSensors->remove(turret);
    m_turrets->remove(turret);
}

void BWLevel::createTurretRangeSensor(BWTurret* turret) {
    const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level());
    // Twice the scene's height tall: whatever flies on screen is within reach
    // (the scene's points, not the window's pixels, which change with its size).
    const float width = BWAppSettings::visibleSize().width;
    // Half sizes, so the full width is range * width / 2. With a range of 1 and 1280 points
    // visible, the half width is 320 and the sensor spans 640 points, centred on the turret.
    turret->setRangeSensor(BWSensorBody{.centre = turret->position(),
                                        .halfSize = {info.m_range * width * 0.25f, BWAppSettings::visibleSize().height},
                                        .category = bw_collision::kRangeSensor,
                                        .mask = bw_collision::kRangeSensorMask,
                                        .owner = turret}
                               .createIn(*m_world));
}

int BWLevel::maxTurretLevelAvailable(BWTurret::TurretTypes type) const {
    return BWLevelsHelper::instance()->getLevelInfo(m_pack, m_levelIndex)->turretLevel(type);
}

void BWLevel::checkTurretsForUpgradesAvailable() {
    if (!m_turrets) {
        return;
    }
    for (auto& turret : *m_turrets) {
        turret->checkShowUpgradeAvailable(maxTurretLevelAvailable(turret->type()));
    }
}

// Returns the first match in the list's order, or null; points exactly on an edge do not count. A
// turret 100 wide at scale 0.5 is hit less than 25 points to either side of its centre.
BWTurret* BWLevel::getTurretUnderCoords(engine::Vec2 point) const {
    for (const auto& turret : *m_turrets) {
        const float halfWidth = turret->getWidth() * turret->scaleX() * 0.5f;
        const float height = turret->platform()->contentSize().height + turret->head()->contentSize().height;
        if (point.x > turret->position().x - halfWidth && point.x < turret->position().x + halfWidth &&
            point.y > position().y && point.y < turret->position().y + height * turret->scaleY()) {
            return turret.get();
        }
    }
    return nullptr;
}

void BWLevel::selectTurret(BWTurret* turret) {
    BWTurret::States state = turret->state();
    // In other states the turret ignores the press.
    if (state != BWTurret::Ready && state != BWTurret::Firing && state != BWTurret::Reloading) {
        return;
    }
    switch (m_gui->slotMode()) {
        case BWLevelGui::SlotIdle:
            BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretSelect);
            m_gui->showTurretMenu(turret);
            break;
        case BWLevelGui::SlotMoving:
            // While a turret is being moved, pressing another one counts as pressing the slot it
            // stands in.
            m_gui->turretSlotPressed(turret->slot());
            break;
        default:
            break;
    }
}

bool BWLevel::onTouchBegan(engine::Touch& touch) {
    BWTurret* turret = getTurretUnderCoords(touch.location);
    // The hit is found by coordinates here, so the turrets' own touch switches are not consulted;
    // this flag also covers a turret added after disableTurretsTouch ran through the list.
    if (turret && !m_turretsTouchDisabled) {
        selectTurret(turret);
    }
    return true;
}

void BWLevel::enableTurretsTouch() {
    m_turretsTouchDisabled = false;
    for (auto& turret : *m_turrets) {
        turret->setTouchEnabled(true);
    }
}

void BWLevel::disableTurretsTouch() {
    m_turretsTouchDisabled = true;
    for (auto& turret : *m_turrets) {
        turret->setTouchEnabled(false);
    }
}

void BWLevel::removeParticles() {
    for (auto& enemy : *m_enemies) {
        enemy->removeParticles();
    }
    m_animatedBg.removeAllBubbles();
}

// Called as the effects switch turns on, before the setting itself changes.
void BWLevel::restoreParticles() {
    for (auto& enemy : *m_enemies) {
        enemy->addParticles();
    }
    m_animatedBg.restoreAllBubbles();
}

// Changes the count alone; the gui shows it after the next updateFreeSlots.
void BWLevel::addFreeSlot() {
    m_freeSlots += 1;
}
