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
    /// Draw calls the renderer issued in the last frame.
    int drawCallsLastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine_sdl
