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
using DrawingTest = CanvasTest;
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
    // 9 x 9 picture: 3 x 3 blue corners, red edges, white centre.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Both flags set means a corner, one an edge, none the centre: texel (1, 4) has only
            // edgeX and is red.
            bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
            pixels.push_back(edgeX && edgeY ? kBlue : (edgeX || edgeY) ? kRed : kWhite);
        }
    }
    Scale9Sprite* panel = Scale9Sprite::createWithTexture(canvas->makeTexture(9, 9, pixels), {}, {3, 3, 3, 3});
    panel->setPreferredSize({90, 60});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    frames(1);
    expectPixel({101, 101}, kBlue);        // bottom-left corner
    expectPixel({188.5f, 158.5f}, kBlue);  // top-right corner
    // The panel covers 100 to 190 by 100 to 160. Stretched as a plain picture, its corners would
    // grow to 30 x 20 points and this probe, like the left edge one, would read blue.
    expectPixel({105, 101}, kRed);         // bottom edge, just past the 3-point corner
    expectPixel({101, 105}, kRed);         // left edge
    expectPixel({145, 130}, kWhite);       // centre
    expectPixel({145, 101}, kRed);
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
