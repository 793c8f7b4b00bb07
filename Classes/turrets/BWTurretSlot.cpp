#include "turrets/BWTurretSlot.h"

#include "engine/Actions.h"
#include "engine/TextureCache.h"

namespace {
// The slot's own platform slides at a fixed pace, whatever the game speed.
constexpr float kPlatformSlideTime = 0.5f;
}  // namespace

BWTurretSlot* BWTurretSlot::create(Field& field) {
    auto* slot = engine::makeAutoreleased<BWTurretSlot>(field);
    if (!slot->init() || !slot->initSlot()) {
        return nullptr;  // the pool lets it go
    }
    return slot;
}

BWTurretSlot::~BWTurretSlot() {
    if (m_area) {
        m_area->release();
    }
    if (m_platform) {
        m_platform->release();
    }
}

float BWTurretSlot::height(float levelScale) {
    // One frame of a head sheet, whose three frames lie side by side.
    return engine::TextureCache::instance().addImage("turrets/laser_1.png")->contentSize().width * 0.33f * levelScale;
}

bool BWTurretSlot::initSlot() {
    m_platform = engine::Sprite::create("turrets/platform_1.png");
    m_platform->setScale(m_field.fieldScale());
    m_platform->setAnchorPoint({0.5f, 0});
    m_platform->retain();
    m_area = BWTurretSlotArea::create(m_platform, this, nullptr);
    if (!m_area) {
        return false;
    }
    m_area->setPosition(0, m_area->contentSize().height * m_area->scaleY() / 3);
    m_area->retain();
    // The area below the platform, also when it comes back after a turret leaves.
    addChild(m_area, 0);
    addChild(m_platform, 1);
    m_area->updateState(m_state);
    return true;
}

// MoveTarget changes only the marker and leaves the platform where it is; every state other than
// that and Open lowers it.
void BWTurretSlot::state(States state) {
    m_state = state;
    if (state == Open) {
        showPlatform();
    } else if (state != MoveTarget) {
        hidePlatform();
    }
    m_area->updateState(state);
}

void BWTurretSlot::put(BWTurret* turret) {
    m_turret = turret;
    if (turret) {
        if (m_area->parent()) {
            m_area->removeFromParent();
        }
        state(Occupied);
        return;
    }
    if (!m_area->parent()) {
        addChild(m_area, 0);
    }
    const bool placementLeft = m_field.freeSlots() > 0;
    state(placementLeft ? Open : Closed);
}

void BWTurretSlot::showPlatform() {
    m_platform->stopAllActions();
    m_platform->runAction(engine::EaseInOut::create(engine::MoveTo::create(kPlatformSlideTime, {0, 0}), 2));
}

void BWTurretSlot::hidePlatform() {
    // Drops a slide still under way, so that two moves never pull at the platform together.
    m_platform->stopAllActions();
    const float down = -2 * m_platform->contentSize().height;
    m_platform->runAction(engine::EaseInOut::create(engine::MoveTo::create(kPlatformSlideTime, {0, down}), 2));
}

void BWTurretSlot::area_onPress(engine::Node*, int) {
    m_field.turretSlotPressed(this);
}
