/*
 * Reads visibility and position through the chain of parents, so the values describe a node as the
 * scene shows it, not as it stands within its parent.
 */
#include "core/BWStateDump.h"

#include "engine/Node.h"

#include <nlohmann/json.hpp>

#include <cmath>

bool BWStateDump::isShown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

double BWStateDump::toTenths(float value) {
    // For example 12.34 becomes 123.4, rounds to 123 and gives 12.3.
    return std::round(static_cast<double>(value) * 10) / 10;
}

nlohmann::ordered_json BWStateDump::sceneBox(const engine::Node* node) {
    // The box is in the parent's coordinates, so the parent's transform applies, not the node's
    // own.
    const engine::Rect box =
        node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox()) : node->boundingBox();
    return {toTenths(box.origin.x), toTenths(box.origin.y), toTenths(box.size.width), toTenths(box.size.height)};
}
