/*
 * Drives a push button and a menu with simulated touches and checks who claims a touch and which
 * callbacks run. The fixture hangs the button under a holder node, adds a menu in front of it when
 * a test asks for one, and puts a claim-all layer behind both. A touch that the controls decline
 * therefore shows up in that layer's count, while button events and the names of fired items
 * collect in two lists compared with the expected order.
 */
#include "EngineFixture.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Claims every touch that reaches it.
class Catcher : public Layer {
public:
    static Catcher* create() {
        auto* c = makeAutoreleased<Catcher>();
        c->init();
        c->setTouchEnabled(true);
        return c;
    }
    bool onTouchBegan(Touch&) override {
        ++caught;
        return true;
    }
    int caught = 0;
};

class ControlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        picture = Texture2D::create(30, 30, nullptr, "box");
        holder = Node::create();
        scene->addChild(holder);
        button = ControlButton::create(Scale9Sprite::createWithTexture(picture));
        // The picture is 30 x 30, so this size decides what counts as inside: a release at (240,
        // 110) hits the button although it lies well beyond the picture's own width.
        button->setPreferredSize({100, 40});
        button->setPosition(200, 100);  // spans 150..250 x 80..120
        // No move event is subscribed, so the touchMove steps in the tests leave no entry in the
        // list.
        button->addTargetWithActionForControlEvents(
            [this](Node*, ControlEvent event) { events.push_back(event); },
            kControlEventTouchDown | kControlEventTouchUpInside | kControlEventTouchUpOutside);
        holder->addChild(button);
        // A layer behind everything that claims whatever reaches it.
        catcher = Catcher::create();
        // Siblings of equal order are stacked with the later one in front, so without -1 this
        // layer would take the touches meant for the button.
        scene->addChild(catcher, -1);
    }

    // The first call creates the menu and later calls add to it. The name is captured by value
    // because the callback runs after the caller's string is gone.
    MenuItem* addMenuItem(Vec2 at, const std::string& name) {
        MenuItem* item = MenuItemSprite::create(Sprite::createWithTexture(picture), nullptr, nullptr,
                                                [this, name](MenuItem*) { fired.push_back(name); });
        item->setPosition(at);
        if (!menu) {
            menu = Menu::create();
            scene->addChild(menu, 5);
        }
        menu->addItem(item);
        return item;
    }

    Scene* scene = nullptr;
    Texture2D* picture = nullptr;
    Node* holder = nullptr;
    ControlButton* button = nullptr;
    Catcher* catcher = nullptr;
    // Stays null until addMenuItem is first called, so a test must add an item before using it.
    Menu* menu = nullptr;
    std::vector<ControlEvent> events;
    std::vector<std::string> fired;
};
}  // namespace

// Where the touch starts decides whether the button takes part at all. In the last case it starts
// at x = 300, past the right edge at 250, so sliding onto the button and releasing there yields no
// event.
TEST_F(ControlTest, AButtonFiresOnReleaseInsideOnly) {
    struct Case {
        const char* name;
        Vec2 down, up;
        std::vector<ControlEvent> expected;
    } cases[] = {
        {"press and release inside", {200, 100}, {240, 110}, {kControlEventTouchDown, kControlEventTouchUpInside}},
        {"slide off before release", {200, 100}, {300, 100}, {kControlEventTouchDown, kControlEventTouchUpOutside}},
        {"begin outside", {300, 100}, {200, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one button and one list, so leftovers of the previous case must go
        // first.
        events.clear();
        driver->touchDown(c.down);
        driver->touchMove(c.up);
        driver->touchUp(c.up);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ControlTest, AClaimedTouchDoesNotReachNodesBelow) {
    EXPECT_TRUE(driver->touchDown({200, 100}));
    EXPECT_TRUE(button->isHighlighted());
    driver->touchUp({200, 100});
    EXPECT_EQ(catcher->caught, 0);
    // Outside the button the catcher behind it takes the touch.
    driver->tap({10, 10});
    EXPECT_EQ(catcher->caught, 1);
    // The press and the release inside make two events; the tap at (10, 10) adds none.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ControlTest, DisabledOrHiddenButtonsClaimNothing) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"disabled", [this] { button->setEnabled(false); }},
        {"invisible", [this] { button->setVisible(false); }},
        {"invisible parent", [this] { holder->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever the previous case switched off, so that just one cause at a time keeps
        // the button silent.
        button->setEnabled(true);
        button->setVisible(true);
        holder->setVisible(true);
        c.spoil();
        events.clear();
        driver->tap({200, 100});
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(ControlTest, MenuItemsFireOnReleaseOverThemUnlessDisabled) {
    MenuItem* play = addMenuItem({100, 250}, "play");
    MenuItem* quit = addMenuItem({300, 250}, "quit");
    driver->tap({100, 250});
    driver->touchDown({300, 250});
    driver->touchMove({100, 250});  // slid onto the other item: it is the one released on
    driver->touchUp({100, 250});
    quit->setEnabled(false);
    driver->tap({300, 250});
    // The first "play" is the plain tap, the second the touch that began on quit and ended on
    // play. The tap on the disabled quit adds nothing.
    EXPECT_EQ(fired, (std::vector<std::string>{"play", "play"}));
    EXPECT_FALSE(play->isSelected());
}

TEST_F(ControlTest, AMenuClaimsOnlyTouchesThatStartOnAnEnabledVisibleItem) {
    MenuItem* item = addMenuItem({100, 250}, "item");
    // A tap reports true whoever claims it, the catcher included. It is the count of one further
    // down that shows this first tap stopped at the menu.
    EXPECT_TRUE(driver->tap({100, 250}));
    item->setEnabled(false);
    driver->tap({100, 250});
    // The menu declined, so the layer behind got it.
    EXPECT_EQ(catcher->caught, 1);
    item->setEnabled(true);
    menu->setEnabled(false);
    // The item is enabled again here, so the menu's own switch alone has to keep it from firing a
    // second time.
    driver->tap({100, 250});
    EXPECT_EQ(fired, (std::vector<std::string>{"item"}));
}
