/*
 * Checks when named timers and per-frame updates fire as simulated frames of a sixtieth of a
 * second go by, and that pausing, unscheduling and removal stop them. The fixture puts a counting
 * node into a running scene, and its frame counter tells callbacks which frame they fire in. Tests
 * compare those numbers with the exact frames expected.
 */
#include "EngineFixture.h"
#include "engine/Node.h"

#include <vector>

using namespace engine;

namespace {
class Counter : public Node {
public:
    static Counter* create() { return makeAutoreleased<Counter>(); }
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    double total = 0;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Counter::create();
        scene->addChild(node);
    }
    void runFor(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a callback in the first frame sees 1 and not 0.
            ++frame;
            frames(1);
        }
    }
    Scene* scene = nullptr;
    Counter* node = nullptr;
    int frame = 0;
};
}  // namespace

TEST_F(SchedulerTest, TimersHonourIntervalDelayAndRepeats) {
    struct Case {
        const char* name;
        float interval;
        // Repeats come on top of the first firing, so 2 means three calls.
        unsigned repeats;
        // A delay takes the place of the first interval: delay 1 with interval 0.5 fires at frames
        // 60, 90 and 120, not first at 90.
        float delay;
        std::vector<int> expectedFrames;
    } cases[] = {
        {"every frame, three times", 0, 2, 0, {1, 2, 3}},
        {"every half second after a delay", 0.5f, 2, 1, {60, 90, 120}},
        {"once after a delay", 0, 0, 0.25f, {15}},
        {"every second", 1, Node::kRepeatForever, 0, {60, 120, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        int start = frame;
        node->schedule(
            "timer", [&](float) { fired.push_back(frame - start); }, c.interval, c.repeats, c.delay);
        runFor(200);
        EXPECT_EQ(fired, c.expectedFrames);
        // The callback refers to this pass's locals, so the timer has to go before they do.
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, PerFrameUpdateRunsWhileScheduledAndNotPaused) {
    node->scheduleUpdate();
    runFor(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_NEAR(node->total, 10.0 / 60, 1e-6);
    node->pauseSchedulerAndActions();
    runFor(10);
    EXPECT_EQ(node->updates, 10);
    node->resumeSchedulerAndActions();
    node->unscheduleUpdate();
    runFor(5);
    EXPECT_EQ(node->updates, 10);
}

TEST_F(SchedulerTest, PausedTimerKeepsItsElapsedTime) {
    std::vector<int> fired;
    node->schedule(
        "t", [&](float) { fired.push_back(frame); }, 1);
    runFor(30);
    node->pauseSchedulerAndActions();
    runFor(100);
    node->resumeSchedulerAndActions();
    runFor(30);
    // 30 frames before the pause and 30 after it make up the one second; with the 100 paused ones
    // between, that is frame 160.
    EXPECT_EQ(fired, (std::vector<int>{160}));
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleAndRescheduleFromInside) {
    std::vector<std::string> calls;
    node->schedule("a", [&](float) {
        calls.push_back("a");
        // The callback goes on using its captures after this, so it must outlive its own timer
        // entry.
        node->unschedule("a");
        node->schedule(
            "b", [&](float) { calls.push_back("b"); }, 0, 0);
    });
    runFor(3);
    // "b" is added during a frame and first runs on the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SchedulerTest, RemovingTheNodeStopsItsTimersAndDestroyingItIsSafe) {
    int calls = 0;
    node->schedule("t", [&](float) { ++calls; });
    node->scheduleUpdate();
    WeakPtr<Node> weak = node;
    node->removeFromParent();
    runFor(3);
    // Nothing but the scene was keeping the node, so the plain pointer dangles from here on.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::instance().scheduler().entryCount(), 0u);
}

TEST_F(SchedulerTest, ANodeCanRemoveItselfFromItsOwnUpdate) {
    int calls = 0;
    node->schedule("t", [&](float) {
        ++calls;
        node->removeFromParent();
    });
    runFor(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersButNotFrames) {
    node->scheduleUpdate();
    Director::instance().pause();
    runFor(5);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(Director::instance().frameCount(), 5u);
    Director::instance().resume();
    runFor(1);
    EXPECT_EQ(node->updates, 1);
}
