/*
 * Sends touches, back keys and key presses through the fixture's driver or the input dispatcher,
 * and compares the lines that Pad layers append to one shared log, so an expected vector states
 * both who heard the input and in what order. The fixture stands a 480 by 320 pad behind a 100 by
 * 100 pad in a running scene. The tests then change z-order, listeners, modality, the overlay or
 * the gate before sending more input. Tests that check the log again after further input clear it
 * first, so the next vector starts from nothing.
 */
#include "EngineFixture.h"
#include "engine/Touch.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// A layer that claims touches inside its rectangle and logs what it hears.
class Pad : public Layer {
public:
    // The log is held by pointer and must outlive the pad. The pad comes back autoreleased, so a
    // test that keeps one outside the scene needs a RefPtr. Touches are switched on here; back key
    // and keyboard are left for the test to enable.
    static Pad* create(std::vector<std::string>* log, std::string name, Rect area) {
        auto* pad = makeAutoreleased<Pad>();
        pad->init();
        pad->m_log = log;
        pad->m_name = std::move(name);
        pad->m_area = area;
        pad->setTouchEnabled(true);
        return pad;
    }
    // True claims the finger, and its later moves and end then come here even outside m_area;
    // false lets the node behind be asked. For the area {0, 0, 100, 100}, a touch at 50,50 is
    // claimed and one at 200,200 is declined.
    bool onTouchBegan(Touch& touch) override {
        bool inside = m_area.containsPoint(touch.location);
        m_log->push_back(m_name + (inside ? " claims" : " declines"));
        return inside;
    }
    void onTouchMoved(Touch&) override { m_log->push_back(m_name + " moved"); }
    void onTouchEnded(Touch&) override { m_log->push_back(m_name + " ended"); }
    void onTouchCancelled(Touch&) override { m_log->push_back(m_name + " cancelled"); }
    // Returning true does not keep the key from other listeners: in the modal test both front and
    // inner log the same press.
    bool onKeyPressed(Key) override {
        m_log->push_back(m_name + " key");
        return true;
    }
    void onBackKey() override {
        // Logged before onBack runs, so the entry stands ahead of whatever the callback sets off.
        m_log->push_back(m_name + " back");
        if (onBack) {
            onBack();
        }
    }
    std::function<void()> onBack;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    Rect m_area;
};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        back = Pad::create(&log, "back", {0, 0, 480, 320});
        front = Pad::create(&log, "front", {0, 0, 100, 100});
        // Both pads get the same default z-order, so the one added later is in front. Swapping
        // these two calls would reverse who is asked first.
        scene->addChild(back);
        scene->addChild(front);
    }
    Scene* scene = nullptr;
    Pad* back = nullptr;
    Pad* front = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(InputTest, FrontMostClaimantKeepsTheTouchToItsEnd) {
    EXPECT_TRUE(driver->touchDown({50, 50}));
    // 300,300 lies outside front and inside back, yet front hears the move because it claimed the
    // finger at the start.
    driver->touchMove({300, 300});
    driver->touchUp({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"front claims", "front moved", "front ended"}));
}

TEST_F(InputTest, ADeclinedTouchGoesToTheNodeBehind) {
    driver->tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"front declines", "back claims", "back ended"}));
}

TEST_F(InputTest, ZOrderDecidesWhoIsInFront) {
    front->removeFromParent(false);
    // An order of -1 puts front behind back although it was added later. Back claims first, so
    // front is not even asked.
    scene->addChild(front, -1);
    driver->tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"back claims", "back ended"}));
}

TEST_F(InputTest, NodesOutOfTheSceneOrDisabledHearNothing) {
    // Front stays in the scene but is disabled, while back stays enabled but leaves: one tap
    // covers both reasons for silence.
    front->setTouchEnabled(false);
    back->removeFromParent();
    EXPECT_FALSE(driver->tap({50, 50}));
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AClaimantLeavingMidTouchLosesItQuietly) {
    driver->touchDown({50, 50});
    // Leaving drops the claim without a "cancelled", and the release is not passed on to back,
    // although 50,50 lies in its area too.
    front->removeFromParent();
    driver->touchUp({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front claims"}));
    EXPECT_EQ(Director::instance().input().activeTouchCount(), 0u);
}

TEST_F(InputTest, TwoFingersAreClaimedSeparately) {
    driver->touchDown({50, 50}, 1);
    driver->touchDown({200, 200}, 2);
    // Released in the opposite order, so each end must find its claimant by finger id and not by
    // which touch came last.
    driver->touchUp({200, 200}, 2);
    driver->touchUp({50, 50}, 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"front claims", "front declines", "back claims", "back ended", "front ended"}));
}

TEST_F(InputTest, BackKeyReachesListenersInRegistrationOrder) {
    front->setBackKeyEnabled(true);
    back->setBackKeyEnabled(true);
    Pad* late = Pad::create(&log, "late", {});
    // Registered third while still outside the scene; its place in the order dates from here, not
    // from addChild.
    late->setBackKeyEnabled(true);
    // The first listener hands over to a newcomer, which hears the next press.
    front->onBack = [&] {
        // Changes the listeners while a press is being handed round. That press still reaches back
        // but not late, although late is in the scene by then.
        front->setBackKeyEnabled(false);
        scene->addChild(late);
    };
    EXPECT_TRUE(driver->backKey());
    EXPECT_EQ(log, (std::vector<std::string>{"front back", "back back"}));
    log.clear();
    driver->backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"back back", "late back"}));
}

TEST_F(InputTest, BackKeyListenerThatIsNotRunningHearsNothing) {
    Pad* detached = Pad::create(&log, "detached", {});
    // No parent holds this pad, so the reference keeps it alive while the back key is sent.
    RefPtr<Pad> keep(detached);
    detached->setBackKeyEnabled(true);
    EXPECT_FALSE(driver->backKey());
    EXPECT_TRUE(log.empty());
}

// What must outlive a scene (a question waiting for its answer) stands in the
// director's overlay: in front of every scene, running across a change of scene.
TEST_F(InputTest, TheOverlayIsInFrontOfEveryScene) {
    Pad* overlay = Pad::create(&log, "overlay", {0, 0, 100, 100});
    Director::instance().setOverlay(overlay);
    EXPECT_TRUE(overlay->isRunning());
    driver->tap({50, 50});
    driver->tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay claims", "overlay ended", "overlay declines", "front declines",
                                             "back claims", "back ended"}));
    log.clear();
    Scene* next = Scene::create();
    next->addChild(Pad::create(&log, "next", {0, 0, 480, 320}));
    Director::instance().replaceScene(next);
    // The new scene is given a frame to take over before the next tap.
    frames(1);
    EXPECT_TRUE(overlay->isRunning()) << "a change of scene leaves the overlay standing";
    driver->tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay claims", "overlay ended"}));
    // The director lets go of the overlay in end(), and the pad is still asked about afterwards.
    RefPtr<Pad> keep(overlay);
    Director::instance().end();
    EXPECT_FALSE(overlay->isRunning()) << "it goes when the director ends";
    EXPECT_EQ(Director::instance().overlay(), nullptr);
}

// While a node is modal only it and what it holds hear touches, the back key
// and the keys; a finger already down elsewhere is called off.
TEST_F(InputTest, AModalNodeAloneHearsInput) {
    Pad* inner = Pad::create(&log, "inner", {0, 0, 50, 50});
    front->addChild(inner);
    // This loop fixes the registration order front, back, inner, which the back key follows.
    // Touches go the other way about: inner, as a child of front, is asked before its parent.
    for (Pad* pad : {front, back, inner}) {
        pad->setBackKeyEnabled(true);
        pad->setKeyboardEnabled(true);
    }
    EXPECT_TRUE(driver->touchDown({200, 200}));
    // Back holds the finger at 200,200 and is cancelled at once, so the release on the next line
    // logs nothing.
    Director::instance().input().setModal(front);
    driver->touchUp({200, 200});
    driver->tap({200, 200});
    driver->tap({20, 20});
    driver->backKey();
    Director::instance().input().keyPressed(Key::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"inner declines", "front declines", "back claims", "back cancelled",
                                             "inner declines", "front declines", "inner claims", "inner ended",
                                             "front back", "inner back", "front key", "inner key"}));
    log.clear();
    Director::instance().input().setModal(nullptr);
    driver->tap({200, 200});
    driver->backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"inner declines", "front declines", "back claims", "back ended",
                                             "front back", "back back", "inner back"}));
}

TEST_F(InputTest, AGateHoldsBackKeysAndShortcutPressesButNotTouches) {
    front->setBackKeyEnabled(true);
    std::vector<InputDispatcher::Event> seen;
    bool open = false;
    InputDispatcher& input = Director::instance().input();
    // True lets the event through. The lambda captures by reference, so setting `open` later
    // changes its answer without setting the gate again.
    input.setGate([&](InputDispatcher::Event event, std::optional<Key>) {
        seen.push_back(event);
        return open;
    });
    EXPECT_FALSE(input.backKey());
    EXPECT_FALSE(input.keyPressed(Key::Space));
    // A press that was held back must not be remembered as a key that is down.
    EXPECT_FALSE(input.isKeyDown(Key::Space));
    EXPECT_FALSE(input.tapOn(front));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(seen,
              (std::vector<InputDispatcher::Event>{InputDispatcher::Event::BackKey, InputDispatcher::Event::KeyDown,
                                                   InputDispatcher::Event::Began}));
    driver->tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front claims", "front ended"})) << "touches are not gated";

    log.clear();
    open = true;
    EXPECT_TRUE(input.backKey());
    EXPECT_EQ(log, std::vector<std::string>{"front back"});
    // An empty function takes the gate away before the locals it refers to go out of scope.
    input.setGate({});
    log.clear();
    EXPECT_TRUE(input.backKey());
}
