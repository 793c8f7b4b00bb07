// How the scene fits a window of any size: the scene's own size for a
// window's shape, and the part of the window it is drawn into.
#pragma once

#include "engine/Geometry.h"

namespace engine {

/// A scene always `width` points wide whose shape (width over height)
/// follows the window's between `narrowest` and `widest`.
struct ScreenShape {
    float width = 1280;
    float narrowest = 4.0f / 3.0f;
    float widest = 2.4f;
};

/// The scene's size in points for a window of `window` pixels: the window's
/// shape, held within the range, at the shape's width; the height is whole
/// points, so every shape lays out on the same grid.
Size visibleSizeFor(const ScreenShape& shape, Size window);

/// Where a scene of `scene` points is drawn in an output of `output` pixels
/// (origin top left): as large as fits with its own shape, centred, in whole
/// pixels, with bars of equal width on either side of it.
Rect letterbox(Size scene, Size output);

}  // namespace engine
