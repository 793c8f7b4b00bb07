// The touchable marker of a turret slot: four menu items (open, closed, move
// target, and an invisible tap catcher), one shown at a time.
#pragma once

#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class BWTurretSlotArea : public engine::Node {
public:
    /// The target and callback are accepted and not kept: taps reach the HUD
    /// through the parent slot.
    static BWTurretSlotArea* create(engine::Sprite* platform, engine::Node* target, void* callback);

    void updateState(int state);
    void setTouchEnabled(bool enabled);
    void btnOnPress(engine::MenuItem* sender);

    engine::MenuItem* openMarker() const { return m_open; }
    engine::MenuItem* closedMarker() const { return m_closed; }
    engine::MenuItem* moveMarker() const { return m_move; }
    engine::MenuItem* tapCatcher() const { return m_catcher; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurretSlotArea() = default;
    bool initArea(engine::Sprite* platform);

    engine::MenuItem* m_open = nullptr;
    engine::MenuItem* m_closed = nullptr;
    engine::MenuItem* m_move = nullptr;
    engine::MenuItem* m_catcher = nullptr;
    engine::Menu* m_menu = nullptr;
};
