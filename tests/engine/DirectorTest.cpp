/*
 * Runs a Director through headless frames and checks when a scene is swapped, when the loop stands
 * still, in what order teardown happens, and what drawing and a fixed clock change. Probe nodes
 * write their entering, leaving and destruction into a log owned by the test, so a whole order of
 * events is compared as one list. A test gets its scene from runScene() and moves time on with
 * frames(n) or a direct step(). Logs and renderers live on the test's stack and the engine merely
 * points at them, so they must be taken back, or the director destroyed, before the test body
 * ends.
 */
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/Actions.h"

#include <string>
#include <vector>

using namespace engine;

using DirectorTest = EngineTest;

namespace {
// Logs its life so tests can see what ran when.
class Probe : public Node {
public:
    // The log is set after construction and the destructor writes through it without a check, so a
    // probe has to be made here.
    static Probe* create(std::vector<std::string>* log, std::string name) {
        auto* probe = makeAutoreleased<Probe>();
        probe->m_log = log;
        probe->m_name = std::move(name);
        return probe;
    }
    ~Probe() override { m_log->push_back(m_name + " destroyed"); }
    // The base class goes first here and last in onExit, so both log lines fall between its
    // entering and its leaving.
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(m_name + " enter");
    }
    void onExit() override {
        m_log->push_back(m_name + " exit");
        Node::onExit();
    }

private:
    // Not owned: the vector must outlive the last reference to the probe.
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};
}  // namespace

TEST_F(DirectorTest, ReplacingTheSceneFromInsideACallBackIsSafe) {
    std::vector<std::string> log;
    Scene* first = runScene();
    Probe* early = Probe::create(&log, "early");
    Probe* late = Probe::create(&log, "late");
    first->addChild(early);
    first->addChild(late);
    // Held by the test because the callback asks for this scene some six frames (0.1 s) later, and
    // nothing else is sure to keep it until then.
    RefPtr<Scene> second = Scene::create();
    second->addChild(Probe::create(&log, "newcomer"));

    early->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                           log.push_back("replace");
                                           Director::instance().replaceScene(second.get());
                                       })}));
    // Due in the same frame as the replacement, and again later.
    late->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("late tick"); }),
                          DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("late tick again"); })}));
    // Due after half a second, about the length of the thirty frames below; like the second tick
    // at 0.2 s, it must be missing from the log.
    late->schedule(
        "timer", [&](float) { log.push_back("late timer"); }, 0.5f);
    log.clear();
    frames(30);

    // "late tick" still follows "replace" because the frame under way is finished on the old
    // scene. Both exits come before the first destruction.
    std::vector<std::string> expected = {"replace",         "late tick",      "early exit",    "late exit",
                                         "early destroyed", "late destroyed", "newcomer enter"};
    // The old tree leaves at the end of the frame in which it was replaced,
    // before the new scene enters; nothing of it runs afterwards.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Director::instance().runningScene(), second.get());
    // Drops the test's own reference, so that destroying the director can free the scene and its
    // newcomer while the log still exists; TearDown would come too late.
    second = nullptr;
    Director::destroyInstance();  // the probes write to `log` as they die
}

TEST_F(DirectorTest, ASceneReplacedTwiceBeforeASafePointOnlyRunsTheLast) {
    runScene();
    Scene* a = Scene::create();
    Scene* b = Scene::create();
    // A weak pointer lets the test see that the passed-over scene was freed without keeping it
    // alive itself.
    WeakPtr<Scene> weakA = a;
    Director::instance().replaceScene(a);
    Director::instance().replaceScene(b);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), b);
    EXPECT_TRUE(weakA.expired());
}

TEST_F(DirectorTest, StoppedFrameLoopRunsNothing) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // 60 points in one second is one point a frame, so thirty running frames give 30; a result of
    // 60 would mean the stopped frames had been caught up.
    node->runAction(MoveBy::create(1, {60, 0}));
    Director::instance().stopAnimation();
    frames(30);
    EXPECT_EQ(node->position().x, 0);
    Director::instance().startAnimation();
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

TEST_F(DirectorTest, EndTearsTheSceneDownThenRunsTheBeforePurgeHookOnce) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    scene->addChild(Probe::create(&log, "node"));
    int hookCalls = 0;
    Director::instance().setBeforePurgeHook([&] {
        ++hookCalls;
        log.push_back("hook");
        // The scene is gone before the hook releases what scenes use.
        EXPECT_EQ(Director::instance().runningScene(), nullptr);
    });
    log.clear();
    Director::instance().end();
    // A second end() must be harmless: the counter stays at 1 and the log gains nothing.
    Director::instance().end();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"node exit", "node destroyed", "hook"}));
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
}

TEST_F(DirectorTest, AHostThatDrawsItselfGetsOnlyTheFramesItAsksFor) {
    struct FrameCounter : RecordingRenderer {
        void beginFrame() override { ++framesBegun; }
        int framesBegun = 0;
    } renderer;
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    Director& director = Director::instance();
    director.setRenderer(&renderer);
    director.setDrawsInStep(false);
    frames(30);
    EXPECT_EQ(renderer.framesBegun, 0);
    EXPECT_NEAR(node->position().x, 30, 1e-3) << "frames go on without being drawn";

    director.drawFrame();
    EXPECT_EQ(renderer.framesBegun, 1);
    EXPECT_NEAR(node->position().x, 30, 1e-3) << "drawing moves nothing on";
    // Still the thirty stepped frames: drawFrame() draws without being counted as a frame.
    EXPECT_EQ(director.frameCount(), 30u);

    director.stopAnimation();
    director.drawFrame();
    EXPECT_EQ(renderer.framesBegun, 1) << "a stopped frame loop draws nothing";
    director.startAnimation();
    director.setDrawsInStep(true);
    frames(2);
    EXPECT_EQ(renderer.framesBegun, 3);
    // The renderer is a local, so it is taken away before it goes out of scope; TearDown still
    // uses the director afterwards.
    director.setRenderer(nullptr);
}

TEST_F(DirectorTest, AFixedClockStepsItsOwnTimeAsOftenAsAskedAndCanHoldAFrame) {
    Scene* scene = runScene();
    float elapsed = 0;
    int updates = 0;
    scene->schedule("count", [&](float dt) {
        elapsed += dt;
        ++updates;
    });
    int asked = 0;
    bool hold = false;
    Director::FixedClock clock;
    clock.dt = 0.25f;
    clock.beforeEachStep = [&] {
        ++asked;
        return !hold;
    };
    // In the last row two steps are due but the first is refused, so the hook is asked once and no
    // update runs: a refusal ends the host's frame.
    struct Case {
        int stepsPerFrame;
        bool hold;
        int updates;  // after one frame of the host's
        int asked;
    } cases[] = {{1, false, 1, 1}, {2, false, 2, 2}, {0, false, 0, 0}, {2, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsPerFrame);
        clock.stepsPerFrame = c.stepsPerFrame;
        // Set again for each case because stepsPerFrame is changed in the local clock; `hold`
        // needs no such care, as the hook reads it by reference.
        Director::instance().setFixedClock(clock);
        hold = c.hold;
        updates = 0;
        asked = 0;
        elapsed = 0;
        const std::uint64_t before = Director::instance().frameCount();
        // One third differs from the clock's 0.25 on purpose: two steps must add up to 0.5,
        // whatever is passed here.
        Director::instance().step(1.0f / 3);  // whatever the host measured
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(asked, c.asked);
        EXPECT_FLOAT_EQ(elapsed, 0.25f * static_cast<float>(c.updates));
        EXPECT_EQ(Director::instance().frameCount() - before, static_cast<std::uint64_t>(c.updates));
    }
    Director::instance().setFixedClock(std::nullopt);
    updates = 0;
    elapsed = 0;
    Director::instance().step(1.0f / 3);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(elapsed, 1.0f / 3);
}
