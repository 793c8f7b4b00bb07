#include "SoftwareQuadPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine_sdl {

namespace {

constexpr int kFixedShift = 16;
constexpr float kFixedOne = 1 << kFixedShift;
/// Corners farther than this (pixels, or texels) from a parallelogram are not one.
constexpr float kParallelogramSlack = 0.5f;
/// A row or column exactly on a quad's border must not be lost to rounding.
constexpr float kBorderSlack = 1e-4f;
constexpr float kFlat = 1e-9f;
/// Farther than any target reaches; keeps span ends convertible to int.
constexpr float kFarAway = 1e6f;

/// A quantity that varies linearly over the target: c + x * dx + y * dy.
struct Plane {
    float c, dx, dy;
    float at(float x, float y) const { return c + x * dx + y * dy; }
};

/// Narrows [lo, hi] to the x where 0 <= a + b * x <= 1; false when nothing is left.
bool narrowToUnit(float a, float b, float& lo, float& hi) {
    if (std::fabs(b) < kFlat) {
        return a >= -kBorderSlack && a <= 1 + kBorderSlack;
    }
    float first = -a / b, second = (1 - a) / b;
    if (first > second) {
        std::swap(first, second);
    }
    lo = std::max(lo, first);
    hi = std::min(hi, second);
    return lo <= hi;
}

/// The rectangle of texels the quad shows; samples never leave it, so a
/// frame of a sheet takes nothing from its neighbours.
struct TexelBounds {
    int minX, maxX, minY, maxY;
};

TexelBounds texelBounds(const PaintSource& source, const PaintCorner (&c)[4]) {
    float uMin = c[0].u, uMax = c[0].u, vMin = c[0].v, vMax = c[0].v;
    for (const PaintCorner& corner : c) {
        uMin = std::min(uMin, corner.u);
        uMax = std::max(uMax, corner.u);
        vMin = std::min(vMin, corner.v);
        vMax = std::max(vMax, corner.v);
    }
    auto texel = [](float t, int size) { return static_cast<int>(std::lround(t * static_cast<float>(size))); };
    TexelBounds b{texel(uMin, source.width), texel(uMax, source.width) - 1, texel(vMin, source.height),
                  texel(vMax, source.height) - 1};
    b.minX = std::clamp(b.minX, 0, source.width - 1);
    b.maxX = std::clamp(b.maxX, b.minX, source.width - 1);
    b.minY = std::clamp(b.minY, 0, source.height - 1);
    b.maxY = std::clamp(b.maxY, b.minY, source.height - 1);
    return b;
}

// Pixels are worked on as vectors of 16-bit lanes (blue, green, red, alpha,
// the bytes of an ARGB8888 pixel in memory order): one instruction serves
// every channel, and two pixels at once where the picture is sampled.
using Lanes = std::uint16_t __attribute__((vector_size(8)));
using TwoPixels = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(4)));
using TwoPixelBytes = std::uint8_t __attribute__((vector_size(8)));
constexpr int kAlphaLane = 3;

inline Lanes unpack(std::uint32_t pixel) {
    Bytes bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Lanes);
}

inline TwoPixels unpackPair(std::uint32_t first, std::uint32_t second) {
    const std::uint64_t both = first | (std::uint64_t{second} << 32);
    TwoPixelBytes bytes;
    std::memcpy(&bytes, &both, sizeof both);
    return __builtin_convertvector(bytes, TwoPixels);
}

inline std::uint32_t pack(Lanes lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    std::uint32_t pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

/// Each lane (at most 255 * 255) divided by 255, rounded.
template <class Vector>
inline Vector div255(Vector x) {
    x += 0x80;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t div255(std::uint32_t x) {
    x += 0x80;
    return (x + (x >> 8)) >> 8;
}

inline Lanes sampleBilinear(const PaintSource& s, const TexelBounds& b, int fixedX, int fixedY) {
    const int x0 = fixedX >> kFixedShift, y0 = fixedY >> kFixedShift;
    const auto weightX = static_cast<std::uint16_t>((fixedX >> (kFixedShift - 8)) & 0xFF);
    const auto weightY = static_cast<std::uint16_t>((fixedY >> (kFixedShift - 8)) & 0xFF);
    const int left = std::clamp(x0, b.minX, b.maxX), right = std::clamp(x0 + 1, b.minX, b.maxX);
    const std::uint32_t* top = s.pixels + static_cast<std::ptrdiff_t>(std::clamp(y0, b.minY, b.maxY)) * s.pitch;
    const std::uint32_t* bottom = s.pixels + static_cast<std::ptrdiff_t>(std::clamp(y0 + 1, b.minY, b.maxY)) * s.pitch;
    // Down first, both columns at once; then across.
    const TwoPixels down = (unpackPair(top[left], top[right]) * static_cast<std::uint16_t>(256 - weightY) +
                            unpackPair(bottom[left], bottom[right]) * weightY) >>
                           8;
    const Lanes leftColumn = __builtin_shufflevector(down, down, 0, 1, 2, 3);
    const Lanes rightColumn = __builtin_shufflevector(down, down, 4, 5, 6, 7);
    return (leftColumn * static_cast<std::uint16_t>(256 - weightX) + rightColumn * weightX) >> 8;
}

/// How a quad's pixels land on the target, fixed for the whole quad.
struct Ink {
    std::uint16_t alpha;  // fade, 0 to 255
    Lanes tint;           // blue, green, red, and 255 for alpha
};

/// One source pixel onto one target pixel, as SDL's blitters do it: tint,
/// fade, premultiply, then blend or add (each step rounded, not truncated).
template <bool kTinted, bool kAdditive>
inline std::uint32_t blendPixel(Lanes src, std::uint32_t dst, const Ink& ink) {
    const auto alpha = static_cast<std::uint16_t>(div255(std::uint32_t{src[kAlphaLane]} * ink.alpha));
    if (alpha == 0) {
        return dst;
    }
    if constexpr (kTinted) {
        src = div255(src * ink.tint);
    }
    const Lanes target = unpack(dst);
    if constexpr (kAdditive) {
        // The target keeps its own alpha.
        src[kAlphaLane] = 0;
        Lanes sum = target + div255(src * alpha);
        sum = sum > 255 ? 255 : sum;
        return pack(sum);
    } else {
        // Alpha comes out as alpha + target alpha * (255 - alpha) / 255.
        src[kAlphaLane] = 255;
        if (alpha == 255) {
            return pack(src);  // an opaque pixel covers the target: nothing to blend
        }
        return pack(div255(src * alpha) + div255(target * static_cast<std::uint16_t>(255 - alpha)));
    }
}

/// Texel position (16.16 fixed point) at the first pixel of a span, and its step.
struct Walk {
    int x, y, stepX, stepY;
};

/// Whether the four texels around a point are all fully transparent, by the
/// visible columns of their rows alone.
inline bool surelyTransparent(const PaintSource& s, const TexelBounds& b, int fixedX, int fixedY) {
    const VisibleColumns& row = s.visible[std::clamp(fixedY >> kFixedShift, b.minY, b.maxY)];
    const int x0 = fixedX >> kFixedShift;
    return std::clamp(x0 + 1, b.minX, b.maxX) < row.first || std::clamp(x0, b.minX, b.maxX) > row.last;
}

/// Drops the pixels at both ends of a span whose samples are surely fully
/// transparent (a soft light ray's wide margins), without sampling them.
void trimTransparentEnds(const PaintSource& s, const TexelBounds& b, Walk& walk, int& first, int& count) {
    while (count > 0 && surelyTransparent(s, b, walk.x, walk.y)) {
        walk.x += walk.stepX;
        walk.y += walk.stepY;
        ++first;
        --count;
    }
    while (count > 0 && surelyTransparent(s, b, walk.x + (count - 1) * walk.stepX, walk.y + (count - 1) * walk.stepY)) {
        --count;
    }
}

template <bool kTinted, bool kAdditive>
void paintSpan(std::uint32_t* pixels, int count, Walk walk, const PaintSource& source, const TexelBounds& bounds,
               const Ink& ink) {
    for (int i = 0; i < count; ++i, walk.x += walk.stepX, walk.y += walk.stepY) {
        const Lanes src = sampleBilinear(source, bounds, walk.x, walk.y);
        if (src[kAlphaLane] != 0) {
            pixels[i] = blendPixel<kTinted, kAdditive>(src, pixels[i], ink);
        }
    }
}

using SpanPainter = void (*)(std::uint32_t*, int, Walk, const PaintSource&, const TexelBounds&, const Ink&);

SpanPainter spanPainterFor(const PaintStyle& style) {
    const bool tinted = style.color.r != 255 || style.color.g != 255 || style.color.b != 255;
    if (tinted) {
        return style.additive ? paintSpan<true, true> : paintSpan<true, false>;
    }
    return style.additive ? paintSpan<false, true> : paintSpan<false, false>;
}

bool isParallelogram(const PaintCorner (&c)[4]) {
    auto off = [](float a, float b, float c0, float d) { return std::fabs(a + b - c0 - d); };
    return off(c[0].x, c[2].x, c[1].x, c[3].x) <= kParallelogramSlack &&
           off(c[0].y, c[2].y, c[1].y, c[3].y) <= kParallelogramSlack && off(c[0].u, c[2].u, c[1].u, c[3].u) <= 1e-4f &&
           off(c[0].v, c[2].v, c[1].v, c[3].v) <= 1e-4f;
}

Walk walkFrom(int xFirst, float y, const Plane& texelX, const Plane& texelY) {
    const float x = static_cast<float>(xFirst) + 0.5f;
    auto fixed = [](float value) { return static_cast<int>(std::lround(value * kFixedOne)); };
    return {fixed(texelX.at(x, y)), fixed(texelY.at(x, y)), fixed(texelX.dx), fixed(texelY.dx)};
}

}  // namespace

std::vector<VisibleColumns> visibleColumns(const std::uint32_t* pixels, int width, int height, int pitch) {
    std::vector<VisibleColumns> rows(static_cast<std::size_t>(std::max(0, height)), VisibleColumns{width, -1});
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        VisibleColumns& own = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0) {
                own.first = std::min(own.first, x);
                own.last = x;
            }
        }
    }
    // A sample mixes a row with the one below it.
    for (int y = 0; y + 1 < height; ++y) {
        VisibleColumns& own = rows[static_cast<std::size_t>(y)];
        const VisibleColumns& below = rows[static_cast<std::size_t>(y) + 1];
        own.first = std::min(own.first, below.first);
        own.last = std::max(own.last, below.last);
    }
    return rows;
}

namespace {

/// Pixels to paint into: ARGB8888 rows `pitch` bytes apart, drawn only inside `clip`.
struct PaintTarget {
    std::uint8_t* pixels;
    int pitch;
    SDL_Rect clip;
};

/// Paints the parallelogram's pixels (centres inside it) span by span; when
/// `rowSpans` is given, notes in it each row's painted columns.
void rasterise(const PaintTarget& target, const PaintSource& source, const PaintCorner (&c)[4], SpanPainter paintSpan,
               const Ink& ink, std::vector<VisibleColumns>* rowSpans) {
    // Where a target point falls in the quad: s along the bottom edge, t up the left one.
    const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;
    const float bx = c[3].x - c[0].x, by = c[3].y - c[0].y;
    const float cross = ax * by - ay * bx;
    if (std::fabs(cross) < 1e-3f) {
        return;  // no area: nothing to see
    }
    const Plane s{-(c[0].x * by - c[0].y * bx) / cross, by / cross, -bx / cross};
    const Plane t{-(ax * c[0].y - ay * c[0].x) / cross, -ay / cross, ax / cross};
    // Texel coordinates, with texel centres on whole numbers.
    auto texelPlane = [&](float value0, float value1, float value3, int size) {
        const auto n = static_cast<float>(size);
        const float along = (value1 - value0) * n, up = (value3 - value0) * n;
        return Plane{value0 * n - 0.5f + s.c * along + t.c * up, s.dx * along + t.dx * up, s.dy * along + t.dy * up};
    };
    const Plane texelX = texelPlane(c[0].u, c[1].u, c[3].u, source.width);
    const Plane texelY = texelPlane(c[0].v, c[1].v, c[3].v, source.height);
    const TexelBounds bounds = texelBounds(source, c);

    float minY = c[0].y, maxY = c[0].y;
    for (const PaintCorner& corner : c) {
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const SDL_Rect& clip = target.clip;
    minY = std::max(minY, -kFarAway);
    maxY = std::min(maxY, kFarAway);
    const int yFirst = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
    const int yLast = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY - 0.5f)) - 1);
    for (int y = yFirst; y <= yLast; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        float lo = -std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::max();
        if (!narrowToUnit(s.c + s.dy * centre, s.dx, lo, hi) || !narrowToUnit(t.c + t.dy * centre, t.dx, lo, hi)) {
            continue;
        }
        lo = std::max(lo, -kFarAway);
        hi = std::min(hi, kFarAway);
        const int xFirst = std::max(clip.x, static_cast<int>(std::ceil(lo - 0.5f)));
        const int xLast = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(hi - 0.5f)) - 1);
        if (xFirst <= xLast) {
            auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
            Walk walk = walkFrom(xFirst, centre, texelX, texelY);
            int first = xFirst, count = xLast - xFirst + 1;
            if (source.visible) {
                trimTransparentEnds(source, bounds, walk, first, count);
            }
            paintSpan(row + first, count, walk, source, bounds, ink);
            if (rowSpans && count > 0) {
                (*rowSpans)[static_cast<std::size_t>(y)] = {first, first + count - 1};
            }
        }
    }
}

bool paintable(const SDL_Surface* target, const PaintSource& source, const PaintCorner (&c)[4]) {
    // A window's surface is often RGB888: the same layout, its top byte unused.
    const bool argbLayout = target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                       target->format->format == SDL_PIXELFORMAT_RGB888);
    return argbLayout && source.pixels && source.width > 0 && source.height > 0 && isParallelogram(c);
}

Ink inkOf(const PaintStyle& style) {
    return {style.color.a, Lanes{style.color.b, style.color.g, style.color.r, 255}};
}

PaintTarget targetOf(SDL_Surface* surface) {
    SDL_Rect clip;
    SDL_GetClipRect(surface, &clip);
    return {static_cast<std::uint8_t*>(surface->pixels), surface->pitch, clip};
}

/// Writes the tinted, faded picture as premultiplied pixels, over nothing.
template <bool kTinted>
void writePremultipliedSpan(std::uint32_t* pixels, int count, Walk walk, const PaintSource& source,
                            const TexelBounds& bounds, const Ink& ink) {
    for (int i = 0; i < count; ++i, walk.x += walk.stepX, walk.y += walk.stepY) {
        Lanes src = sampleBilinear(source, bounds, walk.x, walk.y);
        const auto alpha = static_cast<std::uint16_t>(div255(std::uint32_t{src[kAlphaLane]} * ink.alpha));
        if constexpr (kTinted) {
            src = div255(src * ink.tint);
        }
        src[kAlphaLane] = 255;
        pixels[i] = alpha == 0 ? 0 : pack(div255(src * alpha));
    }
}

/// A half-resolution painting: premultiplied pixels, each covering two by
/// two target pixels from `originX`, `originY` on, and each row's painted columns.
struct HalfPainting {
    std::vector<std::uint32_t> pixels;
    std::vector<VisibleColumns> spans;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
};

/// Weights of the two half-resolution samples nearest a target pixel, in
/// quarters: a target pixel's centre lies a quarter of a half-resolution
/// pixel from one centre and three quarters from the other.
struct Pair {
    int first;      // the lower half-resolution index
    Lanes wFirst;   // its weight, 1 or 3
    Lanes wSecond;  // the next one's, 3 or 1
};

inline Pair pairAt(int offset) {
    // Even offsets lie a quarter before a centre, odd ones a quarter after.
    const int index = offset >> 1;
    if ((offset & 1) == 0) {
        return {index - 1, Lanes{1, 1, 1, 1}, Lanes{3, 3, 3, 3}};
    }
    return {index, Lanes{3, 3, 3, 3}, Lanes{1, 1, 1, 1}};
}

/// The two rows' mix (in quarters) for columns `from` to `to` of the painting.
void mixRows(const HalfPainting& half, const Pair& rows, int from, int to, std::vector<Lanes>& mixed) {
    mixed.assign(static_cast<std::size_t>(to - from + 1), Lanes{0, 0, 0, 0});
    for (int r = 0; r < 2; ++r) {
        const int row = rows.first + r;
        if (row < 0 || row >= half.height) {
            continue;
        }
        const Lanes weight = r == 0 ? rows.wFirst : rows.wSecond;
        const std::uint32_t* pixels = half.pixels.data() + static_cast<std::ptrdiff_t>(row) * half.width;
        for (int x = std::max(from, 0); x <= std::min(to, half.width - 1); ++x) {
            mixed[static_cast<std::size_t>(x - from)] += unpack(pixels[x]) * weight;
        }
    }
}

/// One target row from its mixed half-resolution row (`mixed[i - from]` for
/// half column i): the two target pixels of each half column at once, the even
/// one a quarter before its centre, the odd one a quarter after, blended over
/// the row between `xFirst` and `xLast`.
void magnifyRow(std::uint32_t* row, const std::vector<Lanes>& mixed, int from, int originX, int xFirst, int xLast) {
    const TwoPixels before{1, 1, 1, 1, 3, 3, 3, 3}, after{3, 3, 3, 3, 1, 1, 1, 1};
    for (int i = (xFirst - originX) >> 1; i <= (xLast - originX) >> 1; ++i) {
        const auto at = static_cast<std::size_t>(i - from);
        const TwoPixels left = __builtin_shufflevector(mixed[at - 1], mixed[at], 0, 1, 2, 3, 4, 5, 6, 7);
        const TwoPixels right = __builtin_shufflevector(mixed[at], mixed[at + 1], 0, 1, 2, 3, 4, 5, 6, 7);
        const TwoPixels sample = (left * before + right * after + 8) >> 4;
        if ((sample[kAlphaLane] | sample[kAlphaLane + 4]) == 0) {
            continue;
        }
        const int x = originX + 2 * i;
        const std::uint32_t evenTarget = x >= xFirst ? row[x] : 0, oddTarget = x + 1 <= xLast ? row[x + 1] : 0;
        const auto evenCover = static_cast<std::uint16_t>(255 - sample[kAlphaLane]);
        const auto oddCover = static_cast<std::uint16_t>(255 - sample[kAlphaLane + 4]);
        const TwoPixels cover{evenCover, evenCover, evenCover, evenCover, oddCover, oddCover, oddCover, oddCover};
        const TwoPixelBytes blended =
            __builtin_convertvector(sample + div255(unpackPair(evenTarget, oddTarget) * cover), TwoPixelBytes);
        std::uint32_t both[2];
        std::memcpy(both, &blended, sizeof both);
        if (x >= xFirst) {
            row[x] = both[0];
        }
        if (x + 1 <= xLast) {
            row[x + 1] = both[1];
        }
    }
}

/// The half-resolution painting magnified twice (bilinear) and blended over
/// the target inside `area`, row by row where it painted anything.
void magnifyOnto(const PaintTarget& target, const HalfPainting& half, const SDL_Rect& area) {
    std::vector<Lanes> mixed;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Pair rows = pairAt(y - half.originY);
        int first = half.width, last = -1;
        for (int row = rows.first; row <= rows.first + 1; ++row) {
            if (row >= 0 && row < half.height) {
                first = std::min(first, half.spans[static_cast<std::size_t>(row)].first);
                last = std::max(last, half.spans[static_cast<std::size_t>(row)].last);
            }
        }
        if (first > last) {
            continue;
        }
        // Each half-resolution column reaches the target pixels from one before its pair to one after.
        const int xFirst = std::max(area.x, half.originX + 2 * first - 1);
        const int xLast = std::min(area.x + area.w - 1, half.originX + 2 * last + 2);
        const int from = first - 2;
        mixRows(half, rows, from, last + 2, mixed);
        auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
        magnifyRow(row, mixed, from, half.originX, xFirst, xLast);
    }
}

/// The target pixels the quad may touch, inside the clip; empty when none.
SDL_Rect reachOf(const PaintCorner (&c)[4], const SDL_Rect& clip) {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const PaintCorner& corner : c) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(std::max(minX, -kFarAway))));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(std::max(minY, -kFarAway))));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(maxX, kFarAway))));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(maxY, kFarAway))));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool paintQuad(SDL_Surface* target, const PaintSource& source, const PaintCorner (&c)[4], const PaintStyle& style) {
    if (!paintable(target, source, c)) {
        return false;
    }
    rasterise(targetOf(target), source, c, spanPainterFor(style), inkOf(style), nullptr);
    return true;
}

bool paintQuadAtHalfResolution(SDL_Surface* target, const PaintSource& source, const PaintCorner (&c)[4],
                               const PaintStyle& style) {
    if (style.additive || !paintable(target, source, c)) {
        return false;
    }
    const PaintTarget onto = targetOf(target);
    const SDL_Rect area = reachOf(c, onto.clip);
    if (area.w <= 0 || area.h <= 0) {
        return true;
    }
    // A margin of one half-resolution pixel all round, so that the quad's
    // edges fade out as they do at full resolution.
    HalfPainting half;
    half.originX = area.x - 2;
    half.originY = area.y - 2;
    half.width = area.w / 2 + 4;
    half.height = area.h / 2 + 4;
    half.pixels.assign(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height), 0);
    half.spans.assign(static_cast<std::size_t>(half.height), VisibleColumns{half.width, -1});
    PaintCorner halved[4];
    for (int i = 0; i < 4; ++i) {
        halved[i] = {(c[i].x - static_cast<float>(half.originX)) / 2, (c[i].y - static_cast<float>(half.originY)) / 2,
                     c[i].u, c[i].v};
    }
    const bool tinted = style.color.r != 255 || style.color.g != 255 || style.color.b != 255;
    const PaintTarget scratch{reinterpret_cast<std::uint8_t*>(half.pixels.data()), half.width * 4,
                              SDL_Rect{0, 0, half.width, half.height}};
    rasterise(scratch, source, halved, tinted ? writePremultipliedSpan<true> : writePremultipliedSpan<false>,
              inkOf(style), &half.spans);
    magnifyOnto(onto, half, area);
    return true;
}

}  // namespace engine_sdl
