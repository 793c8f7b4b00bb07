/*
 * Turns a node into a screen point and a point into a touch. Searches walk the running scene's
 * tree, and taps go through the director's input dispatcher, so the game handles them like real
 * touches.
 */
#include "RobotHand.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace robot {

namespace {
// Parents come before their children, and the search goes on below a node that matched. The
// starting node itself is not tested.
void collect(const engine::Node* node, const std::function<bool(const engine::Node*)>& match,
             std::vector<engine::Node*>& found) {
    for (const auto& child : node->children()) {
        if (match(child.get())) {
            found.push_back(child.get());
        }
        collect(child.get(), match, found);
    }
}
}  // namespace

bool isOnScreen(engine::Vec2 point) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    // The edges count as on screen: x = 1280 passes on a 1280-wide screen.
    return point.x >= 0 && point.y >= 0 && point.x <= screen.width && point.y <= screen.height;
}

std::optional<engine::Vec2> tapPoint(const engine::Node* node) {
    if (!node || !node->isRunning() || !node->isVisibleInTree()) {
        return std::nullopt;
    }
    const engine::Size size = node->contentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    if (!isOnScreen(centre)) {
        return std::nullopt;
    }
    return centre;
}

std::vector<engine::Node*> findNodes(const std::function<bool(const engine::Node*)>& match, const engine::Node* root) {
    std::vector<engine::Node*> found;
    if (!root) {
        root = engine::Director::instance().runningScene();
    }
    if (root) {
        collect(root, match, found);
    }
    return found;
}

void RobotHand::tapAt(engine::Vec2 point) {
    engine::InputDispatcher& input = engine::Director::instance().input();
    // Both calls use touch id 0, so they form one complete touch.
    input.touchBegan(0, point);
    input.touchEnded(0, point);
    ++m_taps;
    if (m_listener) {
        m_listener(point);
    }
}

bool RobotHand::tap(const engine::Node* node) {
    std::optional<engine::Vec2> point = tapPoint(node);
    if (!point) {
        return false;
    }
    // True means that the touch was sent, not that the node reacted.
    tapAt(*point);
    return true;
}

}  // namespace robot
