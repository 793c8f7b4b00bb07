// An off-screen canvas for tests and benchmarks: a software renderer that
// draws the scene (or raw quads) into memory, with pixel read-back and PNG
// output; or, where the system has any GL, a GL renderer drawing into a
// hidden window of SDL's off-screen video driver. Also installs the PNG
// loader in the texture cache. No SDL types appear here.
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
    enum class Drawing { Software, Gl };
    /// Draws at `pixels`; the director's visible size is letterboxed into it.
    /// Throws when the drawing asked for cannot be had (no GL, say).
    explicit OffscreenCanvas(engine::Size pixels, Drawing drawing = Drawing::Software);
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
    /// Clears and draws the quads straight through the SDL renderer, one
    /// unscaled-or-scaled rectangle copy each, the way a hand-written sprite
    /// loop would (SDL itself may queue them into fewer calls on GL): the
    /// yardstick the scene graph's drawing is measured against.
    void drawRawQuads(const std::vector<RawQuad>& quads);
    /// A quad as the scene hands it to a renderer (scene coordinates).
    struct SceneQuad {
        engine::Texture2D* texture;
        engine::BlendMode blend;
        engine::Vertex corners[4];
    };
    /// Clears and draws the quads the way a hand-written loop would: for each,
    /// its colour, fade and blend set on the texture and one copy of its
    /// picture rectangle: a plain scaled copy when it is upright and unflipped,
    /// a rotated, flipped one otherwise. Quads without a texture are skipped.
    void drawSceneQuadsDirectly(const std::vector<SceneQuad>& quads);
    /// Waits until everything drawn so far is in the pixels (GL works behind).
    void finish();
    /// The SDL renderer's name ("software", "opengl", ...).
    std::string rendererName() const;
    /// Draws through batched triangles instead of one copy per quad.
    void setBatchedGeometry(bool batched);
    /// Draw calls the renderer issued in the last frame.
    int drawCallsLastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine_sdl
