/*
 * Builds button, price tag and gauge widgets on a running scene, drives them with simulated
 * touches and checks what they report and how they are laid out. A touch goes from the driver to
 * the widget under `holder`; if the widget does not claim it, it falls through to the catcher
 * behind. Results come back through shared fixture state: `fired` counts callbacks, `caught`
 * counts touches let through, and the audio engine's request list shows the clicks. Tests that
 * place a new widget for each case first empty the holder and zero the counts they check. Pictures
 * have to be faked before the widget that uses them is created.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "support/TempFolder.h"
#include "widgets/BWButton.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWIconButtonWithPrice.h"
#include "widgets/BWPrice.h"
#include "widgets/BWSellButton.h"
#include "widgets/BWStateIconButton.h"
#include "widgets/BWTextButton.h"
#include "widgets/BWTurretParameterScale.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Vec2;

namespace {

// Claims every touch that reaches it, to show what a button lets through.
class Catcher : public engine::Node {
public:
    // Because this claims the touch, `touchDown` reports true even when the button refused it.
    // Tests therefore tell who got a touch by this count, not by that result.
    bool onTouchBegan(engine::Touch&) override {
        ++caught;
        return true;
    }
    int caught = 0;
};

// Widgets on a running scene, with the built fonts and pictures, a fresh
// profile in a temporary folder and the sound requests recorded.
class WidgetsTest : public EngineTest {
protected:
    // Destroying the audio engine before asking for its instance gives each test a new one with an
    // empty request list. The catcher sits at order -1, behind the holder, so it gets only what
    // the widgets in front leave.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-widgets");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        engine::FileUtils::instance().setResourceRoot(BW_BUILD_ROOT);
        engine::FileUtils::instance().addSearchPath("assets");
        engine::AudioEngine::destroyInstance();
        engine::AudioEngine::instance().clearRequests();
        scene = runScene();
        catcher = engine::makeAutoreleased<Catcher>();
        catcher->setTouchEnabled(true);
        scene->addChild(catcher, -1);
        holder = engine::Node::create();
        scene->addChild(holder);
    }
    // The folder is removed last, once the singletons and the scene that may still use it have
    // been torn down.
    void TearDown() override {
        game_test::releaseGameSingletons();
        engine::AudioEngine::destroyInstance();
        EngineTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    // The callback ignores sender and event, so whatever event the widget sends adds one to
    // `fired`. It captures the fixture, so it must not outlive the test.
    BWButton::Action recorder() {
        return [this](engine::Node*, engine::ControlEvent) { ++fired; };
    }
    /// Puts the button on the scene with its middle at `at`.
    template <class T>
    T* place(T* widget, Vec2 at = {200, 150}) {
        widget->setPosition(at);
        holder->addChild(widget);
        return widget;
    }
    // The finger moves to `up` while still down, so a button sees it leave before the release.
    // With `down` equal to `up` this is a plain tap.
    void press(Vec2 down, Vec2 up) {
        driver->touchDown(down);
        driver->touchMove(up);
        driver->touchUp(up);
    }
    // `rfind` with position 0 is a prefix test: only requests that start with "play " and name the
    // click sound count, whatever else was asked of the audio engine. The count runs from the last
    // `clearRequests`.
    static int clicks() {
        const auto& all = engine::AudioEngine::instance().requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const std::string& r) {
            return r.rfind("play ", 0) == 0 && r.find("btn_onPress_2") != std::string::npos;
        }));
    }
    // The picture has to be faked first, as the sprite takes its size from it. Reusing a path with
    // another size is fine: the icon size test does so for each case.
    static engine::Sprite* picture(const std::string& path, float w, float h) {
        game_test::fakePicture(path, w, h);
        return engine::Sprite::create(path);
    }
    // Content size is unscaled, so the node's own scale is applied here. The scale of its parents
    // is left out, which makes the result comparable with sizes inside the button.
    static float shownWidth(const engine::Node* node) { return node->contentSize().width * node->scaleX(); }
    static float shownHeight(const engine::Node* node) { return node->contentSize().height * node->scaleY(); }

    std::filesystem::path dataDir;
    engine::Scene* scene = nullptr;
    Catcher* catcher = nullptr;
    // Emptying this node swaps the widget under test while the scene and the catcher stay in
    // place.
    engine::Node* holder = nullptr;
    int fired = 0;
};

// A 100 x 60 widget centred on the default (200, 150) covers x 150 to 250 and y 120 to 180, so
// (210, 160) lies in it and (400, 300) does not. A change to `place`'s default or to the sizes
// used must keep this true.
const Vec2 kInside{210, 160};
const Vec2 kOutside{400, 300};

}  // namespace

TEST_F(WidgetsTest, AButtonFiresOnReleaseInsideAndClicksOnEveryRelease) {
    struct Case {
        const char* name;
        Vec2 down, up;
        int fired, clicks;
    } cases[] = {
        {"tap", kInside, kInside, 1, 1},
        {"released outside", kInside, kOutside, 0, 1},
        {"begun outside", kOutside, kInside, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's button stands on the same spot and would compete for the touch if it
        // stayed.
        holder->removeAllChildren();
        fired = 0;
        engine::AudioEngine::instance().clearRequests();
        BWButton* button = place(BWButton::create(100, 60, recorder()));
        ASSERT_TRUE(button);
        press(c.down, c.up);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(WidgetsTest, AButtonTakesOneFingerAtATime) {
    BWButton* button = place(BWButton::create(100, 60, recorder()));
    EXPECT_TRUE(driver->touchDown(kInside, 1));
    EXPECT_TRUE(driver->touchDown(kInside, 2));  // the catcher behind gets it
    EXPECT_EQ(catcher->caught, 1);
    driver->touchUp(kInside, 2);
    driver->touchUp(kInside, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetsTest, ButtonsClaimTouchesOnlyWhenEnabledAndShown) {
    struct Spoil {
        const char* name;
        std::function<void(engine::ControlButton*)> apply;
    } spoils[] = {
        {"as made", [](engine::ControlButton*) {}},
        {"disabled", [](engine::ControlButton* b) { b->setEnabled(false); }},
        {"hidden", [](engine::ControlButton* b) { b->setVisible(false); }},
        {"parent hidden", [](engine::ControlButton* b) { b->parent()->setVisible(false); }},
    };
    // Makers are functions because each of the eight combinations needs a fresh widget: a spoiled
    // one cannot serve the next case.
    std::function<engine::ControlButton*()> makers[] = {
        [this] { return BWButton::create(100, 60, recorder()); },
        [this] { return BWStateIconButton::create(picture("on.png", 50, 30), nullptr, 100, 60, recorder()); },
    };
    for (const auto& make : makers) {
        for (const auto& spoil : spoils) {
            SCOPED_TRACE(spoil.name);
            holder->removeAllChildren();
            // The "parent hidden" case hides the holder itself, and that would carry over into the
            // next maker's cases.
            holder->setVisible(true);
            fired = catcher->caught = 0;
            engine::ControlButton* button = place(make());
            spoil.apply(button);
            driver->tap(kInside);
            // Converting to a string compares the text rather than the pointers. Only the
            // untouched button claims the tap; in the other cases it must reach the catcher
            // exactly once.
            const bool claims = std::string(spoil.name) == "as made";
            EXPECT_EQ(fired, claims ? 1 : 0);
            EXPECT_EQ(catcher->caught, claims ? 0 : 1);
        }
    }
}

TEST_F(WidgetsTest, AToggleFlipsOnEachTapAndStaysPutWhenTheFingerSlidesOff) {
    BWStateIconButton* toggle =
        place(BWStateIconButton::create(picture("off.png", 50, 50), picture("on.png", 50, 50), 100, 100, recorder()));
    ASSERT_TRUE(toggle);
    // The steps form one chain on a single toggle: each starts in the state the last one left, and
    // `fired` is a running total. The order of the rows therefore matters.
    struct Step {
        const char* name;
        Vec2 down, up;
        bool pushed;
        int fired;  // so far
    } steps[] = {
        {"slide off while off", kInside, kOutside, false, 0}, {"tap on", kInside, kInside, true, 1},
        {"slide off while on", kInside, kOutside, true, 1},   {"tap off", kInside, kInside, false, 2},
        {"tap on again", kInside, kInside, true, 3},          {"begun outside", kOutside, kInside, true, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        press(s.down, s.up);
        EXPECT_EQ(toggle->isPushed(), s.pushed);
        // Unlike a plain button, which loses its highlight on release, a toggle keeps it for as
        // long as it is pushed.
        EXPECT_EQ(toggle->isHighlighted(), s.pushed);
        EXPECT_EQ(toggle->pressedIcon()->isVisible(), s.pushed);
        EXPECT_EQ(toggle->icon()->isVisible(), !s.pushed);
        EXPECT_EQ(fired, s.fired);
    }
    EXPECT_EQ(clicks(), 0);

    // Set from outside: the look follows, nobody is told.
    toggle->setPushed(false);
    EXPECT_FALSE(toggle->isHighlighted());
    toggle->setPushed(true);
    EXPECT_TRUE(toggle->pressedIcon()->isVisible());
    EXPECT_EQ(fired, 3);
    // The icons fill the toggle's width.
    EXPECT_FLOAT_EQ(shownWidth(toggle->icon()), 100);
}

TEST_F(WidgetsTest, IconsShrinkToSeventyPercentOfTheButton) {
    // The limit is 70 % of each side, with proportions kept. For 200 x 400 in 100 x 100, fitting
    // the width gives a scale of 0.35 and 70 x 140; that is still over 70 high, so it is halved to
    // 35 x 70.
    struct Case {
        float iconW, iconH, buttonW, buttonH;
        float shownW, shownH;
    } cases[] = {
        {200, 50, 100, 100, 70, 17.5f},   // too wide
        {50, 200, 100, 100, 17.5f, 70},   // too tall
        {200, 400, 100, 100, 35, 70},     // still too tall once narrowed
        {200, 150, 100, 100, 70, 52.5f},  // narrowing was enough
        {20, 10, 100, 100, 20, 10},       // small enough: never grown
        {30, 20, 0, 0, 30, 20},           // the button fits the icon and its margins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iconW << " x " << c.iconH << " in " << c.buttonW << " x " << c.buttonH);
        BWIconButton* button =
            BWIconButton::create(picture("icon.png", c.iconW, c.iconH), nullptr, c.buttonW, c.buttonH, nullptr);
        ASSERT_TRUE(button);
        EXPECT_NEAR(shownWidth(button->icon()), c.shownW, 1e-3f);
        EXPECT_NEAR(shownHeight(button->icon()), c.shownH, 1e-3f);
        const engine::Size size = button->preferredSize();
        EXPECT_EQ(button->icon()->position(), Vec2(size.width / 2, size.height / 2));
        // A size of zero asks the button to take its size from the icon: 30 x 20 gives 50 x 34.
        // The icon is then under 70 % of both sides (35 and 23.8), so it keeps its own size.
        if (c.buttonW <= 0) {
            EXPECT_EQ(size, engine::Size(c.iconW + 20, c.iconH + 14));
        }
    }
    // Without an icon a button sized from it is just its margins.
    EXPECT_EQ(BWIconButton::create(nullptr, nullptr, 0, 0, nullptr)->preferredSize(), engine::Size(20, 14));
}

TEST_F(WidgetsTest, ThePressedIconShowsWhileHeldWhenThereIsOne) {
    BWIconButton* both =
        place(BWIconButton::create(picture("a.png", 20, 20), picture("b.png", 20, 20), 100, 60, recorder()));
    driver->touchDown(kInside);
    EXPECT_FALSE(both->icon()->isVisible());
    EXPECT_TRUE(both->pressedIcon()->isVisible());
    // The finger is still down here: leaving the button is enough to bring the normal icon back,
    // without waiting for the release.
    driver->touchMove(kOutside);
    EXPECT_TRUE(both->icon()->isVisible());
    EXPECT_FALSE(both->pressedIcon()->isVisible());
    driver->touchUp(kOutside);

    holder->removeAllChildren();
    BWIconButton* single = place(BWIconButton::create(picture("a.png", 20, 20), nullptr, 100, 60, recorder()));
    driver->touchDown(kInside);
    EXPECT_TRUE(single->isHighlighted());
    EXPECT_TRUE(single->icon()->isVisible());
    driver->touchUp(kInside);
    // The total covers both buttons; the first was released outside and added nothing.
    EXPECT_EQ(fired, 1);
}

TEST_F(WidgetsTest, ALongTitleIsShrunkToFourFifthsOfTheButton) {
    const float height = 50;
    // At 1000 wide the title is far from any width limit, so the probe yields its natural width
    // for the cases below.
    BWTextButton* probe = BWTextButton::create("Continue", 1000, height, nullptr, 1, {78, 79, 115}, {255, 255, 255});
    ASSERT_TRUE(probe && probe->title()->font());
    const float natural = shownWidth(probe->title());  // at 40 % of the height
    EXPECT_NEAR(shownHeight(probe->title()), 0.4f * height, 1e-3f);
    EXPECT_EQ(probe->title()->position(), Vec2(500, height / 2));

    // The button widths are derived from the natural width, so the cases hold for whatever font is
    // loaded. At `natural / 0.91` the title would take 91 % of the button and is cut to 80 % of
    // it, about 0.88 of its natural width; at 89 % it is left alone.
    struct Case {
        const char* name;
        float width;
        float shown;
    } cases[] = {
        {"just over 90 %", natural / 0.91f, 0.8f * natural / 0.91f},
        {"just under 90 %", natural / 0.89f, natural},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BWTextButton* button = BWTextButton::create("Continue", c.width, height, nullptr, 1, {}, {});
        EXPECT_NEAR(shownWidth(button->title()), c.shown, 1e-3f);
    }
}

TEST_F(WidgetsTest, ATwoLineTitleShowsItsLinesNearlyAsLargeAsAOneLineTitle) {
    const float height = 100;
    BWTextButton* one = BWTextButton::create("Levels", 1000, height, nullptr, 1, {}, {});
    BWTextButton* two = BWTextButton::create("Main\nmenu", 1000, height, nullptr, 1, {}, {});
    ASSERT_TRUE(one && two && two->title()->font());
    ASSERT_EQ(two->title()->lineCount(), 2u);
    const float oneLine = shownHeight(one->title());
    const float twoLines = shownHeight(two->title());
    EXPECT_NEAR(oneLine, 0.4f * height, 1e-3f);
    // Each of the two lines stands most of a single line's height, and the
    // pair still fits the button with room above and below.
    EXPECT_GE(twoLines / 2, 0.8f * oneLine);
    // With a height of 100, one line stands 40 high, so the two checks together leave the pair
    // between 64 and 70.
    EXPECT_LE(twoLines, 0.7f * height + 1e-3f);
}

TEST_F(WidgetsTest, ATitleDimsWhilePressed) {
    BWTextButton* button = place(BWTextButton::create("Menu", 100, 60, recorder(), 1, {78, 79, 115}, {255, 255, 255}));
    driver->touchDown(kInside);
    EXPECT_EQ(button->title()->opacity(), 175);
    driver->touchUp(kInside);
    EXPECT_EQ(button->title()->opacity(), 255);
    EXPECT_EQ(fired, 1);
    // The first of the two colours passed to `create` is the button's normal colour.
    EXPECT_EQ(button->normalColor(), engine::Color3B(78, 79, 115));
}

TEST_F(WidgetsTest, APriceTagIsRedOnlyWhenItsPriceIsNotAffordable) {
    struct Case {
        int amount;
        bool plus, affordable;
        engine::Color3B colour;
    } cases[] = {
        {100, false, true, BWPrice::kAffordableColor},
        {100, false, false, BWPrice::kUnaffordableColor},
        // A gain is never a price to pay.
        {100, true, false, BWPrice::kAffordableColor},
        {0, false, true, BWPrice::kAffordableColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.plus ? "+" : "") << c.amount << (c.affordable ? " affordable" : ""));
        BWPrice* tag = BWPrice::create(c.amount, c.plus, c.affordable);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->label()->getString(), (c.plus ? "+" : "") + std::to_string(c.amount));
        EXPECT_EQ(tag->label()->color(), c.colour);
    }
}

// Both boxes are in the tag's own coordinates and already include the coin's 0.8 scale, so they
// can be compared and added directly. The tag's size wraps label, gap of 5 and coin.
TEST_F(WidgetsTest, ThePriceTagsCoinFollowsTheAmount) {
    BWPrice* tag = BWPrice::create(250, false, true);
    const engine::Rect label = tag->label()->boundingBox();
    const engine::Rect coin = tag->coin()->boundingBox();
    EXPECT_FLOAT_EQ(tag->coin()->scale(), 0.8f);
    EXPECT_NEAR(coin.minX() - label.maxX(), 5, 1e-3f);
    EXPECT_NEAR(tag->contentSize().width, label.size.width + 5 + coin.size.width, 1e-3f);
    EXPECT_NEAR(tag->contentSize().height, std::max(label.size.height, coin.size.height), 1e-3f);
}

TEST_F(WidgetsTest, APricedButtonIsDisabledWhenItsPriceIsNotAffordable) {
    for (const bool affordable : {true, false}) {
        SCOPED_TRACE(affordable);
        holder->removeAllChildren();
        fired = 0;
        BWIconButtonWithPrice* button = place(BWIconButtonWithPrice::create(
            picture("t.png", 40, 40), picture("t_press.png", 40, 40), 150, affordable, 100, 120, recorder()));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isEnabled(), affordable);
        // The highlighted look doubles as the disabled one: an unaffordable button shows its
        // pressed icon before any finger has touched it.
        EXPECT_EQ(button->isHighlighted(), !affordable);
        EXPECT_EQ(button->pressedIcon()->isVisible(), !affordable);
        EXPECT_EQ(button->priceTag()->label()->color(),
                  affordable ? BWPrice::kAffordableColor : BWPrice::kUnaffordableColor);
        driver->tap(kInside);
        EXPECT_EQ(fired, affordable ? 1 : 0);
        // Icon above the tag at the foot, the tag centred across.
        EXPECT_FLOAT_EQ(button->icon()->position().y, 0.6f * 120);
        EXPECT_FLOAT_EQ(button->priceTag()->position().x, 50);
        EXPECT_LE(shownWidth(button->priceTag()), 0.8f * 100 + 1e-3f);
    }
}

TEST_F(WidgetsTest, ATagTooWideForItsButtonIsShrunk) {
    BWIconButtonWithPrice* button = BWIconButtonWithPrice::create(nullptr, nullptr, 123456789, true, 40, 60, nullptr);
    ASSERT_TRUE(button);
    EXPECT_NEAR(shownWidth(button->priceTag()), 0.8f * 40, 1e-3f);
    // The height comes from the tag's shrunk size, so the tag has to be scaled before it is
    // positioned.
    EXPECT_NEAR(button->priceTag()->position().y, 0.7f * shownHeight(button->priceTag()), 1e-3f);
}

// No affordability is passed in: the amount is a gain, which brings the plus sign and the white
// label.
TEST_F(WidgetsTest, TheSellButtonShowsAWhiteGainAndIsAlwaysEnabled) {
    BWSellButton* button = place(BWSellButton::create(75, 100, 120, recorder()));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->priceTag()->label()->getString(), "+75");
    EXPECT_EQ(button->priceTag()->label()->color(), BWPrice::kAffordableColor);
    EXPECT_NEAR(shownWidth(button->icon()), 60, 1e-3f);
    EXPECT_FLOAT_EQ(button->icon()->position().y, 0.6f * 120);
    driver->tap(kInside);
    EXPECT_EQ(fired, 1);
}

TEST_F(WidgetsTest, TheParameterGaugeShowsItsFractionOfThePicture) {
    // The gauge loads these two pictures by path itself, so they must exist under exactly these
    // names before `create`.
    game_test::fakePicture("gui/bar1_back.png", 200, 20);
    game_test::fakePicture("gui/bar1.png", 180, 16);
    // The fraction is clamped to 0 to 1 before it is applied to the 180-wide picture: 0.5 gives
    // 90, 1.5 still gives 180 and -0.5 gives 0.
    struct Case {
        float fraction, gaugeWidth;
    } cases[] = {{0.5f, 90}, {1, 180}, {1.5f, 180}, {0, 0}, {-0.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        BWTurretParameterScale* scale = BWTurretParameterScale::create("Damage", c.fraction);
        ASSERT_TRUE(scale);
        // The bar is cropped from the left edge of its picture rather than scaled, so a low value
        // does not squash it.
        EXPECT_EQ(scale->gauge()->textureRect(), engine::Rect(0, 0, c.gaugeWidth, 16));
        // The gauge and the track hang from the caption's foot.
        EXPECT_EQ(scale->gauge()->boundingBox().maxY(), 0);
        EXPECT_EQ(scale->track()->boundingBox(), engine::Rect(0, -20, 200, 20));
        EXPECT_EQ(scale->caption()->position(), Vec2(3, 3));
        // The track lies below the origin, from y -20 to 0, yet its 20 still count towards the
        // height along with the caption's.
        EXPECT_EQ(scale->contentSize(), engine::Size(200, shownHeight(scale->caption()) + 20));
    }
}
