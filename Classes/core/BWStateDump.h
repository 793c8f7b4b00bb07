// How the state dump (--dump-state) gives what is on screen: the battle and
// its HUD each write their own part, and a test reads both the same way.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Node;
}

namespace BWStateDump {
/// Whether the node is shown: it and every parent visible.
bool isShown(const engine::Node* node);
/// Scene points to a tenth, as the dump has always given them: a test reads a
/// place, not the float's last bits.
double toTenths(float value);
/// The node's box in scene points, [x, y, w, h] from the bottom left.
nlohmann::ordered_json sceneBox(const engine::Node* node);
}  // namespace BWStateDump
