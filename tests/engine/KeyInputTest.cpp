/*
 * Drives the engine's input dispatcher directly and checks who hears keys, when the pointer
 * position is known and when a simulated tap presses a button. Listener nodes append what they
 * hear to one log owned by the fixture, so comparing that log checks both the receivers and their
 * order. Scripted input is checked with a callback in place of the host, and the tap test uses
 * counters instead of the log. Nodes are made autoreleased, so a test adds them to the running
 * scene or holds them in a RefPtr.
 */
#include "EngineFixture.h"
#include "engine/InputScript.h"
#include "engine/Keys.h"
#include "engine/Menu.h"
#include "engine/Touch.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// A node that logs the keys it hears and handles the ones it is told to.
class KeyListener : public Node {
public:
    static KeyListener* create(std::vector<std::string>* log, std::string name, std::vector<Key> handles = {}) {
        auto* node = makeAutoreleased<KeyListener>();
        node->init();
        // The log is borrowed, not owned. Several listeners share the same vector, which is what
        // makes their relative order visible.
        node->m_log = log;
        node->m_name = std::move(name);
        node->m_handles = std::move(handles);
        node->setKeyboardEnabled(true);
        return node;
    }
    bool onKeyPressed(Key key) override {
        m_log->push_back(m_name + " " + keyName(key));
        // The hook runs after the key is logged and before the answer is given, so a test can
        // change the scene in the middle of a dispatch.
        if (onPress) {
            onPress();
        }
        // With the default empty list this is false for every key, so such a listener hears
        // presses but never claims one.
        return std::find(m_handles.begin(), m_handles.end(), key) != m_handles.end();
    }
    void onKeyReleased(Key key) override { m_log->push_back(m_name + " released " + keyName(key)); }
    std::function<void()> onPress;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    std::vector<Key> m_handles;
};

class KeyInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    InputDispatcher& input() { return Director::instance().input(); }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST(KeyNamesTest, EveryKeyReadsBackFromItsNameAndOthersAreUnknown) {
    // The loop steps through the enum's integer values, so it covers just the keys lying between
    // Space and F12. A key added outside that range needs its own check.
    for (int i = static_cast<int>(Key::Space); i <= static_cast<int>(Key::F12); ++i) {
        const Key key = static_cast<Key>(i);
        SCOPED_TRACE(keyName(key));
        EXPECT_EQ(keyFromName(keyName(key)), key);
    }
    // Several names may lead to one key: "enter" and "keypad enter" both give Return. The name
    // keyName() returns is therefore only one of those accepted.
    EXPECT_EQ(keyFromName("enter"), Key::Return);
    EXPECT_EQ(keyFromName("keypad enter"), Key::Return);
    EXPECT_EQ(keyFromName("keypad 3"), Key::Num3);
    // Near misses must fail too: numbers just outside f1 to f12, a leading zero as in "f01", and a
    // capital letter.
    for (const char* unknown : {"", "escape", "backspace", "f0", "f13", "f01", "spc", "A", "left shift", "ff"}) {
        EXPECT_FALSE(keyFromName(unknown).has_value()) << unknown;
    }
    EXPECT_EQ(digitOfKey(Key::Num1), 1);
    EXPECT_EQ(digitOfKey(Key::Num6), 6);
    EXPECT_EQ(digitOfKey(Key::Num0), 0);
    // A key that is no digit also gives 0, so the result alone does not tell it from Num0.
    EXPECT_EQ(digitOfKey(Key::F1), 0);
}

TEST_F(KeyInputTest, PressesAndReleasesReachRunningListenersInRegistrationOrder) {
    KeyListener* first = KeyListener::create(&log, "first");
    // Only the second listener handles Space. The press has to pass the first one, which declines
    // it, before keyPressed() can return true.
    KeyListener* second = KeyListener::create(&log, "second", {Key::Space});
    scene->addChild(first);
    scene->addChild(second);
    EXPECT_TRUE(input().keyPressed(Key::Space));
    EXPECT_TRUE(input().isKeyDown(Key::Space));
    input().keyReleased(Key::Space);
    EXPECT_FALSE(input().isKeyDown(Key::Space));
    EXPECT_EQ(log, (std::vector<std::string>{"first space", "second space", "first released space",
                                             "second released space"}));
    log.clear();
    // Nobody handles P: the press is reported as unheard.
    EXPECT_FALSE(input().keyPressed(Key::P));
}

TEST_F(KeyInputTest, ListenersOutOfTheSceneOrSwitchedOffHearNothing) {
    KeyListener* detached = KeyListener::create(&log, "detached", {Key::M});
    // Without a parent, the node would have no owner left once the autorelease pool drains; this
    // reference keeps it alive until it is added below.
    RefPtr<KeyListener> keep(detached);
    KeyListener* off = KeyListener::create(&log, "off", {Key::M});
    scene->addChild(off);
    off->setKeyboardEnabled(false);
    EXPECT_FALSE(input().keyPressed(Key::M));
    EXPECT_TRUE(log.empty());
    // Back in the scene, switched on again: both hear.
    scene->addChild(detached);
    off->setKeyboardEnabled(true);
    // Neither listener handles N, so the first to hear it does not claim it before the other.
    // "off" joined the scene earlier but was switched on last, and it hears last.
    input().keyPressed(Key::N);
    EXPECT_EQ(log, (std::vector<std::string>{"detached n", "off n"}));
}

TEST_F(KeyInputTest, AListenerRemovedByAnEarlierOneHearsNothingAndIsNotTouchedAfterItDies) {
    KeyListener* first = KeyListener::create(&log, "first");
    KeyListener* second = KeyListener::create(&log, "second");
    scene->addChild(first);
    scene->addChild(second);
    // The removal happens while the same key press is still being handed out, so the dispatcher
    // must skip a listener that was registered when the press began.
    first->onPress = [&] {
        scene->removeChild(second, true);
        first->onPress = nullptr;
    };
    input().keyPressed(Key::H);
    // Draining the pool drops the references it still holds, so the second press comes after the
    // removed node is really gone.
    AutoreleasePool::current().drain();
    input().keyPressed(Key::H);
    EXPECT_EQ(log, (std::vector<std::string>{"first h", "first h"}));
}

TEST_F(KeyInputTest, LosingTheKeyboardReleasesEveryHeldKey) {
    scene->addChild(KeyListener::create(&log, "hud"));
    input().keyPressed(Key::Space);
    input().keyPressed(Key::F);
    // Drops the two press lines, so the log compared below holds only what releaseAllKeys()
    // caused.
    log.clear();
    input().releaseAllKeys();
    EXPECT_FALSE(input().isKeyDown(Key::Space));
    EXPECT_FALSE(input().isKeyDown(Key::F));
    EXPECT_EQ(log, (std::vector<std::string>{"hud released space", "hud released f"}));
}

TEST_F(KeyInputTest, ThePointerIsKnownOnlyWhileItIsInTheWindow) {
    EXPECT_FALSE(input().pointerLocation().has_value());
    input().pointerMoved({12, 34});
    // An ASSERT, because the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(input().pointerLocation().has_value());
    EXPECT_EQ(*input().pointerLocation(), Vec2(12, 34));
    input().pointerLeft();
    EXPECT_FALSE(input().pointerLocation().has_value());
}

TEST_F(KeyInputTest, ScriptedKeysAndHoveringGoThroughTheHostsKeyHandler) {
    std::vector<ScriptedInput> script;
    std::string error;
    ASSERT_TRUE(
        parseInputScript("1 key space\n2 keydown space\n3 keyup space\n4 hover 100 200\n5 leave\n6 key "
                         "escape\n",
                         script, error))
        << error;
    // "key" becomes a down and an up, while "keydown" and "keyup" give one call each: three script
    // lines make four entries here. Hovering adds none, as it goes to the dispatcher. The script's
    // last line names a key that keyFromName() does not know, and the parser still accepts it.
    std::vector<std::string> host;
    auto onKey = [&](const std::string& name, bool down) { host.push_back((down ? "down " : "up ") + name); };
    for (std::size_t i = 0; i < 4; ++i) {
        applyScriptedInput(script[i], onKey);
    }
    EXPECT_EQ(host, (std::vector<std::string>{"down space", "up space", "down space", "up space"}));
    ASSERT_TRUE(input().pointerLocation().has_value());
    EXPECT_EQ(*input().pointerLocation(), Vec2(100, 200));
    applyScriptedInput(script[4], onKey);
    EXPECT_FALSE(input().pointerLocation().has_value());
}

namespace {
// A layer in front of everything that claims every touch while it is up.
class Cover : public Layer {
public:
    static Cover* create() {
        auto* cover = makeAutoreleased<Cover>();
        cover->init();
        cover->setTouchEnabled(true);
        return cover;
    }
    bool onTouchBegan(Touch&) override { return true; }
    void onTouchEnded(Touch&) override { ++ended; }
    void onTouchCancelled(Touch&) override { ++cancelled; }
    // Two counters, to tell a touch that was completed from one that was called off.
    int ended = 0;
    int cancelled = 0;
};
}  // namespace

TEST_F(KeyInputTest, AShortcutTapPressesAButtonOnlyWhenAFingerCould) {
    int presses = 0;
    Menu* menu = Menu::create();
    menu->setTouchEnabled(true);
    MenuItem* item = MenuItemSprite::create(Node::create(), nullptr, nullptr, [&](MenuItem*) { ++presses; });
    // The item's picture is an empty node, so the size is set by hand to give the tap an area to
    // hit.
    item->setContentSize({40, 40});
    item->setPosition(100, 100);
    menu->addItem(item);
    scene->addChild(menu);

    EXPECT_TRUE(input().tapOn(item));
    EXPECT_EQ(presses, 1);
    // Each obstacle is undone before the next is set up, so every refused tap has a single cause.
    item->setVisible(false);
    EXPECT_FALSE(input().tapOn(item));
    item->setVisible(true);
    menu->setEnabled(false);
    EXPECT_FALSE(input().tapOn(item));
    menu->setEnabled(true);
    item->setEnabled(false);
    EXPECT_FALSE(input().tapOn(item));
    item->setEnabled(true);
    EXPECT_EQ(presses, 1);

    // Under a window that takes every touch, the tap is called off: neither
    // the button nor the window acts on it.
    Cover* cover = Cover::create();
    scene->addChild(cover, 10);
    EXPECT_FALSE(input().tapOn(item));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(cover->ended, 0);
    // The cover did claim the tap when it began. It then gets a cancel in place of an end, and no
    // touch stays active.
    EXPECT_EQ(cover->cancelled, 1);
    EXPECT_EQ(input().activeTouchCount(), 0u);
}
