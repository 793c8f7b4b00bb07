// An off-screen canvas for tests and benchmarks: a software renderer that
// draws the scene (or raw quads) into memory, with pixel read-back and PNG
// output. Also installs the PNG loader in the texture cache. No SDL types
// appear here.
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine_sdl {

struct Pixel {
    std::uint8_t r, g, b, a;
};

class OffscreenCanvas {
public:
    /// Draws at `pixels`; the director's visible size is letterboxed into it.
    explicit OffscreenCanvas(engine::Size pixels);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// The renderer to hand to the director.
    engine::Renderer& renderer();
    /// Scene point (origin bottom left) to the pixel drawn there.
    Pixel pixelAt(engine::Vec2 scenePoint) const;
    /// Pixel in canvas coordinates (origin top left).
    Pixel pixel(int x, int y) const;
    int width() const;
    int height() const;
    bool savePng(const std::string& path, std::string& error) const;
    /// A texture of this canvas from raw pixels (rows top to bottom), autoreleased.
    engine::Texture2D* makeTexture(int width, int height, const std::vector<Pixel>& pixels);
    /// One quad of the bare drawing loop: a texture and a rectangle in canvas pixels.
    struct RawQuad {
        engine::Texture2D* texture;
        float x, y, w, h;
    };
    /// Clears and draws the quads straight through the SDL renderer, batching
    /// runs of one texture, the way a hand-written loop would: the yardstick
    /// the scene graph's drawing is measured against.
    void drawRawQuads(const std::vector<RawQuad>& quads);
    /// Draws through batched triangles instead of one copy per quad.
    void setBatchedGeometry(bool batched);
    /// Draw calls the renderer issued in the last frame.
    int drawCallsLastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine_sdl
