/*
 * Checks timed actions by stepping a headless engine one frame at a time and comparing node state
 * and call-back frames with values worked out by hand. The fixture puts one node in a running
 * scene. Tests give it actions, advance with runFor, then read its position, its count of running
 * actions or the recorded marks. The expected numbers assume 60 frames a second, so 0.5 s is 30
 * frames; the one test with a coarser step builds its own driver and scene.
 */
#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // Records the frame on which each named call-back runs.
    CallFunc* mark(const std::string& name) {
        // The name is copied into the call-back, but the frame number is read only when it runs,
        // so the mark shows when the action fired and not when it was made.
        return CallFunc::create([this, name] { marks.push_back({name, frame}); });
    }

    // Advances the clock by n frames. The counter goes up before the frame is run, so a call-back
    // fired in the first frame records 1, and a delay of 0.5 s ends on frame 30.
    void runFor(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            frames(1);
        }
    }

    Scene* scene = nullptr;
    // A plain pointer: the scene's child list keeps the node alive, so it dangles once the node is
    // removed.
    Node* node = nullptr;
    int frame = 0;
    std::vector<std::pair<std::string, int>> marks;
};
}  // namespace

// A part without duration fires in the same frame as the end of the delay before it, so the marks
// fall at the running sums: 1 s, 1.5 s and 4.5 s give frames 60, 90 and 270. "start" needs a first
// step to run at all, hence frame 1.
TEST_F(ActionTest, SequenceOfDelaysFiresOnExactFrames) {
    node->runAction(Sequence::create({mark("start"), DelayTime::create(1), mark("one second"), DelayTime::create(0.5f),
                                      mark("and a half"), DelayTime::create(3), mark("end")}));
    runFor(400);
    std::vector<std::pair<std::string, int>> expected = {
        {"start", 1}, {"one second", 60}, {"and a half", 90}, {"end", 270}};
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TimeLeftOverCarriesIntoTheNextPart) {
    // The fixture's director goes first so that a driver with a step of 0.15 s can take over. From
    // here on only the local scene and node are used.
    Director::destroyInstance();
    HeadlessDriver coarse({480, 320}, 0.15f);
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    n->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})}));
    coarse.runFrames(1);
    // The first step of 0.15 s spends 0.1 s on the first move and hands the other 0.05 s to the
    // second, which is half of it: y is 5. Without the carry y would still be 0.
    EXPECT_NEAR(n->position().x, 10, 1e-4);
    EXPECT_NEAR(n->position().y, 5, 1e-4);
    coarse.runFrames(1);
    EXPECT_NEAR(n->position().y, 10, 1e-4);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

struct EaseCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    FiniteTimeAction* (*make)(FiniteTimeAction*);
    float expectedAtHalf;
    float expectedAtQuarter;
};

// With rate 2, ease-in squares the progress (0.25 gives 0.0625), ease-out takes its square root
// (0.25 gives 0.5), and ease-in-out squares within each half (0.25 gives 0.5 * 0.5 * 0.5 = 0.125).
// Over a move of 100 these are the positions in the table.
TEST_F(ActionTest, EasesReshapeProgress) {
    const EaseCase cases[] = {
        {"in", [](FiniteTimeAction* a) -> FiniteTimeAction* { return EaseIn::create(a, 2); }, 25, 6.25f},
        {"out", [](FiniteTimeAction* a) -> FiniteTimeAction* { return EaseOut::create(a, 2); }, 70.7107f, 50},
        {"in-out", [](FiniteTimeAction* a) -> FiniteTimeAction* { return EaseInOut::create(a, 2); }, 50, 12.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setPosition(0, 0);
        node->runAction(c.make(MoveTo::create(1, {100, 0})));
        runFor(15);
        EXPECT_NEAR(node->position().x, c.expectedAtQuarter, 0.05f);
        runFor(15);
        EXPECT_NEAR(node->position().x, c.expectedAtHalf, 0.05f);
        runFor(30);
        EXPECT_FLOAT_EQ(node->position().x, 100);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// From 350 to 10 the short way is +20, so halfway is 360; from -170 to 170 it is -20, so halfway
// is -180. The last step must leave the very number asked for, 170 and not the equal angle -190,
// hence the exact comparison.
TEST_F(ActionTest, RotateToTakesTheShortWayAndLandsExactly) {
    struct Case {
        float from, to, halfway;
    } cases[] = {{350, 10, 360}, {0, -90, -45}, {45, 90, 67.5f}, {90, 45, 67.5f}, {-170, 170, -180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.5f, c.to));
        runFor(15);
        EXPECT_NEAR(node->rotation(), c.halfway, 1e-3);
        runFor(15);
        EXPECT_EQ(node->rotation(), c.to);
    }
}

TEST_F(ActionTest, RepeatAndRepeatForeverTickOnTheirPeriod) {
    node->runAction(Repeat::create(Sequence::create({mark("r"), DelayTime::create(0.1f)}), 3));
    node->runAction(RepeatForever::create(Sequence::create({mark("f"), DelayTime::create(0.1f)})));
    runFor(60);
    std::vector<int> repeatFrames, foreverFrames;
    for (auto& [name, at] : marks) {
        (name == "r" ? repeatFrames : foreverFrames).push_back(at);
    }
    // Each new round starts in the frame that ends the one before: 0.1 s is six frames, so the
    // rounds begin on frames 1, 6 and 12.
    EXPECT_EQ(repeatFrames, (std::vector<int>{1, 6, 12}));
    // A tick at the start, then one every tenth of a second: the eleventh at one second.
    ASSERT_EQ(foreverFrames.size(), 11u);
    EXPECT_EQ(foreverFrames[1], 6);
    EXPECT_EQ(foreverFrames[10], 60);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create({MoveBy::create(1, {60, 0}), FadeOut::create(0.5f), TintTo::create(0.25f, {0, 0, 0})}));
    runFor(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->color(), Color3B(0, 0, 0));
    // The spawn counts as one action, and it goes on for the move after the fade and the tint have
    // finished.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    runFor(30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RunningActionsAreCountedUntilTheyEnd) {
    node->runAction(DelayTime::create(0.5f));
    Action* tagged = node->runAction(DelayTime::create(1));
    tagged->setTag(7);
    node->runAction(RepeatForever::create(DelayTime::create(0.2f)));
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    runFor(30);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodesTimeStandsStill) {
    node->runAction(MoveTo::create(1, {60, 0}));
    node->runAction(Sequence::create({DelayTime::create(0.5f), mark("half")}));
    runFor(15);
    node->pauseSchedulerAndActions();
    runFor(600);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    EXPECT_TRUE(marks.empty());
    node->resumeSchedulerAndActions();
    runFor(15);
    ASSERT_EQ(marks.size(), 1u);
    // The 600 paused frames pass on the test's counter but not for the node: 15 + 600 + 15 = 630.
    EXPECT_EQ(marks[0].second, 630);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

// The removal comes at 0.1 s, on frame 6, and must end the sequence before its last part. Nothing
// in the test owns the node, so it is freed then; the weak pointer can tell without keeping it
// alive.
TEST_F(ActionTest, NodeLeavingTheSceneStopsItsActionsAndLaterPartsNeverRun) {
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark("after removal")}));
    WeakPtr<Node> weak = node;
    runFor(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(marks.empty());
}

TEST_F(ActionTest, ACallBackMayStopItsOwnSequenceAndStartAnother) {
    node->runAction(Sequence::create({CallFuncN::create([this](Node* n) {
                                          n->stopAllActions();
                                          n->runAction(Sequence::create({DelayTime::create(0.5f), mark("new")}));
                                      }),
                                      mark("old")}));
    runFor(40);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].first, "new");
    // The call-back runs on frame 1, and the new delay counts from the next frame, so its 30
    // frames end on 31.
    EXPECT_EQ(marks[0].second, 31);
}

TEST_F(ActionTest, NodeOutsideTheSceneWaitsToRunItsActions) {
    Node* loose = Node::create();
    // Owns the node while it has no parent.
    RefPtr<Node> keep(loose);
    loose->runAction(MoveBy::create(0.5f, {10, 0}));
    runFor(60);
    EXPECT_EQ(loose->position().x, 0);
    scene->addChild(loose);
    runFor(30);
    EXPECT_NEAR(loose->position().x, 10, 1e-4);
}

// A node paused before it is on the stage (a level holding its battle behind
// a window opened while it was set up) stays paused once it enters, and a
// paused node taken off the stage and put back is still paused.
TEST_F(ActionTest, APauseAskedForOffTheStageLastsUntilResumed) {
    Node* loose = Node::create();
    RefPtr<Node> keep(loose);
    loose->runAction(MoveBy::create(0.5f, {10, 0}));
    loose->pauseSchedulerAndActions();
    scene->addChild(loose);
    runFor(60);
    EXPECT_EQ(loose->position().x, 0);
    loose->removeFromParent();  // which ends its actions
    scene->addChild(loose);
    // A fresh move is needed because the removal ended the first one; otherwise a standing node
    // would prove nothing about the pause.
    loose->runAction(MoveBy::create(0.5f, {10, 0}));
    runFor(60);
    EXPECT_EQ(loose->position().x, 0);
    loose->resumeSchedulerAndActions();
    runFor(30);
    EXPECT_NEAR(loose->position().x, 10, 1e-4);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameThenRestoresTheOriginal) {
    Texture2D* sheet = Texture2D::create(90, 30, nullptr, "sheet");
    Sprite* sprite = Sprite::createWithTexture(sheet, {0, 0, 30, 30});
    scene->addChild(sprite);
    Animation* animation = Animation::createFromRects(sheet, {{30, 0, 30, 30}, {60, 0, 30, 30}, {0, 0, 30, 30}}, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<float> shown;
    for (int i = 0; i < 10; ++i) {
        runFor(1);
        shown.push_back(sprite->textureRect().minX());
    }
    // 0.05 s is three frames at 60 fps.
    EXPECT_EQ(shown, (std::vector<float>{30, 30, 60, 60, 60, 0, 0, 0, 0, 0}));
    // The first animation ended on a picture equal to the original, so it could not show the
    // restoring. Here the original, at 60, is not among the looping frames. Two loops of two
    // frames last 12 frames in all: frame 10 is in the last picture, frame 13 is past the end.
    sprite->setDisplayFrame(SpriteFrame::create(sheet, {60, 0, 30, 30}));
    Animation* looping = Animation::createFromRects(sheet, {{0, 0, 30, 30}, {30, 0, 30, 30}}, 0.05f, 2);
    looping->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(looping));
    runFor(10);
    EXPECT_EQ(sprite->textureRect().minX(), 30);  // second loop, second frame
    runFor(3);
    EXPECT_EQ(sprite->textureRect().minX(), 60);  // put back
}
