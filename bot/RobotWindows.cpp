#include "RobotWindows.h"

#include "engine/ControlButton.h"
#include "gui/BWWindow.h"

namespace robot {

bool dismissWindow(RobotTurn& turn) {
    const BWWindow* window = turn.eyes.window();
    if (!window) {
        return false;
    }
    // A framed window closes by its close button.
    if (const engine::ControlButton* close = window->closeButton()) {
        return turn.hand.tap(close);
    }
    // A teaching page leads on by the button farthest right at its foot
    // (next page, or into the battle); back is on the left.
    const engine::ControlButton* forward = nullptr;
    float farthest = 0;
    for (const engine::ControlButton* button : findAll<engine::ControlButton>(window)) {
        std::optional<engine::Vec2> point = tapPoint(button);
        if (button->isEnabled() && point && (!forward || point->x > farthest)) {
            forward = button;
            farthest = point->x;
        }
    }
    if (forward) {
        return turn.hand.tap(forward);
    }
    // Anything else: a tap on the window itself.
    // A window's origin is its centre.
    const engine::Vec2 centre = window->convertToWorldSpace({0, 0});
    if (!window->isVisibleInTree() || !isOnScreen(centre)) {
        return false;
    }
    turn.hand.tapAt(centre);
    return true;
}

}  // namespace robot
