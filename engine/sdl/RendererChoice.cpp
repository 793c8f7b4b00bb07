/*
 * Picks how to draw from the driver asked for and the name GL reports, and pairs the choice with a
 * reason in words. The caller supplies the GL lookup, so the rules here touch neither SDL nor GL.
 */
#include "engine_sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine_sdl {

namespace {

std::string lowerCase(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must arrive
    // as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRenderer) {
    // Mesa names its processor rasterisers so; "software rasterizer" is what
    // its older swrast and some other drivers report.
    const std::string name = lowerCase(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RendererDecision decideRenderer(const std::string& askedDriver,
                                const std::function<std::optional<std::string>()>& glRendererName) {
    // Returning here leaves glRendererName uncalled, so a named driver costs no GL probe.
    if (!askedDriver.empty()) {
        return {DrawingPath::AsAsked, "as SDL_RENDER_DRIVER asks"};
    }
    // Calling an empty std::function would throw; it counts as no GL instead.
    const std::optional<std::string> gl = glRendererName ? glRendererName() : std::nullopt;
    if (!gl) {
        return {DrawingPath::Software, "no GL found"};
    }
    if (isSoftwareRasteriser(*gl)) {
        return {DrawingPath::Software, "GL here is " + *gl + ", a software rasteriser, slower than ours"};
    }
    return {DrawingPath::Gl, "GL on a graphics card: " + *gl};
}

}  // namespace engine_sdl
