#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "engine/LabelBMFont.h"
#include "widgets/BWProgressBar.h"

#include <string>

using engine::RefPtr;

namespace {

class ProgressBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game_test::fakePicture("gui/progress_bars.png", 8, 12);
        // Bigger than the 3 x 3 corner the bar uses, to show that only that corner counts.
        game_test::fakePicture("rect.png", 8, 8);
    }
    // The fill as it lies inside the bar.
    static engine::Rect fillRect(const BWProgressBar& bar) { return bar.fill()->boundingBox(); }
};

void expectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-4f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-4f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4f);
}

}  // namespace

TEST_F(ProgressBarTest, TheFillSitsInsideItsFrame) {
    struct Case {
        BWProgressBar::BorderType border;
        engine::Rect fill;       // of a 50 x 10 bar, full
        engine::Rect region;     // of the frame picture, empty without a frame
        engine::Rect capInsets;  // of the frame
    } cases[] = {
        {BWProgressBar::BorderNone, {0, 0, 50, 10}, {}, {}},
        {BWProgressBar::BorderThin, {1, 1, 48, 8}, {1, 7, 4, 4}, {1, 1, 2, 2}},
        {BWProgressBar::BorderThick, {2, 2, 46, 6}, {0, 0, 6, 6}, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.border));
        RefPtr<BWProgressBar> bar = BWProgressBar::create(50, 10, c.border);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->contentSize(), engine::Size(50, 10));
        EXPECT_EQ(bar->anchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(bar->value(), 1);
        expectRect(fillRect(*bar), c.fill);
        EXPECT_EQ(bar->fill()->color(), engine::Color3B(255, 0, 0));
        if (c.border == BWProgressBar::BorderNone) {
            EXPECT_FALSE(bar->frame());
            continue;
        }
        ASSERT_TRUE(bar->frame());
        EXPECT_EQ(bar->frame()->parent(), bar.get());
        expectRect(bar->frame()->boundingBox(), {0, 0, 50, 10});
        EXPECT_EQ(bar->frame()->capInsets(), c.capInsets);
        // The frame is drawn under the fill.
        EXPECT_EQ(bar->children().front().get(), bar->frame());
    }
}

TEST_F(ProgressBarTest, SetValueClampsAndShowsAtOnce) {
    struct Case {
        float value, shown, fillWidth;  // of a thin-framed 42 x 6 bar: 40 inside
    } cases[] = {
        {0.5f, 0.5f, 20}, {0.25f, 0.25f, 10}, {1.5f, 1, 40}, {1, 1, 40}, {0, 0, 0}, {-1, 0, 0},
    };
    RefPtr<BWProgressBar> bar = BWProgressBar::create(42, 6, BWProgressBar::BorderThin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bar->setValue(c.value);
        EXPECT_EQ(bar->value(), c.shown);
        expectRect(fillRect(*bar), {1, 1, c.fillWidth, 4});
    }
}

TEST_F(ProgressBarTest, TheFillKeepsTheColourItWasGiven) {
    RefPtr<BWProgressBar> bar = BWProgressBar::create(30, 6, BWProgressBar::BorderThick);
    const engine::Color3B green(120, 191, 76);
    bar->setValueBarColor(green);
    EXPECT_EQ(bar->fill()->color(), green);
    bar->fill()->setColor({1, 2, 3});  // something else tinted it meanwhile
    bar->setValue(0.3f);
    EXPECT_EQ(bar->fill()->color(), green);
    EXPECT_EQ(bar->valueBarColor(), green);
}

TEST_F(ProgressBarTest, AnimateValueGrowsAtOneBarPerSecond) {
    engine::Scene* scene = runScene();
    BWProgressBar* bar = BWProgressBar::create(102, 6, BWProgressBar::BorderThin);  // 100 inside
    scene->addChild(bar);
    bar->setValue(0.2f);

    bar->animateValue(0.7f);
    EXPECT_FLOAT_EQ(bar->value(), 0.7f);
    frames(15);  // a quarter of a second: half way
    EXPECT_NEAR(fillRect(*bar).size.width, 45, 0.5f);
    EXPECT_NEAR(fillRect(*bar).size.height, 4, 1e-4f);
    frames(16);
    EXPECT_NEAR(fillRect(*bar).size.width, 70, 1e-3f);
    EXPECT_EQ(bar->fill()->numberOfRunningActions(), 0u);

    // Going down is shown at once; the value is not clamped.
    bar->animateValue(0.1f);
    EXPECT_NEAR(fillRect(*bar).size.width, 10, 1e-3f);
    bar->animateValue(1.2f);
    frames(70);
    EXPECT_NEAR(fillRect(*bar).size.width, 120, 1e-3f);
    EXPECT_FLOAT_EQ(bar->value(), 1.2f);

    // setValue ends an animation on its way.
    bar->setValue(0);
    bar->animateValue(1);
    frames(6);
    bar->setValue(0.4f);
    frames(60);
    EXPECT_NEAR(fillRect(*bar).size.width, 40, 1e-3f);

    // A newer target takes over from the one the fill was growing to.
    bar->setValue(0);
    bar->animateValue(1);
    frames(6);
    bar->animateValue(0.5f);
    frames(60);
    EXPECT_NEAR(fillRect(*bar).size.width, 50, 1e-3f);
}

TEST_F(ProgressBarTest, AMarkerCrossesTheFillAtItsFraction) {
    RefPtr<BWProgressBar> bar = BWProgressBar::create(52, 10, BWProgressBar::BorderThick);  // 48 x 6 inside
    bar->setValue(0.1f);
    RefPtr<engine::Node> label = engine::Node::create();
    bar->addMarker(0.25f, {0, 255, 0}, 2, label);

    ASSERT_EQ(bar->childrenCount(), 4u);  // frame, fill, tick, label
    auto* tick = dynamic_cast<engine::Sprite*>(bar->children()[2].get());
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->color(), engine::Color3B(0, 255, 0));
    expectRect(tick->boundingBox(), {2 + 12 - 1, 2, 2, 6});
    EXPECT_EQ(label->parent(), bar.get());
    EXPECT_EQ(label->position(), engine::Vec2(14, 0));

    // Without a node only the tick is added.
    RefPtr<BWProgressBar> plain = BWProgressBar::create(20, 4, BWProgressBar::BorderNone);
    plain->addMarker(1, {255, 255, 255}, 1, nullptr);
    ASSERT_EQ(plain->childrenCount(), 2u);
    expectRect(plain->children()[1]->boundingBox(), {19.5f, 0, 1, 4});
}
