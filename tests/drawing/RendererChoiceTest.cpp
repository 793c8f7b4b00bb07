// Which renderer draws the window, decided without a display: GL only on a
// graphics card, SDL's software renderer where GL is missing or is itself a
// software rasteriser, and SDL_RENDER_DRIVER taken as asked.
#include "engine_sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using engine_sdl::decideRenderer;
using engine_sdl::DrawingPath;

struct Case {
    const char* what;
    std::string asked;
    std::optional<std::string> glRenderer;
    DrawingPath expected;
    const char* reasonMentions;
};

TEST(RendererChoice, TakesGlOnlyOnAGraphicsCard) {
    const Case cases[] = {
        {"hardware GL", "", std::string("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), DrawingPath::Gl, "graphics card"},
        {"a discrete card", "", std::string("NVIDIA GeForce GTX 1060/PCIe/SSE2"), DrawingPath::Gl, "NVIDIA"},
        {"llvmpipe", "", std::string("llvmpipe (LLVM 15.0.6, 256 bits)"), DrawingPath::Software, "llvmpipe"},
        {"softpipe", "", std::string("softpipe"), DrawingPath::Software, "software rasteriser"},
        {"swrast", "", std::string("Mesa swrast"), DrawingPath::Software, "software rasteriser"},
        {"an old software rasteriser", "", std::string("Software Rasterizer"), DrawingPath::Software,
         "software rasteriser"},
        {"no GL", "", std::nullopt, DrawingPath::Software, "no GL"},
        {"asked for GL on llvmpipe", "opengl", std::string("llvmpipe (LLVM 15.0.6, 256 bits)"), DrawingPath::AsAsked,
         "SDL_RENDER_DRIVER"},
        {"asked for software on a card", "software", std::string("AMD Radeon RX 580"), DrawingPath::AsAsked,
         "SDL_RENDER_DRIVER"},
    };
    for (const Case& c : cases) {
        int probes = 0;
        const auto decision = decideRenderer(c.asked, [&] {
            ++probes;
            return c.glRenderer;
        });
        EXPECT_EQ(decision.path, c.expected) << c.what;
        EXPECT_NE(decision.reason.find(c.reasonMentions), std::string::npos) << c.what << ": " << decision.reason;
        // A renderer asked for by name needs no GL context made to look at.
        EXPECT_EQ(probes, c.asked.empty() ? 1 : 0) << c.what;
    }
}

}  // namespace
