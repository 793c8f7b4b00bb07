// Drawing tests share this: an off-screen software canvas as the director's
// renderer, a running scene, solid pictures, and pixel checks with a
// tolerance of 8 levels a channel (filtering may round a little).
#pragma once

#include "../engine/EngineFixture.h"
#include "engine_sdl/OffscreenCanvas.h"

#include <cstdlib>
#include <string>

namespace drawing {

constexpr engine_sdl::Pixel kRed{255, 0, 0, 255};
constexpr engine_sdl::Pixel kGreen{0, 255, 0, 255};
constexpr engine_sdl::Pixel kBlue{0, 0, 255, 255};
constexpr engine_sdl::Pixel kWhite{255, 255, 255, 255};
constexpr engine_sdl::Pixel kBlack{0, 0, 0, 255};
constexpr int kTolerance = 8;

inline bool same(engine_sdl::Pixel a, engine_sdl::Pixel b, int tolerance = kTolerance) {
    auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

inline std::string describe(engine_sdl::Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class CanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = std::make_unique<engine_sdl::OffscreenCanvas>(engine::Size(480, 320));
        engine::Director::instance().setRenderer(&canvas->renderer());
        scene = runScene();
    }
    void TearDown() override {
        engine::Director::instance().setRenderer(nullptr);
        engine::Director::destroyInstance();
        canvas.reset();
        EngineTest::TearDown();
    }
    /// Draws into a fresh canvas of another size from now on.
    void useCanvas(engine::Size pixels) {
        engine::Director::instance().setRenderer(nullptr);
        canvas.reset();
        canvas = std::make_unique<engine_sdl::OffscreenCanvas>(pixels);
        engine::Director::instance().setRenderer(&canvas->renderer());
    }
    engine::Texture2D* solid(int w, int h, engine_sdl::Pixel colour) {
        return canvas->makeTexture(w, h, std::vector<engine_sdl::Pixel>(static_cast<std::size_t>(w * h), colour));
    }
    void expectPixel(engine::Vec2 at, engine_sdl::Pixel expected, int tolerance = kTolerance) {
        engine_sdl::Pixel actual = canvas->pixelAt(at);
        EXPECT_TRUE(same(actual, expected, tolerance))
            << "at (" << at.x << ", " << at.y << "): " << describe(actual) << " instead of " << describe(expected);
    }
    std::unique_ptr<engine_sdl::OffscreenCanvas> canvas;
    engine::Scene* scene = nullptr;
};

}  // namespace drawing
