// The robot's finger: it finds a control in the running scene and taps the
// centre of the place where the control is drawn, through the engine's input
// as a finger would. A control that is hidden, not in the scene or drawn off
// the screen has no place to tap, so the robot cannot use it, exactly as a
// player could not.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <optional>
#include <vector>

namespace robot {

/// Where a player would tap the node: the centre of its box in scene points,
/// or nothing when the node is not shown in the running scene or its centre
/// lies outside the screen.
std::optional<engine::Vec2> tapPoint(const engine::Node* node);

/// Whether a scene point lies on the screen.
bool isOnScreen(engine::Vec2 point);

/// The nodes of the running scene, below `root` (the scene itself when null),
/// for which `match` holds, in tree order.
std::vector<engine::Node*> findNodes(const std::function<bool(const engine::Node*)>& match,
                                     const engine::Node* root = nullptr);

template <class T>
std::vector<T*> findAll(const engine::Node* root = nullptr) {
    std::vector<T*> found;
    for (engine::Node* node :
         findNodes([](const engine::Node* n) { return dynamic_cast<const T*>(n) != nullptr; }, root)) {
        found.push_back(static_cast<T*>(node));
    }
    return found;
}

class RobotHand {
public:
    /// Hears every tap the robot makes (a recorder, a test).
    using Listener = std::function<void(engine::Vec2 point)>;
    void setListener(Listener listener) { m_listener = std::move(listener); }

    /// A touch down and up at the point, through the director's input.
    void tapAt(engine::Vec2 point);
    /// Taps the centre of the node as drawn; false (and no tap) when it is not on the screen.
    bool tap(const engine::Node* node);
    int taps() const { return m_taps; }

private:
    Listener m_listener;
    int m_taps = 0;
};

}  // namespace robot
