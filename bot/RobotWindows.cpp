#include "RobotWindows.h"

#include "BWWindow.h"
#include "engine/ControlButton.h"

namespace robot {

bool dismissWindow(RobotTurn& turn) {
    const BWWindow* window = turn.eyes.window();
    if (!window) {
        return false;
    }
    // A framed window closes by its close button; a teaching page, which
    // shows only its picture, by a tap on the picture.
    if (const engine::ControlButton* close = window->closeButton()) {
        return turn.hand.tap(close);
    }
    // A window's origin is its centre.
    const engine::Vec2 centre = window->convertToWorldSpace({0, 0});
    if (!window->isVisibleInTree() || !isOnScreen(centre)) {
        return false;
    }
    turn.hand.tapAt(centre);
    return true;
}

}  // namespace robot
