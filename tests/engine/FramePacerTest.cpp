// The frame loop's pacing on a display without vertical sync, on a clock of
// the test's own: frames that take less than the interval are held to it,
// oversleeping is made up, and a stall does not make the loop rush.
#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FramePacer;

namespace {
constexpr double kInterval = 1.0 / 60.0;
constexpr double kTolerance = 1e-9;

// A clock that moves only when the loop works or sleeps.
struct FakeClock {
    double now = 5.0;  // not zero: the pacer must not assume it starts there
    double oversleep = 0;
    std::vector<double> sleeps;

    FramePacer pacer() {
        return FramePacer([this] { return now; },
                          [this](double seconds) {
                              sleeps.push_back(seconds);
                              now += seconds + oversleep;
                          });
    }
};
}  // namespace

TEST(FramePacerTest, QuickFramesAreHeldToTheIntervalWithoutDrift) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    const double start = clock.now;
    for (int frame = 0; frame < 600; ++frame) {
        clock.now += 0.002;  // the frame's work
        pacer.waitForNextFrame(kInterval);
    }
    EXPECT_NEAR(clock.now - start, 600 * kInterval, kTolerance);
    ASSERT_EQ(clock.sleeps.size(), 600u);
    EXPECT_NEAR(clock.sleeps.front(), kInterval - 0.002, kTolerance);
}

TEST(FramePacerTest, OversleepingIsMadeUpByTheNextFrames) {
    FakeClock clock;
    clock.oversleep = 0.001;  // a coarse sleep that wakes a millisecond late
    FramePacer pacer = clock.pacer();
    const double start = clock.now;
    for (int frame = 0; frame < 60; ++frame) {
        pacer.waitForNextFrame(kInterval);
    }
    // Every frame is due on the rhythm, so the lateness never adds up.
    EXPECT_LT(clock.now - start, 60 * kInterval + 0.0011);
    EXPECT_GE(clock.now - start, 60 * kInterval);
}

TEST(FramePacerTest, AFrameSlowerThanTheIntervalIsNotSleptAfter) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    clock.now += 0.03;
    pacer.waitForNextFrame(kInterval);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacerTest, AfterAStallTheLoopKeepsItsPaceInsteadOfRushing) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.waitForNextFrame(kInterval);
    clock.now += 2.0;  // the window was dragged, a debugger stopped the game
    pacer.waitForNextFrame(kInterval);
    clock.sleeps.clear();
    const double afterStall = clock.now;
    for (int frame = 0; frame < 10; ++frame) {
        clock.now += 0.001;
        pacer.waitForNextFrame(kInterval);
    }
    // Ten frames take ten intervals: none of the missed ones is run at once.
    EXPECT_EQ(clock.sleeps.size(), 10u);
    EXPECT_NEAR(clock.now - afterStall, 10 * kInterval, kTolerance);
}

TEST(FramePacerTest, ANewIntervalTakesEffectOnTheNextFrame) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    const double start = clock.now;
    pacer.waitForNextFrame(kInterval);
    pacer.waitForNextFrame(1.0 / 30.0);
    EXPECT_NEAR(clock.now - start, kInterval + 1.0 / 30.0, kTolerance);
}
