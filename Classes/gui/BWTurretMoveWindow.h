// The small window shown while the player picks where a turret goes. The
// field stays undimmed and the slots and turrets stay touchable; the HUD does
// the move when a slot or another turret is tapped. Closing it (close button
// or back key) cancels the move.
#pragma once

#include "gui/BWWindow.h"

class BWTurretMoveWindow : public BWWindow {
public:
    static BWTurretMoveWindow* create();

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurretMoveWindow() = default;
    bool initMove();
};
