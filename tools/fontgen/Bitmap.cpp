/*
 * Pads, widens, blurs and lights up 8-bit coverage images. addGlow joins the filters: it dilates a
 * glyph, blurs the result with the integer weights from gaussianWeights and composites the sharp
 * glyph on top. Only addBorder enlarges the image; the other filters keep its size and treat
 * pixels outside it as empty, so the border has to be added first or the halo is cut off at the
 * edge.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cmath>

namespace fontgen {

Bitmap addBorder(const Bitmap& source, int border) {
    Bitmap out(source.width + 2 * border, source.height + 2 * border);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // The border itself is not written; it stays at the zeros from the Bitmap constructor.
            out.at(x + border, y + border) = source.at(x, y);
        }
    }
    return out;
}

Bitmap dilate(const Bitmap& source, int radius) {
    if (radius <= 0) {
        return source;
    }
    // Results go to a second image, because widening in place would feed grown pixels back into
    // later maxima.
    Bitmap out(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            std::uint8_t best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= source.height) {
                    continue;
                }
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    // Radius 1 takes the four direct neighbours but no diagonals, since 1 + 1 > 1.
                    if (sx < 0 || sx >= source.width || dx * dx + dy * dy > radius * radius) {
                        continue;
                    }
                    best = std::max(best, source.at(sx, sy));
                }
            }
            out.at(x, y) = best;
        }
    }
    return out;
}

namespace {

constexpr int kWeightBits = 12;

// Integer Gaussian weights for offsets -radius..radius, summing to 1 << kWeightBits.
// Sigma is chosen so the tail at the last tap is already faint.
std::vector<int> gaussianWeights(int radius) {
    // Radius 1 gives sigma 0.8 and the weights 979, 2138, 979, which sum to 4096.
    const double sigma = std::max(0.5, (radius + 1) / 2.5);
    std::vector<double> raw;
    double total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        raw.push_back(std::exp(-(i * i) / (2.0 * sigma * sigma)));
        total += raw.back();
    }
    std::vector<int> weights;
    int sum = 0;
    for (double w : raw) {
        weights.push_back(static_cast<int>(std::lround(w / total * (1 << kWeightBits))));
        sum += weights.back();
    }
    // Rounding can leave the sum a little off 4096; the centre tap absorbs the difference so flat
    // areas keep their value.
    weights[static_cast<std::size_t>(radius)] += (1 << kWeightBits) - sum;  // exact unit gain
    return weights;
}

}  // namespace

Bitmap blur(const Bitmap& source, int radius) {
    if (radius <= 0) {
        return source;
    }
    const std::vector<int> weights = gaussianWeights(radius);
    const int w = source.width;
    const int h = source.height;

    // Horizontal pass keeps four extra bits of precision for the vertical one.
    std::vector<int> rows(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx >= 0 && sx < w) {
                    sum += weights[static_cast<std::size_t>(k + radius)] * source.at(sx, y);
                }
            }
            // Full coverage becomes 255 * 16 = 4080 here; the added term is half of the divisor,
            // for rounding to nearest.
            rows[static_cast<std::size_t>(y) * w + x] = (sum + (1 << (kWeightBits - 5))) >> (kWeightBits - 4);
        }
    }
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy >= 0 && sy < h) {
                    sum += weights[static_cast<std::size_t>(k + radius)] * rows[static_cast<std::size_t>(sy) * w + x];
                }
            }
            // Removes the weight scale and the four extra bits together. The largest sum, 4080 *
            // 4096, fits easily in an int.
            const int shift = kWeightBits + 4;
            out.at(x, y) = static_cast<std::uint8_t>(std::min(255, (sum + (1 << (shift - 1))) >> shift));
        }
    }
    return out;
}

Bitmap addGlow(const Bitmap& glyph, int spread, int strength) {
    if (spread <= 0 || strength <= 0) {
        return glyph;
    }
    // A quarter of the spread widens the shape so thin strokes still glow;
    // the rest is the soft falloff.
    const int grow = std::max(1, spread / 4);
    // The two radii add up to spread: 8 gives a dilation of 2 and a blur of 6. Spread 1 leaves a
    // blur radius of 0, which returns the dilated shape as it is.
    const Bitmap halo = blur(dilate(glyph, grow), spread - grow);
    Bitmap out(glyph.width, glyph.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const int ink = glyph.pixels[i];
        const int glow = (halo.pixels[i] * strength + 127) / 255;
        // Glyph over glow, both white: alpha compositing.
        out.pixels[i] = static_cast<std::uint8_t>(ink + (glow * (255 - ink) + 127) / 255);
    }
    return out;
}

}  // namespace fontgen
