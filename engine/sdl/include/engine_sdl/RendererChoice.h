// Which of SDL's renderers draws the window. GL is taken only where it is
// faster than drawing in software: on a graphics card. A GL that is itself
// a software rasteriser (Mesa's llvmpipe, softpipe, swrast) draws a battle
// slower than SDL's software renderer with our own quad painter, so there
// the software renderer is taken, its window surface shown without a GL
// texture in between (framebuffer acceleration off).
//
// The decision is a pure function of what was asked and what GL there is,
// so it can be checked without a display.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine_sdl {

enum class DrawingPath {
    AsAsked,   // SDL_RENDER_DRIVER names a renderer: SDL's own choice by that name
    Gl,        // SDL's opengl renderer
    Software,  // SDL's software renderer, framebuffer acceleration off
};

struct RendererDecision {
    DrawingPath path;
    /// Why, in words for the developer's trace.
    std::string reason;
};

/// Whether a GL_RENDERER string names a rasteriser that runs on the processor.
bool isSoftwareRasteriser(const std::string& glRenderer);

/// The renderer to take. `askedDriver` is SDL_RENDER_DRIVER's value (empty
/// when unset); `glRendererName` reports GL_RENDERER, or nothing when no GL
/// context can be made; it is called only when the answer matters.
RendererDecision decideRenderer(const std::string& askedDriver,
                                const std::function<std::optional<std::string>()>& glRendererName);

}  // namespace engine_sdl
