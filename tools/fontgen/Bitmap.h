// An 8-bit coverage image and the filters that turn a glyph into its glowing
// version. All arithmetic is integer so the output is the same everywhere.
#pragma once

#include <cstdint>
#include <vector>

namespace fontgen {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row-major, width * height

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// `source` copied into a larger, empty image with `border` pixels on every side.
Bitmap addBorder(const Bitmap& source, int border);

/// Each pixel becomes the largest value within a disc of `radius` around it.
Bitmap dilate(const Bitmap& source, int radius);

/// Separable Gaussian blur whose kernel reaches exactly `radius` pixels, so
/// nothing spreads further than that.
Bitmap blur(const Bitmap& source, int radius);

/// A soft halo of the given spread under the glyph: the coverage is widened a
/// little, blurred, scaled to `strength` (0..255) and the sharp glyph is laid
/// over it. The input must already have at least `spread` empty pixels around
/// the ink.
Bitmap addGlow(const Bitmap& glyph, int spread, int strength);

}  // namespace fontgen
