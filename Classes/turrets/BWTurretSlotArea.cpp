/*
 * Builds the four markers of a turret slot and shows the one that matches the slot's state. A tap
 * goes through btnOnPress() to the parent slot, which passes it to its field. The area must
 * therefore be a direct child of its slot for taps to arrive.
 */
#include "turrets/BWTurretSlotArea.h"

#include "core/BWAppSettings.h"
#include "turrets/BWTurretSlot.h"

namespace {
// Marker heights are a share of the window, so a tap target stays finger-sized on any screen.
constexpr float kMarkerHeightShare = 0.12f;
}  // namespace

BWTurretSlotArea* BWTurretSlotArea::create(engine::Sprite* platform, engine::Node*, void*) {
    auto* area = engine::makeAutoreleased<BWTurretSlotArea>();
    if (!area->init() || !area->initArea(platform)) {
        return nullptr;  // the pool lets it go
    }
    return area;
}

bool BWTurretSlotArea::initArea(engine::Sprite* platform) {
    const float markerHeight = kMarkerHeightShare * BWAppSettings::referenceHeight();
    auto makeItem = [this, markerHeight](const char* picture, int tag) {
        engine::MenuItem* item = engine::MenuItemImage::create(
            picture, picture, "", [this](engine::MenuItem* sender) { btnOnPress(sender); });
        const float height = item->contentSize().height;
        // Brings every picture to one height: at a reference height of 1000, a picture 60 tall
        // gets scale 2 and is drawn 120 tall. A zero height would divide by zero, so it keeps its
        // scale.
        if (height > 0) {
            item->setScale(markerHeight / height);
        }
        item->setPosition(0, 0.5f * item->contentSize().height * item->scaleY());
        item->setTag(tag);
        return item;
    };
    m_open = makeItem("gui/target.png", BWTurretSlot::Open);
    m_closed = makeItem("gui/target_locked.png", BWTurretSlot::Closed);
    m_move = makeItem("gui/target_move.png", BWTurretSlot::MoveTarget);
    m_catcher = makeItem("pixel.png", BWTurretSlot::Occupied);
    m_menu = engine::Menu::create({m_open, m_closed, m_move, m_catcher});
    m_menu->setPosition(0, 0);
    addChild(m_menu);
    const float side = platform ? 0.8f * platform->contentSize().width * platform->scaleX() : 0;
    setContentSize({side, side});
    return true;
}

void BWTurretSlotArea::updateState(int state) {
    // Occupied and Recompute have no case below and fall back to the catcher.
    engine::MenuItem* shown = m_catcher;
    switch (state) {
        case BWTurretSlot::Closed:
            shown = m_closed;
            break;
        case BWTurretSlot::MoveTarget:
            shown = m_move;
            break;
        case BWTurretSlot::Open:
            shown = m_open;
            break;
        default:
            break;
    }
    for (engine::MenuItem* item : {m_open, m_closed, m_move, m_catcher}) {
        item->setVisible(item == shown);
    }
}

void BWTurretSlotArea::setTouchEnabled(bool enabled) {
    for (engine::MenuItem* item : {m_open, m_closed, m_move, m_catcher}) {
        // Hidden markers are switched too, so the setting holds when updateState() shows another.
        item->setEnabled(enabled);
    }
}

void BWTurretSlotArea::btnOnPress(engine::MenuItem* sender) {
    // An area taken off its slot has no parent; the cast then gives null and the tap is dropped.
    if (auto* slot = dynamic_cast<BWTurretSlot*>(parent())) {
        slot->area_onPress(sender, 0);
    }
}
