// Paints one textured quad straight into an ARGB8888 surface: bilinear
// sampling inside the quad's picture rectangle, colour and alpha modulation,
// alpha or additive blending with the arithmetic of SDL's own blitters.
//
// It exists for the software renderer, whose drawing of rotated or mirrored
// pictures (scale into a temporary surface, rotate into another, then a
// generic blend) costs tens of milliseconds a frame for the sea's light
// rays, and whose triangle path crashes on large scaled pictures. Every read
// here is clamped to the picture, so no size or scale can read past it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine_sdl {

/// A corner in target pixels (y down) with its texture coordinates (0 to 1).
struct PaintCorner {
    float x, y;
    float u, v;
};

/// Of a row of a picture and the row below it: the first and last column
/// with a pixel that is not fully transparent (first > last when none is).
struct VisibleColumns {
    int first, last;
};

/// The visible columns of every row of an ARGB8888 picture, for skipping
/// its transparent parts (most of a soft light ray) without sampling them.
std::vector<VisibleColumns> visibleColumns(const std::uint32_t* pixels, int width, int height, int pitch);

/// The pixels of a picture, ARGB8888, rows `pitch` pixels apart, and their
/// visible columns (one entry a row; may be null).
struct PaintSource {
    const std::uint32_t* pixels;
    int width, height, pitch;
    const VisibleColumns* visible = nullptr;
};

struct PaintStyle {
    SDL_Color color;  // modulation; alpha fades the picture
    bool additive;
};

/// Paints the parallelogram given by corners bottom-left, bottom-right,
/// top-right, top-left (as on screen). Returns false, painting nothing, when
/// the target is neither ARGB8888 nor RGB888 or the corners do not form a parallelogram
/// (the caller then draws it another way).
bool paintQuad(SDL_Surface* target, const PaintSource& source, const PaintCorner (&corners)[4],
               const PaintStyle& style);

/// The same quad painted at half the target's resolution and magnified
/// twice onto it: for a soft picture (a light ray), which it shows as
/// paintQuad would for a quarter of the sampling. Alpha blending only:
/// false, painting nothing, for additive quads and where paintQuad refuses.
bool paintQuadAtHalfResolution(SDL_Surface* target, const PaintSource& source, const PaintCorner (&corners)[4],
                               const PaintStyle& style);

}  // namespace engine_sdl
