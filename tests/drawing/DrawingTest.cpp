// What a player sees, read back from off-screen frames: if the pipeline
// from node to pixel breaks, these fail.
#include "CanvasFixture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace drawing;
using engine_sdl::OffscreenCanvas;
using engine_sdl::Pixel;

namespace {
class DrawingTest : public CanvasTest {
protected:
    /// A nine-slice of a 9 x 9 picture cut into 3 x 3 pieces, of `size`, its
    /// lower left corner at (100, 100).
    Scale9Sprite* ninePanel(Pixel corner, Pixel edge, Pixel centre, Size size) {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
                pixels.push_back(edgeX && edgeY ? corner : (edgeX || edgeY) ? edge : centre);
            }
        }
        Scale9Sprite* panel = Scale9Sprite::createWithTexture(canvas->makeTexture(9, 9, pixels), {}, {3, 3, 3, 3});
        panel->setPreferredSize(size);
        panel->setAnchorPoint({0, 0});
        panel->setPosition(100, 100);
        scene->addChild(panel);
        return panel;
    }
};
}  // namespace

// The picture covers x 80 to 120 and y 190 to 210. The inside probes sit one unit in from two
// opposite corners and the near outside ones two units past each edge, so a shift of two units on
// either axis fails.
TEST_F(DrawingTest, ARedSpriteIsRedWhereItStandsAndNowhereElse) {
    Sprite* sprite = Sprite::createWithTexture(solid(40, 20, kRed));
    sprite->setPosition(100, 200);  // centred there
    scene->addChild(sprite);
    frames(1);
    expectPixel({100, 200}, kRed);
    expectPixel({81, 191}, kRed);
    expectPixel({119, 209}, kRed);
    for (Vec2 outside : {Vec2(78, 200), Vec2(122, 200), Vec2(100, 188), Vec2(100, 212), Vec2(300, 100)}) {
        EXPECT_FALSE(same(canvas->pixelAt(outside), kRed)) << outside.x << ", " << outside.y;
    }
}

TEST_F(DrawingTest, RotationAndAnchorPutTheSpriteWhereTheTransformSays) {
    // A 40 x 10 bar anchored at its left end, turned a quarter clockwise:
    // it hangs down from its anchor.
    Sprite* bar = Sprite::createWithTexture(solid(40, 10, kGreen));
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(200, 200);
    bar->setRotation(90);
    scene->addChild(bar);
    frames(1);
    // The turned bar covers x 195 to 205 and y 160 to 200; these probes lie 5 units in from each
    // end.
    expectPixel({200, 195}, kGreen);
    expectPixel({200, 165}, kGreen);
    // An unturned bar would cover (220, 200), and one turned counter-clockwise would cover (200,
    // 205), so the pair rules out both mistakes.
    EXPECT_FALSE(same(canvas->pixelAt({220, 200}), kGreen));
    EXPECT_FALSE(same(canvas->pixelAt({200, 205}), kGreen));
}

TEST_F(DrawingTest, ANineSliceKeepsItsCornersUnscaled) {
    ninePanel(kBlue, kRed, kWhite, {90, 60});
    frames(1);
    expectPixel({101, 101}, kBlue);        // bottom-left corner
    expectPixel({188.5f, 158.5f}, kBlue);  // top-right corner
    expectPixel({105, 101}, kRed);         // bottom edge, just past the 3-point corner
    expectPixel({101, 105}, kRed);         // left edge
    expectPixel({145, 130}, kWhite);       // centre
    expectPixel({145, 101}, kRed);
}

TEST_F(DrawingTest, ANineSliceSmallerThanItsCornersKeepsItsSize) {
    // Red corners around white: asked for 4 points of height, the panel is 4
    // points high (not the 6 of its corners).
    Scale9Sprite* panel = ninePanel(kRed, kWhite, kWhite, {90, 4});
    frames(1);
    EXPECT_EQ(panel->contentSize(), Size(90, 4));
    expectPixel({145, 100.5f}, kWhite);   // the bottom edge
    expectPixel({145, 103.5f}, kWhite);   // the top edge
    expectPixel({145, 105.5f}, kBlack);   // nothing above it
    expectPixel({100.5f, 101.5f}, kRed);  // the corners, shrunk to 2 x 2
    expectPixel({103.5f, 101.5f}, kWhite);
}

// Whether any pixel of the run from (x, y) stepping (dx, dy) for `count`
// pixels is darker, in every channel, than both its neighbours along it.
bool dipsAlong(const OffscreenCanvas& canvas, int x, int y, int dx, int dy, int count, std::string& where) {
    auto darker = [](Pixel a, Pixel b) {
        return a.r + kTolerance < b.r && a.g + kTolerance < b.g && a.b + kTolerance < b.b;
    };
    for (int i = 1; i + 1 < count; ++i) {
        const int px = x + i * dx, py = y + i * dy;
        const Pixel here = canvas.pixel(px, py);
        if (darker(here, canvas.pixel(px - dx, py - dy)) && darker(here, canvas.pixel(px + dx, py + dy))) {
            where = "(" + std::to_string(px) + ", " + std::to_string(py) + ") " + describe(here);
            return true;
        }
    }
    return false;
}

TEST_F(DrawingTest, ANineSlicesPiecesMeetWithoutASeamAtAnyScaleOrPosition) {
    // An even light picture over the black screen: wherever two pieces fail
    // to meet, the black shows through as a dark line across the panel.
    struct Case {
        Size canvas;
        float scale;
        Vec2 position;
        Size size;
    };
    const Case cases[] = {
        {{480, 320}, 1.0f, {100.37f, 80.61f}, {97.3f, 61.7f}},
        {{480, 320}, 1.37f, {60.5f, 40.25f}, {120.4f, 90.9f}},
        {{720, 480}, 1.0f, {100.3f, 80.7f}, {130.0f, 70.0f}},  // the scene drawn at 1.5 pixels a point
        {{720, 480}, 1.13f, {33.33f, 51.77f}, {201.1f, 111.1f}},
        {{400, 267}, 0.9f, {70.1f, 60.6f}, {150.3f, 90.2f}},  // and at less than one
    };
    const Pixel light{200, 200, 200, 255};
    for (const Case& c : cases) {
        useCanvas(c.canvas);
        scene->removeAllChildren();
        Scale9Sprite* panel = Scale9Sprite::createWithTexture(
            canvas->makeTexture(30, 30, std::vector<Pixel>(30 * 30, light)), {}, {10, 10, 10, 10});
        panel->setPreferredSize(c.size);
        panel->setAnchorPoint({0, 0});
        panel->setPosition(c.position);
        panel->setScale(c.scale);
        scene->addChild(panel);
        frames(1);
        // Every row and column of canvas pixels that crosses the panel.
        const float k = c.canvas.width / 480;
        const int left = static_cast<int>(c.position.x * k) + 2;
        const int right = static_cast<int>((c.position.x + c.size.width * c.scale) * k) - 2;
        const int bottom = c.canvas.height - 1 - static_cast<int>(c.position.y * k) - 2;
        const int top = c.canvas.height - static_cast<int>((c.position.y + c.size.height * c.scale) * k) + 2;
        std::string where;
        for (int y = top; y <= bottom; ++y) {
            ASSERT_FALSE(dipsAlong(*canvas, left, y, 1, 0, right - left + 1, where))
                << "a dark column at " << where << ", scale " << c.scale << " on " << c.canvas.width << " pixels";
        }
        for (int x = left; x <= right; ++x) {
            ASSERT_FALSE(dipsAlong(*canvas, x, top, 0, 1, bottom - top + 1, where))
                << "a dark row at " << where << ", scale " << c.scale << " on " << c.canvas.width << " pixels";
        }
    }
}

TEST_F(DrawingTest, ColourAndOpacityTintThePicture) {
    Sprite* sprite = Sprite::createWithTexture(solid(20, 20, kWhite));
    sprite->setPosition(50, 50);
    // The tint multiplies the picture's own colour, so a white picture takes on exactly the tint:
    // 255 stays only in the blue channel.
    sprite->setColor({0, 0, 255});
    scene->addChild(sprite);
    Sprite* hidden = Sprite::createWithTexture(solid(20, 20, kRed));
    hidden->setPosition(150, 50);
    hidden->setOpacity(0);
    scene->addChild(hidden);
    frames(1);
    expectPixel({50, 50}, kBlue);
    EXPECT_FALSE(same(canvas->pixelAt({150, 50}), kRed));
}

TEST_F(DrawingTest, ChildrenDrawInTreeOrderAndBatchByTexture) {
    canvas->setBatchedGeometry(true);
    Texture2D* red = solid(4, 4, kRed);
    Texture2D* green = solid(4, 4, kGreen);
    for (int i = 0; i < 10; ++i) {
        Sprite* s = Sprite::createWithTexture(red);
        // The third square (i = 2) lands on (30, 20), the very point where the green one is
        // centred, so the pixel there tells which was drawn later.
        s->setPosition(20 + i * 5.0f, 20);
        scene->addChild(s);
    }
    Sprite* top = Sprite::createWithTexture(green);
    top->setScale(5);
    top->setPosition(30, 20);
    scene->addChild(top);
    frames(1);
    expectPixel({30, 20}, kGreen);  // drawn last, on top
    // Ten red quads in a row share one texture and go out as one call; the change to green starts
    // the second.
    EXPECT_EQ(canvas->drawCallsLastFrame(), 2);
    canvas->setBatchedGeometry(false);
    // The count covers the last frame only, so the scene must be drawn again after the switch: ten
    // red calls and one green.
    frames(1);
    expectPixel({30, 20}, kGreen);
    EXPECT_EQ(canvas->drawCallsLastFrame(), 11);  // one copy per quad
}

// Batched quads (the GL path) of an opaque picture go out without blending
// only while none of them is faded: a faded one still shows what is beneath.
TEST_F(DrawingTest, BatchedOpaquePicturesBlendOnlyWhenFaded) {
    canvas->setBatchedGeometry(true);
    Sprite* ground = Sprite::createWithTexture(solid(8, 8, kRed));
    ground->setScale(60);
    ground->setPosition(240, 160);
    scene->addChild(ground);
    Texture2D* blue = solid(8, 8, kBlue);
    for (float x : {100.0f, 300.0f}) {
        Sprite* square = Sprite::createWithTexture(blue);
        square->setScale(5);
        square->setPosition(x, 160);
        square->setOpacity(x < 200 ? 255 : 128);
        scene->addChild(square);
    }
    frames(1);
    expectPixel({100, 160}, kBlue);
    expectPixel({300, 160}, {127, 0, 128, 255});  // half blue over red
}

TEST_F(DrawingTest, ALargePictureScaledToTheScreenDrawsWhole) {
    // The size and scale that make the software triangle path fail.
    useCanvas({480, 320});
    Sprite* sea = Sprite::createWithTexture(solid(1000, 1000, kBlue));
    // The scale is 0.288, which makes the picture 288 points square: x 96 to 384, y 16 to 304. The
    // second probe, (100, 20), lies 4 points inside its bottom-left corner.
    sea->setScale(0.9f * 320 / 1000);
    sea->setPosition(240, 160);
    scene->addChild(sea);
    frames(2);
    expectPixel({240, 160}, kBlue);
    expectPixel({240 - 140, 160 - 140}, kBlue);
}

TEST_F(DrawingTest, AMissingPictureShowsAPlaceholder) {
    Sprite* sprite = Sprite::create("no/such/picture.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    frames(1);
    Pixel p = canvas->pixelAt({240 - 12, 160 - 12});
    // The placeholder has two colours, and either one at this point proves it was drawn.
    EXPECT_TRUE(same(p, {255, 0, 255, 255}) || same(p, {40, 0, 40, 255})) << describe(p);
    EXPECT_TRUE(TextureCache::instance().isMissing("no/such/picture.png"));
}

TEST_F(DrawingTest, TheSceneIsLetterboxedIntoAWindowOfAnotherShape) {
    useCanvas({480, 480});  // visible size stays 480 x 320
    // The sprite fills the whole visible scene, so black can only come from the bars. The scene
    // fits at scale 1 and leaves 160 spare rows, 80 above and 80 below; pixel() takes canvas
    // pixels counted from the top, not scene points.
    Sprite* sprite = Sprite::createWithTexture(solid(480, 320, kWhite));
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    frames(1);
    EXPECT_TRUE(same(canvas->pixel(240, 240), kWhite));
    EXPECT_TRUE(same(canvas->pixel(240, 40), {0, 0, 0, 255}));   // bar above
    EXPECT_TRUE(same(canvas->pixel(240, 440), {0, 0, 0, 255}));  // bar below
}

TEST_F(DrawingTest, FlippedAndMirroredSpritesShowTheirPictureReversed) {
    // Left half red, right half green.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            pixels.push_back(x < 10 ? kRed : kGreen);
        }
    }
    // The reference held here keeps the texture alive while each round drops the sprite that used
    // it.
    RefPtr<Texture2D> halves = canvas->makeTexture(20, 10, pixels);
    struct Case {
        const char* name;
        bool flipX;
        float scaleX;
        Pixel left;
    } cases[] = {{"plain", false, 2, kRed}, {"flipped", true, 2, kGreen}, {"mirrored by scale", false, -2, kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(halves);
        sprite->setFlipX(c.flipX);
        sprite->setScale(c.scaleX, 2);
        sprite->setPosition(240, 160);
        scene->addChild(sprite);
        frames(1);
        // Drawn 40 points wide, the picture spans x 220 to 260 in all three cases, because it
        // turns about its centre. The probe falls on texel column 2, which is red, or on its
        // mirror image, column 17, which is green.
        expectPixel({225, 160}, c.left);
    }
}
