/*
 * Answers the strategies' questions about the battle by looking at the game's live objects on each
 * call, keeping nothing itself. The gold and stocks come from the player's profile, while the rest
 * starts from the current level. Between levels those answers fall back to null, 0 or an empty
 * list, so callers need to check for them.
 */
#include "RobotEyes.h"

#include "RobotHand.h"
#include "battle/BWBase.h"
#include "battle/BWLevel.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurretSlot.h"

namespace robot {

BWLevel* RobotEyes::level() const {
    return BWLevel::current();
}

int RobotEyes::gold() const {
    return BWPlayerInfo::instance()->moneyTotal();
}
int RobotEyes::meteors() const {
    return BWPlayerInfo::instance()->meteors();
}
int RobotEyes::mines() const {
    return BWPlayerInfo::instance()->mines();
}
int RobotEyes::repairs() const {
    return BWPlayerInfo::instance()->healths();
}

float RobotEyes::baseHealth() const {
    const BWLevel* running = level();
    // The test on the full health also keeps the division below from dividing by zero.
    if (!running || !running->base() || running->base()->m_maxHp <= 0) {
        return 0;
    }
    return running->base()->m_hp / running->base()->m_maxHp;
}

std::vector<ShipSeen> RobotEyes::ships() const {
    std::vector<ShipSeen> seen;
    const BWLevel* running = level();
    if (!running || !running->enemies()) {
        return seen;
    }
    for (const auto& enemy : *running->enemies()) {
        seen.push_back({enemy->type(), enemy->position(), enemy->health(), enemy->resistance(BWTurret::Laser),
                        enemy->resistance(BWTurret::Plasma), enemy->resistance(BWTurret::Torpedo)});
    }
    return seen;
}

engine::MenuItem* RobotEyes::control(Control which) const {
    const BWLevel* running = level();
    if (!running || !running->gui()) {
        return nullptr;
    }
    for (engine::MenuItem* item : findAll<engine::MenuItem>(running->gui())) {
        // The tag alone is not enough: a control that is disabled or has no point to tap is passed
        // over, and the search goes on.
        if (item->tag() == static_cast<int>(which) && item->isEnabled() && tapPoint(item)) {
            return item;
        }
    }
    return nullptr;
}

BWTurretSlot* RobotEyes::slot(int index) const {
    const BWLevel* running = level();
    return running && running->gui() ? running->gui()->getSlot(index) : nullptr;
}

float RobotEyes::baseFront() const {
    const BWLevel* running = level();
    const engine::Sprite* top = running && running->base() ? running->base()->m_topPart : nullptr;
    if (!top || !top->parent()) {
        return 0;
    }
    // The box is in the parent's coordinates. With its left edge at 100 and a width of 60, the
    // front is at 160 there, and the parent converts that to scene x.
    const engine::Rect box = top->boundingBox();
    return top->parent()->convertToWorldSpace({box.origin.x + box.size.width, 0}).x;
}

float RobotEyes::slotX(int index) const {
    const BWTurretSlot* place = slot(index);
    // A slot's position is relative to its parent, so the parent does the conversion.
    return place && place->parent() ? place->parent()->convertToWorldSpace(place->position()).x : 0;
}

std::vector<BWTurret*> RobotEyes::turrets() const {
    std::vector<BWTurret*> standing;
    const BWLevel* running = level();
    if (running && running->turrets()) {
        for (const auto& turret : *running->turrets()) {
            // The pointers are borrowed from the level's own list, and the caller must not delete
            // them.
            standing.push_back(turret.get());
        }
    }
    return standing;
}

BWWindow* RobotEyes::window() const {
    const BWLevel* running = level();
    return running && running->gui() ? running->gui()->currentWindow() : nullptr;
}

}  // namespace robot
