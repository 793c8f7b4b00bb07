// Turned, mirrored, faded and resized pictures on the software renderer,
// which paints turned quads itself and copies large opaque pictures at the
// size they are drawn: the picture must stay what SDL's own drawing showed,
// and no picture size, scale or turn may read outside the picture.
#include "CanvasFixture.h"
#include "engine/Sprite.h"

#include <cmath>

using namespace engine;
using namespace drawing;
using engine_sdl::OffscreenCanvas;
using engine_sdl::Pixel;

namespace {

using SoftwarePaintingTest = CanvasTest;

constexpr Pixel kGrey{100, 100, 100, 255};

Vertex corner(Vec2 centre, float halfW, float halfH, float degrees, float sx, float sy, float u, float v, Pixel tint) {
    const float radians = degrees * static_cast<float>(M_PI) / 180;
    const float x = sx * halfW, y = sy * halfH;
    // Clockwise in the scene (y up), as node rotations are.
    return {centre.x + x * std::cos(radians) + y * std::sin(radians),
            centre.y - x * std::sin(radians) + y * std::cos(radians),
            u,
            v,
            tint.r,
            tint.g,
            tint.b,
            tint.a};
}

// A quad the way a sprite hands it over: bottom-left, bottom-right,
// top-right, top-left; `flipped` swaps the picture's left and right.
OffscreenCanvas::SceneQuad turnedQuad(Texture2D* texture, Vec2 centre, Size size, float degrees, bool flipped,
                                      Pixel tint, BlendMode blend = BlendMode::Alpha) {
    const float left = flipped ? 1 : 0, right = flipped ? 0 : 1;
    const float halfW = size.width / 2, halfH = size.height / 2;
    return {texture,
            blend,
            {corner(centre, halfW, halfH, degrees, -1, -1, left, 1, tint),
             corner(centre, halfW, halfH, degrees, 1, -1, right, 1, tint),
             corner(centre, halfW, halfH, degrees, 1, 1, right, 0, tint),
             corner(centre, halfW, halfH, degrees, -1, 1, left, 0, tint)}};
}

// A soft round blob: colours and alpha change slowly, so half a pixel of
// placement between two ways of drawing it changes little.
std::vector<Pixel> softBlob(int size) {
    std::vector<Pixel> pixels;
    const float middle = static_cast<float>(size - 1) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) / middle;
            const float alpha = std::clamp(1.2f - d, 0.0f, 1.0f);
            pixels.push_back({static_cast<std::uint8_t>(255 * x / size), static_cast<std::uint8_t>(255 * y / size), 200,
                              static_cast<std::uint8_t>(255 * alpha)});
        }
    }
    return pixels;
}

void drawThroughRenderer(OffscreenCanvas& canvas, const std::vector<OffscreenCanvas::SceneQuad>& quads) {
    Renderer& renderer = canvas.renderer();
    renderer.beginFrame();
    for (const auto& q : quads) {
        renderer.drawQuad(q.texture, q.blend, q.corners);
    }
    renderer.endFrame();
}

std::vector<Pixel> allPixels(const OffscreenCanvas& canvas) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            pixels.push_back(canvas.pixel(x, y));
        }
    }
    return pixels;
}

}  // namespace

// The tolerance of the software screenshots against SDL's own turned copies:
// on average at most 2 levels a channel, and 99 % of pixels within 16 levels
// (SDL places its turned copies up to about a pixel apart from the exact spot).
TEST_F(SoftwarePaintingTest, TurnedPicturesLookAsSdlsOwnTurnedCopies) {
    Texture2D* blob = canvas->makeTexture(64, 64, softBlob(64));
    Texture2D* backdrop = solid(8, 8, kGrey);
    const std::vector<OffscreenCanvas::SceneQuad> quads = {
        turnedQuad(backdrop, {240, 160}, {480, 320}, 0, false, kWhite),
        turnedQuad(blob, {120, 160}, {110, 110}, 30, false, {255, 255, 255, 200}),
        turnedQuad(blob, {250, 170}, {40, 40}, 300, true, {255, 255, 255, 255}),
        turnedQuad(blob, {370, 150}, {150, 90}, 100, false, {255, 160, 60, 150}),
        turnedQuad(blob, {300, 80}, {90, 90}, 45, false, {255, 255, 255, 180}, BlendMode::Additive),
    };
    canvas->drawSceneQuadsDirectly(quads);
    const std::vector<Pixel> sdl = allPixels(*canvas);
    drawThroughRenderer(*canvas, quads);
    const std::vector<Pixel> ours = allPixels(*canvas);

    double total = 0;
    int far = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const int worst =
            std::max({std::abs(ours[i].r - sdl[i].r), std::abs(ours[i].g - sdl[i].g), std::abs(ours[i].b - sdl[i].b)});
        total += worst;
        far += worst > 16 ? 1 : 0;
    }
    EXPECT_LE(total / static_cast<double>(ours.size()), 2.0);
    EXPECT_LE(far, static_cast<int>(ours.size() / 100));
    // And the pictures are there at all: the turned blob shows over the grey.
    EXPECT_FALSE(same(canvas->pixelAt({120, 160}), kGrey));
}

// A soft picture (a light ray) is painted at half resolution and magnified:
// it must look as the same picture painted at full resolution: on average
// within 0.3 levels a channel (a pixel's shift shows as 0.4), 99.9 % of
// pixels within 16, wherever it lies, partly off the picture included.
TEST_F(SoftwarePaintingTest, SoftPicturesAtHalfResolutionLookAsAtFullResolution) {
    Texture2D* blob = canvas->makeTexture(64, 64, softBlob(64));
    Texture2D* backdrop = solid(8, 8, kGrey);
    const std::vector<OffscreenCanvas::SceneQuad> quads = {
        turnedQuad(backdrop, {240, 160}, {480, 320}, 0, false, kWhite),
        turnedQuad(blob, {120, 170}, {90, 260}, 15, false, {255, 255, 255, 200}),
        turnedQuad(blob, {300, 150}, {151, 97}, 100, true, {255, 160, 60, 150}),
        turnedQuad(blob, {460, 300}, {120, 120}, 30, false, {255, 255, 255, 255}),  // past the corner
        turnedQuad(blob, {250, 100}, {40, 40}, 45, false, {255, 255, 255, 255}),    // small: full resolution
    };
    drawThroughRenderer(*canvas, quads);
    const std::vector<Pixel> full = allPixels(*canvas);
    blob->setSoft(true);
    drawThroughRenderer(*canvas, quads);
    const std::vector<Pixel> halved = allPixels(*canvas);

    double total = 0;
    int far = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const int worst = std::max(
            {std::abs(full[i].r - halved[i].r), std::abs(full[i].g - halved[i].g), std::abs(full[i].b - halved[i].b)});
        total += worst;
        far += worst > 16 ? 1 : 0;
    }
    EXPECT_LE(total / static_cast<double>(full.size()), 0.3);
    EXPECT_LE(far, static_cast<int>(full.size() / 1000));
    EXPECT_FALSE(same(canvas->pixelAt({120, 170}), kGrey));
    EXPECT_FALSE(same(canvas->pixelAt({460, 300}), kGrey));
}

TEST_F(SoftwarePaintingTest, FadedAndAdditiveTurnedPicturesBlendAsTheyShould) {
    Sprite* ground = Sprite::createWithTexture(solid(480, 320, kGrey));
    ground->setPosition(240, 160);
    scene->addChild(ground);
    Sprite* faded = Sprite::createWithTexture(solid(40, 40, kRed));
    faded->setPosition(100, 160);
    faded->setRotation(45);
    faded->setOpacity(128);
    scene->addChild(faded);
    Sprite* glow = Sprite::createWithTexture(solid(40, 40, kRed));
    glow->setPosition(300, 160);
    glow->setRotation(30);
    glow->setOpacity(128);
    glow->setBlendMode(BlendMode::Additive);
    scene->addChild(glow);
    frames(1);
    expectPixel({100, 160}, {178, 50, 50, 255});    // half red, half grey
    expectPixel({300, 160}, {228, 100, 100, 255});  // grey plus half red
}

TEST_F(SoftwarePaintingTest, ATurnedFrameOfASheetShowsNothingOfItsNeighbours) {
    // Left half red, right half green; the sprite shows the left half only.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            pixels.push_back(x < 20 ? kRed : kGreen);
        }
    }
    Sprite* sprite = Sprite::createWithTexture(canvas->makeTexture(40, 20, pixels), {0, 0, 20, 20});
    sprite->setScale(5);
    sprite->setRotation(20);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    frames(1);
    for (int y = 60; y < 260; ++y) {
        for (int x = 140; x < 340; ++x) {
            const Pixel p = canvas->pixel(x, 320 - y);
            ASSERT_LT(p.g, 40) << "green at " << x << ", " << y;
        }
    }
    expectPixel({240, 160}, kRed);
}

TEST_F(SoftwarePaintingTest, ATurnedPictureShowsEachPartWhereItBelongs) {
    // Left half red, right half green, eight times its size and turned a
    // quarter clockwise: the left half hangs above the middle.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            pixels.push_back(x < 10 ? kRed : kGreen);
        }
    }
    Sprite* sprite = Sprite::createWithTexture(canvas->makeTexture(20, 10, pixels));
    sprite->setScale(8);
    sprite->setRotation(90);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    frames(1);
    expectPixel({240, 165}, kRed);
    expectPixel({240, 155}, kGreen);
    expectPixel({240, 235}, kRed);    // near the top end
    expectPixel({240, 85}, kGreen);   // near the bottom end
    expectPixel({240, 245}, kBlack);  // past the top end
}

TEST_F(SoftwarePaintingTest, TransparentMarginsAreSkippedButNothingVisibleIs) {
    // Transparent but for a one-texel red line across row 20, turned half a
    // turn and eight times its size: the line's centre lands 4 pixels above
    // the sprite's, and it fades out alike on both sides (a sample mixes a
    // row with the one below: skipping either row would cut one side).
    std::vector<Pixel> pixels(40 * 40, Pixel{0, 0, 0, 0});
    for (int x = 4; x < 36; ++x) {
        pixels[20 * 40 + x] = kRed;
    }
    Sprite* sprite = Sprite::createWithTexture(canvas->makeTexture(40, 40, pixels));
    sprite->setScale(8);
    sprite->setRotation(180);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    frames(1);
    const float lineCentre = 164;
    for (float along : {240.0f, 340.0f, 140.0f}) {
        SCOPED_TRACE(along);
        int above = 0, below = 0;
        for (int offset = 0; offset < 12; ++offset) {
            above += canvas->pixelAt({along, lineCentre + 0.5f + static_cast<float>(offset)}).r > 20 ? 1 : 0;
            below += canvas->pixelAt({along, lineCentre - 0.5f - static_cast<float>(offset)}).r > 20 ? 1 : 0;
        }
        EXPECT_GE(above, 4);
        EXPECT_EQ(above, below);
    }
    expectPixel({240, 160 + 40}, kBlack);  // the margin
}

TEST_F(SoftwarePaintingTest, PicturesOfEverySizeScaleAndTurnDrawWhereTheyStand) {
    // Under the address sanitizer a read outside a picture fails this test.
    const Size sizes[] = {{1, 1}, {2, 3}, {128, 1024}, {1000, 1000}, {1920, 1080}, {4096, 16}};
    const float scales[] = {0.01f, 0.07f, 0.29f, 1, 2.5f};
    const float turns[] = {10, 45, 90, 200};
    for (const Size& size : sizes) {
        RefPtr<Texture2D> picture = solid(static_cast<int>(size.width), static_cast<int>(size.height), kRed);
        for (float scale : scales) {
            for (float turn : turns) {
                for (bool flipped : {false, true}) {
                    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " at " << scale
                                                    << ", turned " << turn << (flipped ? ", flipped" : ""));
                    scene->removeAllChildren();
                    Sprite* sprite = Sprite::createWithTexture(picture);
                    sprite->setScale(scale);
                    sprite->setRotation(turn);
                    sprite->setFlipX(flipped);
                    sprite->setPosition(240, 160);
                    scene->addChild(sprite);
                    frames(1);
                    if (std::min(size.width, size.height) * scale >= 4) {
                        expectPixel({240, 160}, kRed);
                    }
                    // Far outside the drawn picture, wherever it reaches.
                    const float reach = std::hypot(size.width, size.height) * scale / 2;
                    if (reach < 200) {
                        EXPECT_FALSE(same(canvas->pixelAt({240 - reach - 3, 160}), kRed));
                    }
                }
            }
        }
    }
}

TEST_F(SoftwarePaintingTest, AnOpaquePictureStillFadesAndFollowsItsScale) {
    // Opaque pictures skip blending and, drawn at one size, get a resized
    // copy: neither may show when the picture fades or its size changes.
    Sprite* ground = Sprite::createWithTexture(solid(480, 320, kBlue));
    ground->setPosition(240, 160);
    scene->addChild(ground);
    std::vector<Pixel> halves;  // left half red, right half green
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1600; ++x) {
            halves.push_back(x < 800 ? kRed : kGreen);
        }
    }
    Sprite* sea = Sprite::createWithTexture(canvas->makeTexture(1600, 1000, halves));
    sea->setScale(0.25f);  // 400 x 250
    sea->setPosition(240, 160);
    scene->addChild(sea);
    frames(3);
    expectPixel({240 - 195, 160 - 120}, kRed);
    expectPixel({240 + 195, 160 + 120}, kGreen);
    sea->setScale(0.22f);  // 352 x 220
    frames(3);
    expectPixel({240 - 170, 160 - 105}, kRed);
    expectPixel({240 + 170, 160 + 105}, kGreen);
    expectPixel({240 + 12, 160}, kGreen);        // a copy of the old size has red up to here
    expectPixel({240 - 190, 160 - 115}, kBlue);  // where the old size reached
    sea->setOpacity(128);
    frames(1);
    expectPixel({240 - 100, 160}, {128, 0, 127, 255});
}
