// How the scene fits windows of every size: its visible size for the
// window's shape, the part of the window it is drawn into, and the
// director telling the game when (and only when) the shape changed.
#include "EngineFixture.h"
#include "engine/ScreenShape.h"

using namespace engine;

using ScreenShapeTest = EngineTest;

namespace {
constexpr ScreenShape kShape{1280, 4.0f / 3.0f, 2.0f};
}  // namespace

TEST_F(ScreenShapeTest, TheSceneIsAlwaysAsWideAndTakesTheWindowsShapeWithinTheRange) {
    struct Case {
        Size window, visible;
    } cases[] = {
        {{1280, 720}, {1280, 720}},                               // 16:9
        {{1920, 1080}, {1280, 720}},                              // the same shape larger: the same scene
        {{1024, 768}, {1280, 960}},                               // 4:3, the narrowest
        {{800, 600}, {1280, 960}},   {{720, 1280}, {1280, 960}},  // portrait: held at 4:3
        {{2000, 1000}, {1280, 640}},                              // 2:1, the widest
        {{2560, 1080}, {1280, 640}},                              // wider still: held at 2:1
        {{1281, 720}, {1280, 719}},                               // heights are whole points
        {{0, 720}, {1280, 960}},                                  // no window yet: the narrowest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        EXPECT_EQ(visibleSizeFor(kShape, c.window), c.visible);
    }
}

TEST_F(ScreenShapeTest, TheSceneIsDrawnCentredBetweenBarsOfEqualWidth) {
    struct Case {
        Size scene, output;
        Rect shown;
    } cases[] = {
        {{1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
        {{1280, 720}, {1920, 1080}, {0, 0, 1920, 1080}},
        {{1280, 640}, {2560, 1080}, {200, 0, 2160, 1080}},  // even bars left and right
        {{1280, 960}, {720, 1280}, {0, 370, 720, 540}},     // even bars above and below
        // An odd pixel left over: both bars take it, the scene's edge column is cut.
        {{1280, 640}, {2561, 1080}, {201, 0, 2159, 1080}},
        {{1280, 960}, {1025, 768}, {1, 0, 1023, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height);
        const Rect shown = letterbox(c.scene, c.output);
        EXPECT_EQ(shown.origin, c.shown.origin);
        EXPECT_EQ(shown.size, c.shown.size);
        EXPECT_EQ(c.output.width - shown.maxX(), shown.minX()) << "the right bar is the left one's width";
        EXPECT_EQ(c.output.height - shown.maxY(), shown.minY()) << "the bar below is the one above's height";
    }
}

TEST_F(ScreenShapeTest, TheDirectorFollowsTheWindowAndSaysSoOnlyWhenTheShapeChanges) {
    Director& director = Director::instance();
    director.setWindowSize({1280, 720});
    director.setScreenShape(kShape);
    EXPECT_EQ(director.visibleSize(), Size(1280, 720));
    int told = 0;
    director.setVisibleSizeChangedHook([&] { ++told; });

    director.setWindowSize({1920, 1080});
    EXPECT_EQ(director.visibleSize(), Size(1280, 720));
    EXPECT_EQ(told, 0) << "only larger: the same layout, scaled";

    director.setWindowSize({1024, 768});
    EXPECT_EQ(director.visibleSize(), Size(1280, 960));
    EXPECT_EQ(told, 1);
    // Taps land in scene points of the new shape.
    EXPECT_EQ(director.convertToScene({512, 384}), Vec2(640, 480));

    director.setWindowSize({720, 1280});
    EXPECT_EQ(told, 1) << "portrait shows the narrowest shape it already has";
    EXPECT_EQ(director.convertToScene({360, 370}), Vec2(640, 960)) << "the top of the scene, under the bar";

    director.setWindowSize({1280, 720});
    EXPECT_EQ(director.visibleSize(), Size(1280, 720));
    EXPECT_EQ(told, 2);
    director.setVisibleSizeChangedHook({});
}
