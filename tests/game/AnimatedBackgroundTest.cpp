/*
 * Drives the animated underwater background frame by frame and compares what appears on a node
 * with the expected look, timing and lifetime. A test makes a handler or a wrapper, hands it the
 * fixture's layer, and reads the results both from the handler's lists of columns, rays and fish
 * and from the nodes on the layer. Time passes only through frames(), so intervals are counted in
 * frames and turned into seconds. Each test seeds the random generator first, because many checks
 * need the ends of a random range to turn up. The settings and the store are shared singletons, so
 * the fixture drops them after each test.
 */
#include "EngineFixture.h"
#include "GameTestSupport.h"
#include "LevelFixture.h"
#include "RecordingRenderer.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "effects/BWAnimatedBgHandler.h"
#include "effects/BWAnimatedBgWrapper.h"
#include "effects/BWBackgroundBubbles.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using engine::WeakPtr;
namespace fs = std::filesystem;

namespace {
// Seconds in one step of frames(): frames(60) stands for one second. Tolerances of about one
// kFrame allow for events that can only happen on a whole frame.
constexpr float kFrame = 1.0f / 60.0f;

// Only the lists of the battle: enough for "a level exists".
using game_test::FieldOnlyLevel;

// Gives each test a running scene with one empty layer, a data folder of its own and pictures of
// known size. Tests that loop over cases must empty the layer themselves, since SetUp runs once
// per test and not once per case.
class AnimatedBackgroundTest : public EngineTest {
protected:
    // The base fixture comes first because the scene needs the engine running. The store gets its
    // fresh folder before any test touches the settings.
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = test_support::freshTempPath("bw-animated-bg");
        engine::KeyValueStore::setDataDirectory(dataDir.string());
        // Pictures of known sizes, so heights and scales can be checked.
        game_test::fakePicture("bg/l1.png", 128, 1024);
        // The fish pictures differ in height, 40 against 32, so a fish shows the right size only
        // if its scale is worked out from its own picture. For a height of 1.28 points the scales
        // are 0.032 and 0.04.
        game_test::fakePicture("bg/fish/red.png", 64, 40);
        game_test::fakePicture("bg/fish/yellow1.png", 64, 40);
        game_test::fakePicture("bg/fish/yellow2_small.png", 48, 32);
        game_test::fakePicture("particleTexture.png", 32, 32);
        game_test::fakePicture("particleTexture_transparent.png", 32, 32);
        scene = runScene();
        layer = Node::create();
        scene->addChild(layer);
    }
    // Both singletons would outlive the fixture, and an effects switch set in one test would then
    // hold in the next. The folder is removed only after the store that was pointed at it is gone.
    void TearDown() override {
        BWAppSettings::ReleaseInstance();
        engine::KeyValueStore::destroyInstance();
        fs::remove_all(dataDir);
        EngineTest::TearDown();
    }
    static void setEffects(bool on) { BWAppSettings::instance()->setEffectsEnabled(on); }
    static engine::Size visible() { return BWAppSettings::visibleSize(); }

    fs::path dataDir;
    engine::Scene* scene = nullptr;
    // A plain pointer: the scene keeps the layer alive as its child, so it survives the draining
    // of the autorelease pool in the middle of a test.
    Node* layer = nullptr;
};

// A system without a texture gives an empty string, so a comparison with a picture path fails as
// an ordinary check and does not crash on a null texture.
std::string texturePath(const engine::ParticleSystemQuad& system) {
    return system.texture() ? system.texture()->path() : "";
}

// Every column in the handler's list that is not among `known`, which it joins.
std::vector<BWBackgroundBubbles*> newColumns(const BWAnimatedBgHandler& handler,
                                             std::vector<WeakPtr<BWBackgroundBubbles>>& known) {
    std::vector<BWBackgroundBubbles*> fresh;
    for (const auto& column : handler.bubbles()) {
        // Compares through weak pointers, which turn null once a column is gone. A new column that
        // happens to get the address of a freed one is therefore still reported as new, and
        // `known` keeps no column alive.
        bool seen = std::any_of(known.begin(), known.end(), [&](const auto& k) { return k.get() == column.get(); });
        if (!seen) {
            fresh.push_back(column.get());
            known.emplace_back(column.get());
        }
    }
    return fresh;
}

// The strong reference keeps a fish readable after the handler and the layer have dropped it,
// which lets a test check that it has left.
struct Tracked {
    RefPtr<Sprite> fish;
    Vec2 start;
};

// Records the fish from index `from` on. Passing an earlier count picks out just the later
// arrivals, provided new fish are appended and none has left in between.
std::vector<Tracked> trackFish(const BWAnimatedBgHandler& handler, std::size_t from = 0) {
    std::vector<Tracked> tracked;
    for (std::size_t i = from; i < handler.fish().count(); ++i) {
        Sprite* fish = handler.fish().at(i);
        tracked.push_back({fish, fish->position()});
    }
    return tracked;
}
}  // namespace

// ---- bubble columns ------------------------------------------------------------------

TEST_F(AnimatedBackgroundTest, BubbleColumnsTakeTheirLookFromTheirKind) {
    // A fixed seed makes the draws repeat from run to run, so the checks below on the exact
    // smallest and largest values give the same answer each time.
    srand48(11);
    struct Case {
        bool fast;
        bool effects;
        const char* texture;
        long liftMin, liftMax;  // gravity over the screen factor
        // These sizes already include the menus' factor of 2: a fast column starts at 2 * 2 = 4, a
        // slow one at 3 * 2 = 6.
        float startSize, startVariance;
        float rate;  // the slowest emission rate
    } cases[] = {
        {true, true, "particleTexture_transparent.png", 35, 69, 4, 2, 3},
        {false, true, "particleTexture.png", 25, 49, 6, 5, 3},
        {true, false, "particleTexture_transparent.png", 35, 69, 4, 2, 2},
        {false, false, "particleTexture.png", 25, 49, 6, 5, 2},
    };
    const float k2 = 2;  // no level: the menus' factor
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast << " effects " << c.effects);
        setEffects(c.effects);
        // The sets are sorted, so the first and last elements are the smallest and largest values
        // drawn.
        std::set<long> lifts;
        std::set<int> totals;
        std::set<float> rates;
        // A fast column has 35 possible lifts, 35 to 69. With 300 columns it is very unlikely that
        // either end is never drawn.
        for (int i = 0; i < 300; ++i) {
            RefPtr<BWBackgroundBubbles> column = BWBackgroundBubbles::create(c.fast);
            ASSERT_TRUE(column);
            EXPECT_EQ(column->isFast(), c.fast);
            EXPECT_EQ(texturePath(*column), c.texture);
            EXPECT_FLOAT_EQ(column->duration(), 4);
            EXPECT_FLOAT_EQ(column->life(), 5);
            EXPECT_FLOAT_EQ(column->lifeVariance(), 1);
            EXPECT_FLOAT_EQ(column->speed(), 0);
            EXPECT_FLOAT_EQ(column->angle(), 0);
            EXPECT_FLOAT_EQ(column->gravity().x, 0);
            EXPECT_FLOAT_EQ(column->startSize(), c.startSize);
            EXPECT_FLOAT_EQ(column->startSizeVariance(), c.startVariance);
            EXPECT_FLOAT_EQ(column->endSize(), 2 * k2);
            // Written out for a 480 by 320 screen: 24 points across and -1.6 points up, the sign
            // included.
            EXPECT_FLOAT_EQ(column->positionVariance().x, 0.05f * 480);
            EXPECT_FLOAT_EQ(column->positionVariance().y, -0.005f * 320);
            EXPECT_FALSE(column->isBlendAdditive());
            EXPECT_FLOAT_EQ(column->startColor().a, 1);
            EXPECT_FLOAT_EQ(column->endColor().a, 0);
            EXPECT_FLOAT_EQ(column->endColorVariance().a, 0.3f);
            const float lift = column->gravity().y / k2;
            // Dividing the factor out again must leave a whole number, which shows that the random
            // part is drawn as an integer and scaled afterwards.
            EXPECT_FLOAT_EQ(lift, std::round(lift));
            lifts.insert(std::lround(lift));
            totals.insert(column->totalParticles());
            rates.insert(column->emissionRate());
        }
        EXPECT_EQ(*lifts.begin(), c.liftMin);
        EXPECT_EQ(*lifts.rbegin(), c.liftMax);
        // A total of zero is a legal draw, so some columns never show a bubble.
        EXPECT_EQ(*totals.begin(), 0);
        EXPECT_EQ(*totals.rbegin(), 11);
        // Exactly five distinct floats means that equal steps come out bit for bit alike. From a
        // slowest rate of 3 the steps are 3, 3.6, 4.2, 4.8 and 5.4; from 2 they are 2, 2.4, 2.8,
        // 3.2 and 3.6.
        ASSERT_EQ(rates.size(), 5u);
        float expected = c.rate;
        for (float rate : rates) {
            EXPECT_FLOAT_EQ(rate, expected);
            expected += 0.2f * c.rate;
        }
    }
}

// Inside a level the factor is the visible width over 480, so 1440 gives 3. Without a level it
// stays 2 whatever the width.
TEST_F(AnimatedBackgroundTest, BubbleColumnsUseTheLevelsScreenFactorOnlyInALevel) {
    srand48(12);
    struct Case {
        float width;
        bool inLevel;
        float factor;
    } cases[] = {{480, false, 2}, {960, false, 2}, {1280, false, 2}, {480, true, 1}, {960, true, 2}, {1440, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " level " << c.inLevel);
        engine::Director::instance().setVisibleSize({c.width, c.width * 2 / 3});
        RefPtr<FieldOnlyLevel> level = c.inLevel ? FieldOnlyLevel::create() : nullptr;
        ASSERT_EQ(BWLevel::current() != nullptr, c.inLevel);
        EXPECT_FLOAT_EQ(BWBackgroundBubbles::screenFactor(), c.factor);
        for (bool fast : {true, false}) {
            RefPtr<BWBackgroundBubbles> column = BWBackgroundBubbles::create(fast);
            EXPECT_FLOAT_EQ(column->endSize(), 2 * c.factor);
            EXPECT_FLOAT_EQ(column->startSize(), (fast ? 2 : 3) * c.factor);
            const float lift = column->gravity().y / c.factor;
            EXPECT_GE(lift, fast ? 35 : 25);
            EXPECT_LE(lift, fast ? 69 : 49);
        }
        // Dropping the reference is not enough, because the autorelease pool may still hold the
        // level. Without the drain BWLevel::current() could stay set and spoil a later case that
        // expects no level.
        level = nullptr;
        engine::AutoreleasePool::current().drain();
        EXPECT_EQ(BWLevel::current(), nullptr);
    }
}

TEST_F(AnimatedBackgroundTest, AnEmptyBubbleColumnShowsNothing) {
    srand48(13);
    RecordingRenderer renderer;
    engine::Director::instance().setRenderer(&renderer);
    struct Case {
        bool empty;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empty ? "empty" : "with bubbles");
        RefPtr<BWBackgroundBubbles> column;
        // There is no way here to ask for a given particle count, so columns are made until one of
        // the wanted kind turns up. Rejected ones are left to the autorelease pool.
        for (int tries = 0; tries < 500 && !column; ++tries) {
            BWBackgroundBubbles* made = BWBackgroundBubbles::create(false);
            if ((made->totalParticles() == 0) == c.empty) {
                column = made;
            }
        }
        ASSERT_TRUE(column);
        layer->addChild(column);
        std::size_t drawn = 0;
        // Two seconds lie inside the column's 4 s duration and are shorter than the shortest
        // particle life of 5 - 1 = 4 s. Even at 2 particles a second some have appeared and none
        // has died. Keeping the largest quad count makes it irrelevant which frame shows them
        // first.
        for (int i = 0; i < 120; ++i) {
            frames(1);
            drawn = std::max(drawn, renderer.quads.size());
        }
        EXPECT_EQ(drawn > 0, !c.empty);
        EXPECT_EQ(column->particleCount() > 0, !c.empty);
        column->removeFromParent();
    }
    // The recording renderer lives on this function's stack, so the director must not hold its
    // address once the function returns.
    engine::Director::instance().setRenderer(nullptr);
}

// ---- light rays -----------------------------------------------------------------------

TEST_F(AnimatedBackgroundTest, RaysHangFromTheSurfaceAndSwayOnlyWithEffectsOn) {
    struct Case {
        bool effects;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects ? "effects on" : "effects off");
        // Seeding inside the loop gives each case the same random series, whatever the case before
        // it has used up.
        srand48(21);
        setEffects(c.effects);
        // Rays left from the first case would make the layer hold 20 children instead of 10.
        layer->removeAllChildren();
        RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
        handler->addSunRays(layer);
        ASSERT_EQ(handler->rays().count(), 10u);
        ASSERT_EQ(layer->childrenCount(), 10u);
        const engine::Size v = visible();
        std::vector<float> scales;
        for (std::size_t i = 0; i < 10; ++i) {
            Node* ray = handler->rays().at(i);
            EXPECT_EQ(ray->parent(), layer);
            // The rays fan out by one degree each, from 10 for the first to 19 for the last.
            EXPECT_FLOAT_EQ(ray->rotation(), static_cast<float>(i) + 10);
            EXPECT_FLOAT_EQ(ray->position().y, 1.05f * v.height);
            EXPECT_GE(ray->position().x, 0.2f * v.width - 1e-3f);
            // The room to the right grows with the index: ray 0 sits exactly at 0.2 of the width,
            // while ray 9 may lie anywhere up to 1.01 of it. The small slack covers float
            // rounding.
            EXPECT_LE(ray->position().x, v.width * (0.2f + 0.09f * static_cast<float>(i)) + 1e-3f);
            ASSERT_EQ(ray->childrenCount(), 1u);
            auto* light = dynamic_cast<Sprite*>(ray->children()[0].get());
            ASSERT_NE(light, nullptr);
            // With the anchor at the top middle, the light hangs down from its ray node, so
            // turning or scaling the node leaves the upper end in place.
            EXPECT_EQ(light->anchorPoint(), Vec2(0.5f, 1.0f));
            EXPECT_GE(light->opacity(), 128);
            EXPECT_LE(light->opacity(), 254);
            EXPECT_GE(light->scaleX(), 2.0f - 1e-4f);
            EXPECT_LE(light->scaleX(), 3.8f + 1e-4f);
            // The height on screen is the picture's 1024 points times the scale of the light and
            // the scale of the node carrying it. Only this product is bounded, to between 0.4 and
            // 0.85 of the screen height.
            const float height = 1024 * light->scaleY() * ray->scale();
            EXPECT_GE(height, 0.4f * v.height - 1e-2f);
            EXPECT_LE(height, 0.85f * v.height + 1e-2f);
            scales.push_back(ray->scale());
        }
        // Within the first second every ray is swelling; only with effects on does it lean.
        frames(60);
        for (std::size_t i = 0; i < 10; ++i) {
            Node* ray = handler->rays().at(i);
            EXPECT_GT(ray->scale(), scales[i]);
            EXPECT_LE(ray->scale(), 1.4f * scales[i] + 1e-5f);
            const float lean = ray->rotation() - (static_cast<float>(i) + 10);
            if (c.effects) {
                EXPECT_GT(lean, 0);
                EXPECT_LT(lean, 9);
            } else {
                EXPECT_FLOAT_EQ(lean, 0);
            }
        }
        // Twenty more seconds make sure that a ray without effects stays at its angle later on
        // too, and not just while it first swells. With effects on, the loop below ends before its
        // first round.
        frames(1200);
        for (std::size_t i = 0; i < 10 && !c.effects; ++i) {
            EXPECT_FLOAT_EQ(handler->rays().at(i)->rotation(), static_cast<float>(i) + 10);
        }
    }
}

// ---- bubble chains --------------------------------------------------------------------

TEST_F(AnimatedBackgroundTest, ABubbleChainMakesAColumnEveryHalfSecondOrSoAndClearsEachAfterSixSeconds) {
    struct Case {
        bool fastFirst;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fastFirst ? "fast first" : "slow first");
        srand48(31);
        layer->removeAllChildren();
        RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
        handler->addBubles(layer, c.fastFirst);
        EXPECT_EQ(handler->bubbleNode(), layer);

        // Weak pointers throughout, because this test waits for columns to be destroyed and a
        // strong reference would prevent that.
        std::vector<WeakPtr<BWBackgroundBubbles>> known;
        struct Made {
            WeakPtr<BWBackgroundBubbles> column;
            int frame;
            // Stays -1 until the column is first seen destroyed.
            int goneFrame;
        };
        std::vector<Made> made;
        // The first column must exist as soon as addBubles returns, before any frame has run, so
        // it is entered as made in frame 0.
        for (BWBackgroundBubbles* column : newColumns(*handler, known)) {
            made.push_back({column, 0, -1});
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].column.get()->isFast(), c.fastFirst);
        for (int frame = 1; frame <= 1200; ++frame) {
            frames(1);
            for (BWBackgroundBubbles* column : newColumns(*handler, known)) {
                // The flag given to addBubles decides the first column only; each later one in the
                // chain is slow.
                EXPECT_FALSE(column->isFast());
                EXPECT_EQ(column->parent(), layer);
                // Columns stand at whole tenths of the width, from 0 to 0.9, so ten times the
                // share must be an integer.
                const float share = column->position().x / visible().width;
                EXPECT_FLOAT_EQ(share * 10, std::round(share * 10));
                EXPECT_LE(share, 0.9f + 1e-5f);
                made.push_back({column, frame, -1});
            }
            for (auto& m : made) {
                // Expired means that nobody owns the column any more: neither the handler's list,
                // nor the layer, nor a running action.
                if (m.goneFrame < 0 && m.column.expired()) {
                    m.goneFrame = frame;
                }
            }
        }
        // Twenty seconds at one column every 0.5 to 0.95 s.
        EXPECT_GE(made.size(), 21u);
        // The upper bound is 20 / 0.5 = 40 gaps plus the first column. For the lower one a gap can
        // stretch by a frame to about 0.967 s, and 20 / 0.967 still gives 20 full gaps, plus the
        // first column.
        EXPECT_LE(made.size(), 41u);
        for (std::size_t i = 1; i < made.size(); ++i) {
            const float gap = static_cast<float>(made[i].frame - made[i - 1].frame) * kFrame;
            EXPECT_GE(gap, 0.5f - 1e-3f);
            EXPECT_LE(gap, 0.95f + kFrame);
        }
        for (const auto& m : made) {
            // Six seconds are 360 frames. Only columns made by frame 839 are checked, since a
            // later one may still be alive when the run ends and would have no goneFrame.
            if (m.frame + 361 <= 1200) {
                EXPECT_NEAR(static_cast<float>(m.goneFrame - m.frame) * kFrame, 6.0f, 1.5f * kFrame);
            }
        }
        // At the quickest pace twelve columns start in the 6 s one lives; the thirteenth allows
        // for one that is just about to go.
        EXPECT_LE(handler->bubbles().count(), 13u);
        for (const auto& column : handler->bubbles()) {
            EXPECT_EQ(column->parent(), layer);
        }
    }
}

TEST_F(AnimatedBackgroundTest, RemovingAllBubblesEndsBothChainsAndRestoringStartsTwoAgain) {
    struct Case {
        bool removeFirst;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removeFirst ? "removed, then restored" : "restored without removing");
        srand48(41);
        layer->removeAllChildren();
        RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
        handler->addBubles(layer, false);
        handler->addBubles(layer, true);
        handler->addFish(layer);  // the same node carries the fish stream
        // After 2.5 s each chain has its first column and at least two more, and none has reached
        // the age of 6 s.
        frames(150);
        ASSERT_GE(handler->bubbles().count(), 4u);
        // The snapshot holds strong references, so the columns can still be inspected after the
        // handler has dropped them.
        std::vector<RefPtr<BWBackgroundBubbles>> before = handler->bubbles().snapshot();

        if (c.removeFirst) {
            handler->removeAllBubbles();
            EXPECT_TRUE(handler->areBubblesRemoved());
            EXPECT_TRUE(handler->bubbles().empty());
            // Being kept alive from outside must not leave a column half running: it has to be
            // detached, hidden, empty and without actions.
            for (const auto& column : before) {
                EXPECT_EQ(column->parent(), nullptr);
                EXPECT_FALSE(column->isVisible());
                EXPECT_EQ(column->particleCount(), 0);
                EXPECT_EQ(column->numberOfRunningActions(), 0u);
            }
            // Two chains were started on this node, so a removal that stops just the first action
            // with this tag would still leave one to be found here.
            EXPECT_EQ(layer->getActionByTag(BWAnimatedBgHandler::kBubbleChainTag), nullptr);
            const std::size_t fish = handler->fish().count();
            // 400 frames are about 6.7 s, more than the longest gap of 5.7 s between swarms, so a
            // new swarm must have come. No fish from the edge can finish its crossing of 50 s or
            // more in that time, so the count can only rise.
            frames(400);
            EXPECT_TRUE(handler->bubbles().empty());
            // The fish stream on the same node goes on.
            EXPECT_NE(layer->getActionByTag(BWAnimatedBgHandler::kFishStreamTag), nullptr);
            EXPECT_GT(handler->fish().count(), fish);
        }

        const std::size_t columns = handler->bubbles().count();
        const std::size_t nodeActions = layer->numberOfRunningActions();
        handler->restoreAllBubbles();
        EXPECT_FALSE(handler->areBubblesRemoved());
        // After a removal, restoring starts a fast chain and then a slow one on the remembered
        // node: two columns at once and two more actions. Without a removal it must change
        // nothing, or chains would pile up.
        if (c.removeFirst) {
            ASSERT_EQ(handler->bubbles().count(), 2u);
            EXPECT_TRUE(handler->bubbles().at(0)->isFast());
            EXPECT_FALSE(handler->bubbles().at(1)->isFast());
            EXPECT_EQ(layer->numberOfRunningActions(), nodeActions + 2);
        } else {
            EXPECT_EQ(handler->bubbles().count(), columns);
            EXPECT_EQ(layer->numberOfRunningActions(), nodeActions);
        }
        // A second restore has nothing to undo.
        const std::size_t afterRestore = handler->bubbles().count();
        handler->restoreAllBubbles();
        EXPECT_EQ(handler->bubbles().count(), afterRestore);
        EXPECT_EQ(layer->numberOfRunningActions(), c.removeFirst ? nodeActions + 2 : nodeActions);
        frames(120);
        EXPECT_GT(handler->bubbles().count(), 2u);
    }
}

// ---- fish -----------------------------------------------------------------------------

TEST_F(AnimatedBackgroundTest, SwarmSizeFollowsTheEffectsSwitch) {
    struct Case {
        bool effects;
        std::size_t fewest, most;
    } cases[] = {{true, 5, 9}, {false, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects ? "effects on" : "effects off");
        srand48(51);
        setEffects(c.effects);
        RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
        std::set<std::size_t> sizes;
        for (int swarm = 0; swarm < 200; ++swarm) {
            const std::size_t before = handler->fish().count();
            handler->createFishSwarm(layer, swarm % 2 == 0);
            // No frame runs in this loop, so no fish can leave and the growth of the list is
            // exactly the size of the new swarm.
            const std::size_t size = handler->fish().count() - before;
            EXPECT_GE(size, c.fewest);
            EXPECT_LE(size, c.most);
            sizes.insert(size);
            // One kind of fish per swarm, all swimming the same way.
            Sprite* first = handler->fish().at(before);
            for (std::size_t i = before; i < handler->fish().count(); ++i) {
                Sprite* fish = handler->fish().at(i);
                EXPECT_EQ(fish->texture(), first->texture());
                EXPECT_EQ(fish->color(), first->color());
                EXPECT_EQ(fish->isFlipX(), first->isFlipX());
            }
        }
        EXPECT_EQ(*sizes.begin(), c.fewest);
        EXPECT_EQ(*sizes.rbegin(), c.most);
        layer->removeAllChildren();
    }
}

TEST_F(AnimatedBackgroundTest, FishEnterFromTheSideTheySwimFromFacingTheirWay) {
    srand48(61);
    RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
    // Passing false makes swarms that start at the edge of the screen, which the bounds on start.x
    // below rely on.
    for (int i = 0; i < 40; ++i) {
        handler->createFishSwarm(layer, false);
    }
    std::vector<Tracked> tracked = trackFish(*handler);
    const engine::Size v = visible();
    std::map<std::string, std::set<std::string>> colours;  // picture -> tints seen
    for (const auto& t : tracked) {
        EXPECT_EQ(t.fish->parent(), layer);
        const float height = t.fish->contentSize().height * t.fish->scaleY();
        // On a screen 320 high this is 1.28 to about 2.43 points.
        EXPECT_GE(height, 0.004f * v.height - 1e-4f);
        EXPECT_LE(height, 0.0076f * v.height + 1e-4f);
        EXPECT_FLOAT_EQ(t.fish->scaleX(), t.fish->scaleY());
        EXPECT_GE(t.fish->opacity(), 128);
        EXPECT_LE(t.fish->opacity(), 243);
        // The swarm's height lies between 0.3 and 0.75 of the screen, and each fish may stray from
        // it by 0.01. On a screen 320 high that gives 92.8 to 243.2.
        EXPECT_GE(t.start.y, 0.3f * v.height - 0.01f * v.height - 1e-3f);
        EXPECT_LE(t.start.y, 0.75f * v.height + 0.01f * v.height + 1e-3f);
        const engine::Color3B c = t.fish->color();
        colours[t.fish->texture()->path()].insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                                                  std::to_string(c.b));
    }
    // Indexing the map adds an empty set for a picture that never turned up, so this also fails if
    // one kind of fish was never drawn. Only the small yellow picture may carry a tint.
    EXPECT_EQ(colours["bg/fish/red.png"], std::set<std::string>{"255,255,255"});
    EXPECT_EQ(colours["bg/fish/yellow1.png"], std::set<std::string>{"255,255,255"});
    EXPECT_EQ(colours["bg/fish/yellow2_small.png"], (std::set<std::string>{"25,155,25", "255,255,255"}));

    // Speed is taken from the second of two seconds, when the fish are already under way.
    frames(60);
    std::vector<Vec2> second;
    for (const auto& t : tracked) {
        second.push_back(t.fish->position());
    }
    frames(60);
    int right = 0, left = 0;
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        const auto& t = tracked[i];
        const float speed = t.fish->position().x - second[i].x;  // points in one second
        ASSERT_NE(speed, 0);
        const bool toRight = speed > 0;
        (toRight ? right : left)++;
        // The pictures face right, so fish swimming left are mirrored.
        EXPECT_EQ(t.fish->isFlipX(), !toRight);
        if (toRight) {
            EXPECT_LT(t.start.x, 0);
            EXPECT_GE(t.start.x, -0.1f * v.width - 0.01f * v.width);
        } else {
            // A swarm starts at or beyond the right edge; a fish may be a little inside it.
            EXPECT_GE(t.start.x, 0.99f * v.width - 1e-3f);
            EXPECT_LE(t.start.x, 1.1f * v.width + 0.01f * v.width);
        }
        // A whole crossing takes 50 to 80 s, give or take a tenth per fish.
        const float exitX = toRight ? 1.01f * v.width : -0.01f * v.width;
        // On a width of 480 a fish starting at -24 heads for 484.8. At 8 points a second it needs
        // 508.8 / 8 = 63.6 s.
        const float crossing = (exitX - t.start.x) / speed;
        EXPECT_GE(crossing, 50 - 0.1f);
        // The variation per fish only lengthens the trip, by up to 9 percent: 80 * 1.09 = 87.2 s
        // at most, while the lower bound stays at 50 s.
        EXPECT_LE(crossing, 80 * 1.09f + 0.1f);
    }
    // Both directions have to occur, or one branch of the checks above would never have run.
    EXPECT_GT(right, 0);
    EXPECT_GT(left, 0);
}

TEST_F(AnimatedBackgroundTest, AnInstantSwarmCrossesTheRestOfTheScreenInProportionallyLessTime) {
    srand48(71);
    RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
    handler->instantAddFishSwarms(60, layer);
    std::vector<Tracked> tracked = trackFish(*handler);
    const engine::Size v = visible();
    const float jitter = 0.01f * v.width;
    frames(60);
    std::vector<Vec2> second;
    for (const auto& t : tracked) {
        second.push_back(t.fish->position());
    }
    frames(60);
    int nearExit = 0;
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        const auto& t = tracked[i];
        // Share of the width left to cover, from the swarm's start, which lies
        // within the jitter of the fish's own start.
        auto share = [&](bool toRight, float swarmX) {
            // The clamp counts a swarm starting outside the screen as having the whole width to
            // cover, and one beyond its exit as having nothing left. For a width of 480 and a
            // swarm at 360 swimming right the share is 0.25, so a fish may take 12.5 to 21.8 s.
            return std::clamp(toRight ? (v.width - swarmX) / v.width : swarmX / v.width, 0.0f, 1.0f);
        };
        // Read from the mirroring and not from the speed, because a fish that has already left has
        // no speed to measure.
        const bool toRight = !t.fish->isFlipX();
        // The swarm's own start is not recorded, only that of the fish. Moving it by the jitter
        // towards the exit gives the smallest share possible, moving it away gives the largest.
        const float leastShare = share(toRight, t.start.x + (toRight ? jitter : -jitter));
        const float mostShare = share(toRight, t.start.x - (toRight ? jitter : -jitter));
        if (t.fish->parent() == nullptr) {
            // Arrived within the first two seconds, so it started next to its exit.
            EXPECT_FALSE(handler->fish().contains(t.fish.get()));
            EXPECT_LE(50 * leastShare, 2.0f + 0.1f);
            ++nearExit;
            continue;
        }
        const float speed = t.fish->position().x - second[i].x;
        ASSERT_NE(speed, 0);
        EXPECT_EQ(speed > 0, toRight);
        const float exitX = toRight ? 1.01f * v.width : -0.01f * v.width;
        const float time = (exitX - t.start.x) / speed;
        EXPECT_GE(time, 50 * leastShare - 0.1f);
        EXPECT_LE(time, 80 * 1.09f * mostShare + 0.1f);
        // Below a share of 0.3 the slowest fish needs 0.3 * 87.2, about 26 s, well under the 50 s
        // limit.
        if (mostShare < 0.3f) {
            ++nearExit;
            EXPECT_LT(time, 50);  // quicker than any swarm crossing the whole screen
        }
    }
    EXPECT_GT(nearExit, 0);
}

TEST_F(AnimatedBackgroundTest, TheFishStreamSendsASwarmEveryThreeToSixSecondsAndFishLeaveAtTheEdge) {
    srand48(81);
    RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
    handler->addFish(layer);
    EXPECT_EQ(handler->fishNode(), layer);
    ASSERT_GE(handler->fish().count(), 3u);
    std::vector<Tracked> firstSwarm = trackFish(*handler);
    std::vector<int> swarmFrames{0};
    std::size_t count = handler->fish().count();
    for (int frame = 1; frame <= 60 * 100; ++frame) {
        frames(1);
        // A swarm is recognised by the count going up. That is reliable only while no fish leaves,
        // and the first can do so after 50 s, so arrivals are recorded for the first 40 s alone.
        if (handler->fish().count() > count && frame < 60 * 40) {
            swarmFrames.push_back(frame);
        }
        count = handler->fish().count();
    }
    // Forty seconds hold at least six gaps of 5.7 s, even when each is rounded up to a whole
    // frame; with the swarm at frame 0 that makes seven.
    ASSERT_GE(swarmFrames.size(), 7u);
    for (std::size_t i = 1; i < swarmFrames.size(); ++i) {
        const float gap = static_cast<float>(swarmFrames[i] - swarmFrames[i - 1]) * kFrame;
        EXPECT_GE(gap, 3 - 1e-3f);
        EXPECT_LE(gap, 5.7f + kFrame);
    }
    // After 100 s the first swarm has crossed and gone, from the list and the node.
    for (const auto& t : firstSwarm) {
        EXPECT_EQ(t.fish->parent(), nullptr);
        EXPECT_FALSE(handler->fish().contains(t.fish.get()));
    }
    for (const auto& fish : handler->fish()) {
        EXPECT_EQ(fish->parent(), layer);
    }
}

// The strays are of the same types and sit on the same layer as the handler's own nodes, so only
// membership in its lists can tell them apart. Null must be ignored too.
TEST_F(AnimatedBackgroundTest, RemovingIgnoresWhatTheHandlerDidNotMake) {
    srand48(91);
    RefPtr<BWAnimatedBgHandler> handler = BWAnimatedBgHandler::create();
    handler->addBubles(layer, false);
    handler->createFishSwarm(layer, true);
    RefPtr<BWBackgroundBubbles> ownColumn = handler->bubbles().at(0);
    RefPtr<Sprite> ownFish = handler->fish().at(0);
    RefPtr<BWBackgroundBubbles> strayColumn = BWBackgroundBubbles::create(true);
    RefPtr<Sprite> strayFish = Sprite::create("bg/fish/red.png");
    layer->addChild(strayColumn);
    layer->addChild(strayFish);
    const std::size_t fish = handler->fish().count();

    handler->removeBubbles(strayColumn);
    handler->removeFish(strayFish);
    handler->removeBubbles(nullptr);
    handler->removeFish(nullptr);
    EXPECT_EQ(strayColumn->parent(), layer);
    EXPECT_EQ(strayFish->parent(), layer);
    EXPECT_EQ(handler->bubbles().count(), 1u);
    EXPECT_EQ(handler->fish().count(), fish);

    handler->removeBubbles(ownColumn);
    handler->removeFish(ownFish);
    EXPECT_EQ(ownColumn->parent(), nullptr);
    EXPECT_EQ(ownFish->parent(), nullptr);
    EXPECT_TRUE(handler->bubbles().empty());
    EXPECT_EQ(handler->fish().count(), fish - 1);
}

// ---- pause and the wrapper ------------------------------------------------------------

TEST_F(AnimatedBackgroundTest, WhilePausedNothingMovesAndNothingNewAppears) {
    srand48(101);
    BWAnimatedBgWrapper background;
    background.addSunRays(layer);
    background.addBubles(layer, false);
    background.addBubles(layer, true);
    background.addFish(layer);
    background.instantAddFishSwarms(5, layer);
    frames(120);
    BWAnimatedBgHandler* handler = background.handler();
    ASSERT_NE(handler, nullptr);

    // What must stand still during a pause. The column pointers serve only as identities to
    // compare and are not dereferenced.
    struct Snapshot {
        std::vector<Vec2> fish;
        std::vector<std::pair<float, float>> rays;  // scale, rotation
        std::vector<int> particles;
        std::vector<BWBackgroundBubbles*> columns;
        std::size_t fishCount;
    };
    auto snapshot = [&] {
        Snapshot s;
        for (const auto& f : handler->fish()) {
            s.fish.push_back(f->position());
        }
        for (const auto& r : handler->rays()) {
            s.rays.emplace_back(r->scale(), r->rotation());
        }
        for (const auto& b : handler->bubbles()) {
            s.particles.push_back(b->particleCount());
            s.columns.push_back(b.get());
        }
        s.fishCount = handler->fish().count();
        return s;
    };

    background.pause();
    EXPECT_TRUE(handler->isPaused());
    const Snapshot frozen = snapshot();
    frames(60 * 12);  // longer than a column lives and than any gap between swarms
    Snapshot still = snapshot();
    EXPECT_EQ(still.fish, frozen.fish);
    EXPECT_EQ(still.rays, frozen.rays);
    EXPECT_EQ(still.particles, frozen.particles);
    EXPECT_EQ(still.columns, frozen.columns);

    // Fish placed while paused wait as well.
    background.instantAddFishSwarms(2, layer);
    // The handler's list did not change while paused, so the old count is the index of the first
    // fish placed since.
    std::vector<Tracked> late = trackFish(*handler, frozen.fishCount);
    ASSERT_FALSE(late.empty());
    frames(60);
    for (const auto& t : late) {
        EXPECT_EQ(t.fish->position(), t.start);
    }

    background.resume();
    EXPECT_FALSE(handler->isPaused());
    // Eight seconds exceed the longest gap between swarms, 5.7 s, and between columns, 0.95 s, so
    // both streams must have produced something new.
    frames(60 * 8);
    Snapshot thawed = snapshot();
    EXPECT_NE(thawed.rays, frozen.rays);
    bool newColumn = std::any_of(thawed.columns.begin(), thawed.columns.end(), [&](BWBackgroundBubbles* b) {
        return std::find(frozen.columns.begin(), frozen.columns.end(), b) == frozen.columns.end();
    });
    EXPECT_TRUE(newColumn);
    EXPECT_GT(handler->fish().count(), frozen.fishCount + late.size());
    for (const auto& t : late) {
        // A fish placed close to its exit may have left during these 8 s, so only those still on
        // the layer are compared.
        if (t.fish->parent()) {
            EXPECT_NE(t.fish->position(), t.start);
        }
    }
}

TEST_F(AnimatedBackgroundTest, TheWrapperMakesItsHandlerOnFirstUseAndReleasesItWithItself) {
    srand48(111);
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and one loop can
        // run them all.
        void (*use)(BWAnimatedBgWrapper&, Node*);
        bool makesHandler;
    } cases[] = {
        {"resume", [](BWAnimatedBgWrapper& w, Node*) { w.resume(); }, false},
        {"pause", [](BWAnimatedBgWrapper& w, Node*) { w.pause(); }, true},
        {"removeAllBubbles", [](BWAnimatedBgWrapper& w, Node*) { w.removeAllBubbles(); }, true},
        {"restoreAllBubbles", [](BWAnimatedBgWrapper& w, Node*) { w.restoreAllBubbles(); }, true},
        {"addSunRays", [](BWAnimatedBgWrapper& w, Node* n) { w.addSunRays(n); }, true},
        {"addBubles", [](BWAnimatedBgWrapper& w, Node* n) { w.addBubles(n, true); }, true},
        {"addFish", [](BWAnimatedBgWrapper& w, Node* n) { w.addFish(n); }, true},
        {"instantAddFishSwarms", [](BWAnimatedBgWrapper& w, Node* n) { w.instantAddFishSwarms(5, n); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that it can tell, after the wrapper is destroyed,
        // whether the handler went with it.
        WeakPtr<BWAnimatedBgHandler> made;
        {
            BWAnimatedBgWrapper wrapper;
            EXPECT_EQ(wrapper.handler(), nullptr);
            c.use(wrapper, layer);
            EXPECT_EQ(wrapper.handler() != nullptr, c.makesHandler);
            made = wrapper.handler();
            BWAnimatedBgHandler* first = wrapper.handler();
            // The second call must work on the handler from the first; a replacement would lose
            // track of the nodes already made.
            c.use(wrapper, layer);
            if (first) {
                EXPECT_EQ(wrapper.handler(), first);
            }
            frames(2);
        }
        // The pool may still hold a reference from creation. Once it is drained, an expired
        // pointer proves that neither the layer's nodes nor their running actions own the handler,
        // and the frames that follow show that those actions can do without it.
        engine::AutoreleasePool::current().drain();
        EXPECT_TRUE(made.expired());
        // What it made stays with the scene and keeps running without it.
        frames(60);
        layer->removeAllChildren();
    }
}
