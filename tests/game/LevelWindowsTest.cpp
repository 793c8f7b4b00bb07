// The level's windows, opened through the HUD on a running level: the turret
// shop, the slot question, the turret sheet and the move window, driven by
// taps where a player would tap.
#include "HostedLevelFixture.h"
#include "core/BWAppSettings.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWShopWindow.h"
#include "gui/BWSlotBuyConfirmWindow.h"
#include "gui/BWSuperWeaponShopWindow.h"
#include "gui/BWTurretInfoWindow.h"
#include "gui/BWTurretMoveWindow.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretsDB.h"
#include "widgets/BWIconButtonWithPrice.h"
#include "widgets/BWPrice.h"
#include "widgets/BWTurretParameterScale.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

class LevelWindowsTest : public HostedLevelTest {
protected:
    /// Closes the open window the way the player chose: the back key, or the button.
    void closeBy(bool backKey, const engine::Node* button) {
        // Both ways end in the same state, which lets one test body run for each of them.
        if (backKey) {
            driver->backKey();
            frames(1);
        } else {
            tapOn(button);
        }
    }
    void tapSlot(int tag) {
        BWTurretSlot* slot = gui()->getSlot(tag);
        // A slot has two markers, one for its closed look and one for its open look. Every state
        // other than Closed uses the open one, including the state in which a slot is offered as
        // the target of a move.
        tapOn(slot->state() == BWTurretSlot::Closed ? slot->area()->closedMarker() : slot->area()->openMarker());
    }
    /// Taps a turret's platform; the level finds the turret under the finger.
    void tapTurret(const BWTurret* turret) {
        // The turret's position is its foot, so the tap goes 10 points higher to land on the
        // platform.
        driver->tap(turret->position() + Vec2(0, 10));
        frames(1);
    }
    // Null when the slot is empty. Read from the slot on each call, so it follows sales and moves.
    BWTurret* turretOn(int slot) const { return gui()->getSlot(slot)->turret(); }
    /// A level with turrets standing ready on their slots.
    BWLevel* startWithTurretsReady(int pack, int index) {
        BWLevel* started = startLevel(pack, index);
        // A second and a half, enough for the turrets a level begins with to rise. Before that
        // they are not in the Ready state the tests rely on.
        frames(90);
        return started;
    }
    static int gold() { return BWPlayerInfo::instance()->moneyTotal(); }
};

// ---- the standard frame -----------------------------------------------------------------------

TEST_F(LevelWindowsTest, TheFrameHasItsHeaderOverThePanelAndTheCloseButtonAtTheHeadersEnd) {
    startLevel(0, 1);
    // Created but not opened through the HUD, so it is measured in its own unscaled coordinates
    // with the origin at the panel's centre.
    BWTurretMoveWindow* window = BWTurretMoveWindow::create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contentSize(), (engine::Size{500, 100}));
    engine::Scale9Sprite* header = window->header();
    engine::Scale9Sprite* panel = window->panel();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(panel, nullptr);
    // The panel is centred on the window's origin; the header sits right on top of it.
    EXPECT_EQ(panel->boundingBox().origin, Vec2(-250, -50));
    EXPECT_EQ(panel->boundingBox().size, (engine::Size{500, 100}));
    EXPECT_EQ(header->boundingBox().origin, Vec2(-250, 50));
    EXPECT_EQ(header->boundingBox().size, (engine::Size{500, 70}));
    // The header runs from 50 to 120, so its middle is at 85. The title and the close button share
    // that line.
    EXPECT_EQ(window->titlePosition(), Vec2(0, 85));
    // The close button lies inside the header, at its right end.
    engine::ControlButton* close = window->closeButton();
    ASSERT_NE(close, nullptr);
    const engine::Rect box = close->boundingBox();
    // The header ends at 250 and the button's centre stands 0.9 * 55 = 49.5 in from there, at
    // 200.5.
    EXPECT_FLOAT_EQ(close->position().x, 250 - 0.9f * 55);
    EXPECT_FLOAT_EQ(close->position().y, 85);
    EXPECT_LE(box.origin.x + box.size.width, 250);
    EXPECT_GE(box.origin.y, 50);
    EXPECT_LE(box.origin.y + box.size.height, 120);
    // It has no frame of its own.
    EXPECT_EQ(close->backgroundForState(engine::ControlState::Normal)->opacity(), 0);
}

// On a screen of the game's shape a window takes its share of the width; on a
// wider one that would push its header and close button off the top, so it
// fits the height instead, every part within the screen.
TEST_F(LevelWindowsTest, EveryWindowFitsTheScreenWhateverItsShape) {
    const struct {
        engine::Size screen;
        bool byWidth;
    } screens[] = {{{1280, 720}, true}, {{1920, 1080}, true}, {{2560, 1080}, false}, {{3440, 1440}, false}};
    // The first two screens have the shape 16:9 and the window keeps its share of the width. The
    // other two are wider, about 2.4 to 1, so the height sets the limit.
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.screen.width)) + "x" + std::to_string(int(screen.screen.height)));
        // The director is replaced before the level starts, because windows and field are both
        // sized from the screen found at that moment.
        engine::Director::destroyInstance();
        driver = std::make_unique<engine::HeadlessDriver>(screen.screen);
        startWithTurretsReady(1, 1);
        const engine::Size visible = BWAppSettings::visibleSize();
        // Held as functions because each window has to be made on the level of the current screen.
        // The turret sheet is opened by a tap, since it needs a selected turret; the others go
        // straight to the HUD.
        const std::vector<std::function<void()>> openers = {
            [this] { tapTurret(turretOn(2)); }, [this] { gui()->openWindow(BWShopWindow::create()); },
            [this] { gui()->openWindow(BWLevelPauseWindow::create()); },
            [this] { gui()->openWindow(BWSuperWeaponShopWindow::create()); }};
        for (const auto& open : openers) {
            open();
            BWWindow* window = gui()->currentWindow();
            ASSERT_NE(window, nullptr);
            SCOPED_TRACE(window->tag());
            const float scale = window->scaleY();
            // The window's origin in screen space. The heights above and below are unscaled
            // distances from that origin, so they are multiplied by the scale before they are
            // compared with the screen's edges.
            const float centreY = window->convertToWorldSpace({0, 0}).y;
            EXPECT_LE(centreY + window->heightAbove() * scale, visible.height);
            EXPECT_GE(centreY - window->heightBelow() * scale, 0);
            const float widthShare = window->contentSize().width * scale / visible.width;
            if (screen.byWidth) {
                EXPECT_NEAR(widthShare, window->widthFraction(), 1e-4);
            } else {
                // Fitting the height can only make the window smaller, so its share of the width
                // may fall below the usual one but not exceed it.
                EXPECT_LE(widthShare, window->widthFraction() + 1e-4);
            }
            // Closed before the next opener runs, so that currentWindow() returns the window just
            // opened and the turret can be tapped again.
            gui()->closeWindow(window, true);
        }
    }
}

// ---- the turret shop --------------------------------------------------------------------------

TEST_F(LevelWindowsTest, TappingAnOpenSlotOpensTheShopWithTheSixKindsInOrder) {
    startLevel(0, 1);  // lasers and plasmas offered
    tapSlot(1);
    BWShopWindow* shop = openWindowAs<BWShopWindow>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotShop);
    EXPECT_EQ(gui()->pressedSlot(), gui()->getSlot(1));
    // The shop is 1100 wide and takes 0.8 of the screen: 1024 / 1100 is a scale of about 0.93.
    EXPECT_FLOAT_EQ(shop->scale(), 1280 * 0.8f / 1100);

    const auto& buttons = shop->row()->children();
    ASSERT_EQ(buttons.size(), 6u);
    const BWTurret::TurretTypes order[] = {BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo,
                                           BWTurret::Beam,  BWTurret::Flak,   BWTurret::Shock};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<engine::ControlButton*>(buttons[i].get());
        ASSERT_NE(button, nullptr);
        // The record is found for locked kinds as well, so order and price can be checked for all
        // six buttons.
        const BWTurretTypeInfo* record = BWShopWindow::recordOf(button);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_type, order[i]);
        EXPECT_EQ(record->m_price, BWTurretsDB::instance()->getTurretInfo(order[i], 1).m_price);
        const bool offered = i < 2;
        // A kind not offered is a disabled lock without a price.
        EXPECT_EQ(button->isEnabled(), offered);
        // The type of the button tells the two cases apart: an offered kind is a button with a
        // price tag, while a locked one is another kind of button, for which the cast gives null.
        EXPECT_EQ(dynamic_cast<BWIconButtonWithPrice*>(button) != nullptr, offered);
    }
    // The slots and the HUD take no touches while the shop is up.
    tapSlot(2);
    // The slot pressed first must stay remembered, because that is where the chosen turret will be
    // placed.
    EXPECT_EQ(gui()->pressedSlot(), gui()->getSlot(1));
    EXPECT_EQ(gui()->currentWindow(), shop);
}

TEST_F(LevelWindowsTest, AKindThePlayerCannotPayForIsDisabledAndShownPressedWithAReddishPrice) {
    startLevel(0, 1);
    // One gold short of the plasma and enough for the laser, so one row shows both looks. The
    // money is set before the shop opens, because the buttons take their state from it.
    BWPlayerInfo::instance()->setMoney(54);  // a laser costs 40, a plasma 55
    tapSlot(0);
    BWShopWindow* shop = openWindowAs<BWShopWindow>();
    ASSERT_NE(shop, nullptr);
    auto* laser = dynamic_cast<BWIconButtonWithPrice*>(shop->row()->children()[0].get());
    auto* plasma = dynamic_cast<BWIconButtonWithPrice*>(shop->row()->children()[1].get());
    ASSERT_NE(laser, nullptr);
    ASSERT_NE(plasma, nullptr);
    EXPECT_TRUE(laser->isEnabled());
    EXPECT_EQ(laser->priceTag()->label()->color(), BWPrice::kAffordableColor);
    EXPECT_FALSE(plasma->isEnabled());
    EXPECT_TRUE(plasma->isHighlighted());
    EXPECT_EQ(plasma->priceTag()->label()->color(), BWPrice::kUnaffordableColor);
    // A tap on it buys nothing.
    tapOn(plasma);
    EXPECT_EQ(gui()->currentWindow(), shop);
    EXPECT_EQ(gold(), 54);
}

TEST_F(LevelWindowsTest, TheShopsRowStaysCentredOnThePanelWhateverTheButtonWidths) {
    startLevel(0, 1);
    BWShopWindow* shop = BWShopWindow::create();
    const auto gaps = [shop] {
        const auto& buttons = shop->row()->children();
        // The buttons' boxes are in the row's space, so the row's own position is added to bring
        // them into the window's space, where the panel is measured.
        const float left = shop->row()->position().x + buttons.front()->boundingBox().origin.x;
        const engine::Rect last = buttons.back()->boundingBox();
        const float right = shop->row()->position().x + last.origin.x + last.size.width;
        const engine::Rect panel = shop->panel()->boundingBox();
        return std::pair(left - panel.origin.x, panel.origin.x + panel.size.width - right);
    };
    auto [left, right] = gaps();
    EXPECT_NEAR(left, right, 0.01f);
    EXPECT_GT(left, 0);
    // Wider and narrower buttons: the row is centred again.
    shop->row()->children()[1]->setScale(1.4f, 1);
    shop->row()->children()[4]->setScale(0.5f, 1);
    // Changing a button's scale does not move its neighbours. The row has to be laid out again
    // before the gaps are measured.
    shop->layOutRow();
    // The names from the structured binding can be assigned through std::tie, so the same pair is
    // used for the second measurement.
    std::tie(left, right) = gaps();
    EXPECT_NEAR(left, right, 0.01f);
    // Buttons stand side by side, 20 apart, all on the panel's middle line.
    const auto& buttons = shop->row()->children();
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        const engine::Rect before = buttons[i - 1]->boundingBox();
        // The gap is measured between the edges of the scaled boxes, not between centres, so it
        // has to stay 20 for the widened button and the narrowed one alike.
        EXPECT_NEAR(buttons[i]->boundingBox().origin.x - (before.origin.x + before.size.width), 20, 0.01f);
        EXPECT_FLOAT_EQ(buttons[i]->position().y, 0);
    }
    EXPECT_FLOAT_EQ(shop->row()->position().y, 0);
}

TEST_F(LevelWindowsTest, ChoosingAKindPlacesItOnTheTappedSlotForItsPrice) {
    BWLevel* started = startLevel(0, 1);
    tapSlot(3);
    BWShopWindow* shop = openWindowAs<BWShopWindow>();
    ASSERT_NE(shop, nullptr);
    // The first button in the row is the laser, which costs 40 of the 60 gold.
    tapOn(shop->row()->children()[0].get());
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotIdle);
    EXPECT_FALSE(started->isPaused());
    ASSERT_NE(turretOn(3), nullptr);
    EXPECT_EQ(turretOn(3)->type(), BWTurret::Laser);
    EXPECT_EQ(turretOn(3)->level(), 1);
    EXPECT_EQ(gold(), 60 - 40);
    // The purchase uses up one placement. The free number counts turrets that may still be placed,
    // not the empty slots on the field.
    EXPECT_EQ(started->freeSlots(), 1);
    EXPECT_EQ(gui()->goldText(), "20");
}

TEST_F(LevelWindowsTest, TheShopClosesOnItsCloseButtonOrTheBackKeyWithNothingBought) {
    BWLevel* started = startLevel(0, 1);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        tapSlot(0);
        BWShopWindow* shop = openWindowAs<BWShopWindow>();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->closeButton(), nullptr);
        // The second pass opens the shop on the same slot again, so it also shows that the first
        // way of closing left the slot usable.
        closeBy(byBackKey, shop->closeButton());
        EXPECT_EQ(gui()->currentWindow(), nullptr);
        EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotIdle);
        EXPECT_EQ(started->turrets()->count(), 0u);
        EXPECT_EQ(gold(), 60);
    }
}

// ---- opening a closed slot ---------------------------------------------------------------------

TEST_F(LevelWindowsTest, AClosedSlotAsksFirstAndYesPaysAndOpensTheShopForThatSlot) {
    BWLevel* started = startWithTurretsReady(1, 1);  // three turrets, no free slot, 120 gold
    ASSERT_EQ(started->freeSlots(), 0);
    ASSERT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::Closed);
    tapSlot(0);
    BWSlotBuyConfirmWindow* question = openWindowAs<BWSlotBuyConfirmWindow>();
    ASSERT_NE(question, nullptr);
    // The question is 500 wide and takes 0.4 of the screen: 512 / 500 gives a scale of 1.024.
    EXPECT_FLOAT_EQ(question->scale(), 1280 * 0.4f / 500);
    // The price it shows is white: the question only comes when the player can pay.
    auto* price = dynamic_cast<BWPrice*>(question->headerLine()->children().back().get());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->label()->getString(), "75");
    // The price is the last item of the header line, which is how the test finds it among the
    // line's children.
    EXPECT_EQ(price->label()->color(), BWPrice::kAffordableColor);
    // The line is centred on the header.
    EXPECT_NEAR(question->headerLine()->position().x + question->headerLine()->contentSize().width / 2, 0, 0.01f);

    tapOn(question->yesButton());
    EXPECT_EQ(gold(), 120 - 75);
    // What was paid for is one placement, not one particular slot. While it is unused, the empty
    // slots 0 and 1 both show as open.
    EXPECT_EQ(started->freeSlots(), 1);
    EXPECT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::Open);
    EXPECT_EQ(gui()->getSlot(1)->state(), BWTurretSlot::Open);
    BWShopWindow* shop = openWindowAs<BWShopWindow>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotShop);
    // The shop opened for the slot that was tapped, so the choice lands on slot 0 with no further
    // tap.
    tapOn(shop->row()->children()[0].get());
    ASSERT_NE(turretOn(0), nullptr);
    EXPECT_EQ(turretOn(0)->type(), BWTurret::Laser);
    EXPECT_EQ(gold(), 120 - 75 - 40);
    // The laser took the single free placement, so the other empty slot goes back to its closed
    // look.
    EXPECT_EQ(gui()->getSlot(1)->state(), BWTurretSlot::Closed);
}

TEST_F(LevelWindowsTest, GoldEqualToTheSlotPriceOpensTheSlotAndOneLessDoesNot) {
    struct Case {
        int gold;
        bool asks;
    } cases[] = {{75, true}, {74, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // A new level for each case, because a paid slot would otherwise still be open when the
        // next case begins.
        BWLevel* started = startWithTurretsReady(1, 1);
        BWPlayerInfo::instance()->setMoney(c.gold);
        tapSlot(0);
        BWSlotBuyConfirmWindow* question = openWindowAs<BWSlotBuyConfirmWindow>();
        // With 74 gold no window opens at all, so the pointer is null and the press on Yes is
        // skipped. With 75 the payment leaves exactly 0.
        ASSERT_EQ(question != nullptr, c.asks);
        if (question) {
            tapOn(question->yesButton());
        }
        EXPECT_EQ(gold(), c.asks ? 0 : c.gold);
        EXPECT_EQ(started->freeSlots(), c.asks ? 1 : 0);
        EXPECT_EQ(gui()->getSlot(0)->state(), c.asks ? BWTurretSlot::Open : BWTurretSlot::Closed);
    }
}

TEST_F(LevelWindowsTest, NoOrTheBackKeyLeavesTheSlotClosedAndTheGoldWhole) {
    BWLevel* started = startWithTurretsReady(1, 1);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        tapSlot(1);
        BWSlotBuyConfirmWindow* question = openWindowAs<BWSlotBuyConfirmWindow>();
        ASSERT_NE(question, nullptr);
        // Slot 1 is asked about in both passes: the second question can only appear because the
        // first refusal left the slot closed and the gold at 120.
        closeBy(byBackKey, question->noButton());
        EXPECT_EQ(gui()->currentWindow(), nullptr);
        EXPECT_EQ(gold(), 120);
        EXPECT_EQ(started->freeSlots(), 0);
        EXPECT_EQ(gui()->getSlot(1)->state(), BWTurretSlot::Closed);
    }
}

// ---- the turret sheet ------------------------------------------------------------------------------

TEST_F(LevelWindowsTest, TappingATurretOpensItsSheetWithTitleGaugesAndButtons) {
    BWLevel* started = startWithTurretsReady(1, 1);
    BWTurret* plasma = turretOn(2);  // a level-2 plasma
    ASSERT_NE(plasma, nullptr);
    tapTurret(plasma);
    BWTurretInfoWindow* sheet = openWindowAs<BWTurretInfoWindow>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(gui()->selectedTurret(), plasma);
    EXPECT_TRUE(started->isPaused());
    EXPECT_TRUE(started->turretsTouchDisabled());
    // The title is handed out as a plain node, hence the cast before its text can be read.
    EXPECT_EQ(static_cast<engine::LabelBMFont*>(sheet->title())->getString(), "Plasma 2 lvl");
    // The sheet is 500 wide and takes half the screen: 640 / 500 is a scale of 1.28.
    EXPECT_FLOAT_EQ(sheet->scale(), 1280 * 0.5f / 500);

    std::vector<std::string> captions;
    // Captions are gathered in the order of the children, so the comparison below fixes the order
    // of the gauges as well as their names.
    for (const auto& child : sheet->children()) {
        if (auto* gauge = dynamic_cast<BWTurretParameterScale*>(child.get())) {
            captions.push_back(gauge->caption()->getString());
            // Each gauge is centred across the sheet.
            EXPECT_NEAR(gauge->position().x + gauge->contentSize().width / 2, 0, 0.01f);
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Damage", "Fire speed", "Range"}));
    // Upgrade, move and sell side by side, at a quarter, half and three quarters of the panel.
    ASSERT_NE(sheet->upgradeButton(), nullptr);
    // Places are counted from the panel's left edge at -250, so the three buttons stand at -125, 0
    // and 125.
    EXPECT_FLOAT_EQ(sheet->upgradeButton()->position().x, -250 + 0.25f * 500);
    EXPECT_FLOAT_EQ(sheet->moveButton()->position().x, 0);
    EXPECT_FLOAT_EQ(sheet->sellButton()->position().x, -250 + 0.75f * 500);
    // A level-2 plasma cost 55 to buy and 90 to upgrade. Half of 145 in whole numbers is 72.
    EXPECT_EQ(sheet->sellValue(), (55 + 90) / 2);
    EXPECT_EQ(sheet->sellButton()->amount(), (55 + 90) / 2);
    // Tapping another turret behind the sheet does nothing.
    tapTurret(turretOn(3));
    EXPECT_EQ(gui()->currentWindow(), sheet);
    EXPECT_EQ(gui()->selectedTurret(), plasma);
}

// The cost is the purchase plus the upgrades made so far. A laser at level 3 cost 40 + 50 + 100 =
// 190, so it sells for 95.
TEST_F(LevelWindowsTest, TheSellValueIsHalfOfWhatTheTurretCostWithTheRemainderDropped) {
    startLevel(0, 1);
    struct Case {
        BWTurret::TurretTypes type;
        int level;
        int value;
    } cases[] = {
        {BWTurret::Laser, 3, (40 + 50 + 100) / 2},  // 95
        {BWTurret::Plasma, 1, 27},                  // 55, halved, the odd one dropped
        {BWTurret::Laser, 1, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The turret is never placed on a slot. The reference held here keeps it alive while the
        // sheet shows it.
        engine::RefPtr<BWTurret> turret(BWTurret::create(c.type, c.level));
        BWTurretInfoWindow* sheet = BWTurretInfoWindow::create(turret.get());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->sellValue(), c.value);
        EXPECT_EQ(sheet->sellButton()->priceTag()->label()->getString(), "+" + std::to_string(c.value));
    }
}

TEST_F(LevelWindowsTest, TheUpgradeButtonIsAPriceALockOrMissingAtTheTopLevel) {
    startLevel(0, 1);  // lasers up to level 2
    const int topLaser = BWTurretsDB::instance()->getTurretInfo(BWTurret::Laser, 1).m_maxLevel;
    struct Case {
        const char* name;
        int level;
        int gold;
        bool priced, enabled, present;
    } cases[] = {
        {"offered and affordable", 1, 50, true, true, true},
        {"offered, one gold short", 1, 49, true, false, true},
        {"next level not offered here", 2, 1000, false, false, true},
        {"top level", topLaser, 1000, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the sheet is created, since the upgrade button is built for the gold the
        // player has at that moment.
        BWPlayerInfo::instance()->setMoney(c.gold);
        engine::RefPtr<BWTurret> turret(BWTurret::create(BWTurret::Laser, c.level));
        BWTurretInfoWindow* sheet = BWTurretInfoWindow::create(turret.get());
        ASSERT_NE(sheet, nullptr);
        BWButton* upgrade = sheet->upgradeButton();
        ASSERT_EQ(upgrade != nullptr, c.present);
        // With no upgrade button the two that remain move closer to the middle, to 0.35 and 0.65
        // of the panel, which is -75 and 75.
        const float moveShare = c.present ? 0.5f : 0.35f;
        const float sellShare = c.present ? 0.75f : 0.65f;
        EXPECT_FLOAT_EQ(sheet->moveButton()->position().x, -250 + moveShare * 500);
        EXPECT_FLOAT_EQ(sheet->sellButton()->position().x, -250 + sellShare * 500);
        if (!upgrade) {
            continue;
        }
        auto* priced = dynamic_cast<BWIconButtonWithPrice*>(upgrade);
        // A price tag means that the next level is offered here. When it is not, the button is a
        // disabled lock, however much gold there is.
        EXPECT_EQ(priced != nullptr, c.priced);
        EXPECT_EQ(upgrade->isEnabled(), c.enabled);
        if (priced) {
            EXPECT_EQ(priced->amount(),
                      BWTurretsDB::instance()->getTurretInfo(BWTurret::Laser, c.level).m_upgradePrice);
            EXPECT_EQ(priced->priceTag()->label()->color(),
                      c.enabled ? BWPrice::kAffordableColor : BWPrice::kUnaffordableColor);
        }
    }
}

TEST_F(LevelWindowsTest, GaugesShowDamageFireSpeedAndRangeAndAnEmptyFireSpeedWithoutAVolleyInterval) {
    startLevel(0, 1);
    const BWTurretTypeInfo& laser1 = BWTurretsDB::instance()->getTurretInfo(BWTurret::Laser, 1);
    const BWTurretTypeInfo& laser2 = BWTurretsDB::instance()->getTurretInfo(BWTurret::Laser, 2);
    // An interval of 0 means there is no pause between volleys to measure. The fraction is then
    // set to 0, since dividing by it would give no usable number.
    ASSERT_EQ(laser1.m_shotInterval, 0);
    EXPECT_EQ(BWTurretInfoWindow::fireSpeedFraction(laser1), 0);
    // A shorter interval gives a longer bar: 0.1 fills the gauge and 0.2 fills half of it.
    EXPECT_FLOAT_EQ(BWTurretInfoWindow::fireSpeedFraction(laser2), 0.1f / laser2.m_shotInterval);
    // Damage is shown as a share of 5 and range as a share of 0.7.
    EXPECT_FLOAT_EQ(BWTurretInfoWindow::damageFraction(laser1), laser1.m_damage / 5);
    EXPECT_FLOAT_EQ(BWTurretInfoWindow::rangeFraction(laser1), laser1.m_range / 0.7f);

    engine::RefPtr<BWTurret> turret(BWTurret::create(BWTurret::Laser, 1));
    BWTurretInfoWindow* sheet = BWTurretInfoWindow::create(turret.get());
    for (const auto& child : sheet->children()) {
        if (auto* gauge = dynamic_cast<BWTurretParameterScale*>(child.get())) {
            if (gauge->caption()->getString() == "Fire speed") {
                // A gauge shows its value by the width of the texture part it draws, so an empty
                // one has a width of 0.
                EXPECT_EQ(gauge->gauge()->textureRect().size.width, 0);
            } else {
                EXPECT_GT(gauge->gauge()->textureRect().size.width, 0);
            }
        }
    }
}

TEST_F(LevelWindowsTest, UpgradingPaysTheUpgradeAndTheTurretComesBackAtTheNextLevel) {
    BWLevel* started = startWithTurretsReady(1, 1);
    BWTurret* laser = turretOn(3);
    ASSERT_EQ(laser->level(), 1);
    tapTurret(laser);
    BWTurretInfoWindow* sheet = openWindowAs<BWTurretInfoWindow>();
    ASSERT_NE(sheet, nullptr);
    tapOn(sheet->upgradeButton());
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->selectedTurret(), nullptr);
    EXPECT_FALSE(started->isPaused());
    EXPECT_EQ(gold(), 120 - 50);
    // The gold is taken at once, but the level rises only after the turret has gone through the
    // Upgrading state. The check for level 2 therefore waits 300 frames.
    EXPECT_EQ(laser->state(), BWTurret::Upgrading);
    frames(300);
    EXPECT_EQ(laser->level(), 2);
    EXPECT_EQ(laser->state(), BWTurret::Ready);
    // The upgrade keeps the same turret object on the slot, so pointers to it stay good.
    EXPECT_EQ(turretOn(3), laser);
}

TEST_F(LevelWindowsTest, SellingAsksFirstAndNoChangesNothing) {
    BWLevel* started = startWithTurretsReady(1, 1);
    engine::RefPtr<BWTurret> plasma(turretOn(2));
    // The host's reply is set before the dialog appears: 0 stands for No here and 1 for Yes. The
    // dialog asked is recorded in host.dialogs.
    host.answer = 0;
    tapTurret(plasma.get());
    BWTurretInfoWindow* sheet = openWindowAs<BWTurretInfoWindow>();
    ASSERT_NE(sheet, nullptr);
    tapOn(sheet->sellButton());
    ASSERT_EQ(host.dialogs.size(), 1u);
    // The sheet acts on answers that carry this number. The call at the end of the test sends a
    // Yes under 12, and nothing may change.
    EXPECT_EQ(host.dialogs[0].id, 11);
    EXPECT_EQ(host.dialogs[0].message, "Do you really want to sell this turret?");
    EXPECT_EQ(host.dialogs[0].title, "Selling turret");
    EXPECT_EQ(host.dialogs[0].positive, "Yes");
    EXPECT_EQ(host.dialogs[0].negative, "No");
    EXPECT_EQ(host.dialogs[0].third, "");
    // The reply arrives when the services are pumped, not inside the tap. The 60 frames after it
    // would reveal a sale that started late.
    services::pump();
    frames(60);
    EXPECT_EQ(gui()->currentWindow(), sheet);
    EXPECT_EQ(turretOn(2), plasma.get());
    EXPECT_EQ(plasma->state(), BWTurret::Ready);
    EXPECT_EQ(gold(), 120);
    EXPECT_EQ(started->turrets()->count(), 3u);
    // An answer meant for another dialog changes nothing either.
    sheet->ui_on_yes_no_dialog(12, 1);
    EXPECT_EQ(gui()->currentWindow(), sheet);
    EXPECT_EQ(gold(), 120);
}

TEST_F(LevelWindowsTest, YesSellsTheTurretForItsValueAndFreesTheSlot) {
    BWLevel* started = startWithTurretsReady(1, 1);
    BWTurret* plasma = turretOn(2);
    host.answer = 1;
    tapTurret(plasma);
    BWTurretInfoWindow* sheet = openWindowAs<BWTurretInfoWindow>();
    ASSERT_NE(sheet, nullptr);
    // Read while the sheet is open, because the Yes closes it and the pointer must not be used
    // afterwards.
    const int value = sheet->sellValue();
    tapOn(sheet->sellButton());
    services::pump();
    // Paid as soon as the answer arrives, while the turret is still leaving. The slot and the
    // turret count are checked after 120 frames, when it is gone.
    EXPECT_EQ(gold(), 120 + value);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->selectedTurret(), nullptr);
    EXPECT_EQ(plasma->state(), BWTurret::Removing);
    frames(120);
    EXPECT_EQ(started->turrets()->count(), 2u);
    EXPECT_EQ(turretOn(2), nullptr);
    // The sale gives the placement back, which is why the emptied slot shows as open and not as
    // closed.
    EXPECT_EQ(started->freeSlots(), 1);
    EXPECT_EQ(gui()->getSlot(2)->state(), BWTurretSlot::Open);
}

// ---- moving a turret ----------------------------------------------------------------------------

class MoveTest : public LevelWindowsTest {
protected:
    /// Opens the sheet of the turret on the slot and presses its move button.
    BWTurret* startMoving(int slot) {
        BWTurret* turret = turretOn(slot);
        tapTurret(turret);
        auto* sheet = openWindowAs<BWTurretInfoWindow>();
        // EXPECT is used here because a failing ASSERT returns without a value, which a function
        // returning a pointer does not allow. The test that follows is left to notice the missing
        // move window.
        EXPECT_NE(sheet, nullptr);
        if (sheet) {
            tapOn(sheet->moveButton());
        }
        return turret;
    }
};

TEST_F(MoveTest, TheMoveWindowMarksTheEmptySlotsAndLeavesTheFieldUndimmed) {
    BWLevel* started = startWithTurretsReady(1, 1);
    BWTurret* laser = startMoving(3);
    BWTurretMoveWindow* window = openWindowAs<BWTurretMoveWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotMoving);
    EXPECT_EQ(gui()->selectedTurret(), laser);
    // Both empty slots become targets although the level has no free placement, since a move uses
    // up none.
    EXPECT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::MoveTarget);
    EXPECT_EQ(gui()->getSlot(1)->state(), BWTurretSlot::MoveTarget);
    EXPECT_EQ(window->background()->childrenCount(), 0u);
    // Turrets keep taking touches because another turret is a valid target too. The HUD's own menu
    // is switched off until the move ends.
    EXPECT_FALSE(started->turretsTouchDisabled());
    EXPECT_FALSE(gui()->menu()->isEnabled());
}

TEST_F(MoveTest, MovingOntoAnotherTurretSwapsTheTwo) {
    BWLevel* started = startWithTurretsReady(1, 1);
    BWTurret* laser = startMoving(3);
    BWTurret* plasma = turretOn(4);
    tapTurret(plasma);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->selectedTurret(), nullptr);
    // The swap is booked on both sides at once, slot to turret and turret to slot. The turrets
    // themselves reach their new places later, so positions are compared after 150 frames.
    EXPECT_EQ(turretOn(4), laser);
    EXPECT_EQ(turretOn(3), plasma);
    EXPECT_EQ(laser->slot(), gui()->getSlot(4));
    EXPECT_EQ(plasma->slot(), gui()->getSlot(3));
    frames(150);
    EXPECT_EQ(laser->position(), gui()->getSlot(4)->position());
    EXPECT_EQ(plasma->position(), gui()->getSlot(3)->position());
    EXPECT_EQ(laser->state(), BWTurret::Ready);
    EXPECT_EQ(started->turrets()->count(), 3u);
    // The free slots got their closed look back.
    EXPECT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::Closed);
}

TEST_F(MoveTest, MovingOntoItsOwnSlotKeepsTheMoveWindowOpen) {
    startWithTurretsReady(1, 1);
    BWTurret* laser = startMoving(3);
    BWTurretMoveWindow* window = openWindowAs<BWTurretMoveWindow>();
    ASSERT_NE(window, nullptr);
    // The turret's own slot is no target, so the tap neither ends the move nor clears the
    // selection.
    tapTurret(laser);
    EXPECT_EQ(gui()->currentWindow(), window);
    EXPECT_EQ(gui()->selectedTurret(), laser);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotMoving);
    EXPECT_EQ(turretOn(3), laser);
}

TEST_F(MoveTest, MovingOntoAnEmptySlotFreesTheOldOne) {
    BWLevel* started = startLevel(0, 3);  // a torpedo on slot 2, three placements free
    frames(90);
    // Noted before the move to show that it neither costs nor returns a placement.
    const int freePlacements = started->freeSlots();
    BWTurret* torpedo = startMoving(2);
    tapSlot(0);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(turretOn(0), torpedo);
    EXPECT_EQ(turretOn(2), nullptr);
    // With placements still free, the slot left behind shows as open, ready for another turret.
    EXPECT_EQ(gui()->getSlot(2)->state(), BWTurretSlot::Open);
    EXPECT_EQ(started->freeSlots(), freePlacements);
    frames(150);
    EXPECT_EQ(torpedo->position(), gui()->getSlot(0)->position());
}

TEST_F(MoveTest, TheBackKeyCancelsTheMove) {
    startWithTurretsReady(1, 1);
    BWTurret* laser = startMoving(3);
    driver->backKey();
    // The window goes away during this frame, and the checks below need the HUD back in its idle
    // mode.
    frames(1);
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_EQ(gui()->selectedTurret(), nullptr);
    EXPECT_EQ(gui()->slotMode(), BWLevelGui::SlotIdle);
    EXPECT_EQ(turretOn(3), laser);
    // Cancelling also has to take back the target look that the empty slots were given when the
    // move began.
    EXPECT_EQ(gui()->getSlot(0)->state(), BWTurretSlot::Closed);
    // An idle tap on a turret opens its sheet again.
    tapTurret(laser);
    EXPECT_NE(openWindowAs<BWTurretInfoWindow>(), nullptr);
}

}  // namespace
