#include "engine/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size visibleSizeFor(const ScreenShape& shape, Size window) {
    if (window.width <= 0 || window.height <= 0 || shape.width <= 0) {
        return {shape.width, std::round(shape.width / shape.narrowest)};
    }
    const float aspect = std::clamp(window.width / window.height, shape.narrowest, shape.widest);
    return {shape.width, std::round(shape.width / aspect)};
}

namespace {
// One bar's width when `shown` of `whole` pixels are taken by the scene: the
// same on both sides, whatever the parity of the leftover.
float barWidth(float whole, float shown) {
    return std::max(0.0f, std::round((whole - shown) / 2));
}
}  // namespace

Rect letterbox(Size scene, Size output) {
    if (scene.width <= 0 || scene.height <= 0 || output.width <= 0 || output.height <= 0) {
        return {0, 0, output.width, output.height};
    }
    const float scale = std::min(output.width / scene.width, output.height / scene.height);
    const float barX = barWidth(output.width, scene.width * scale);
    const float barY = barWidth(output.height, scene.height * scale);
    return {barX, barY, output.width - 2 * barX, output.height - 2 * barY};
}

}  // namespace engine
