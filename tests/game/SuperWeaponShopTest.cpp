// The super-weapon shop and the HUD's super-weapon buttons on a running
// level: what the gold buys, in which bundles, what is logged, how the HUD's
// counters follow, and what each button does with a full or an empty stock.
#include "HostedLevelFixture.h"
#include "battle/BWBase.h"
#include "gui/BWLevelGui.h"
#include "gui/BWSuperWeaponShopWindow.h"
#include "projectiles/BWProjectile.h"
#include "projectiles/BWProjectilesManager.h"

namespace {

using Shop = BWSuperWeaponShopWindow;

class SuperWeaponShopTest : public HostedLevelTest {
protected:
    static BWPlayerInfo* profile() { return BWPlayerInfo::instance(); }
    // Null when no window is open or when the open one is not the shop, so tests use it both to
    // reach the shop and to ask whether it is there. The enabled helper below dereferences it and
    // needs an open shop.
    static Shop* shop() { return dynamic_cast<Shop*>(gui()->currentWindow()); }
    /// The shop opened from the HUD's first shop button with that much gold.
    Shop* openShop(int gold) {
        // The gold is set before the tap, so the shop already opens with its label and offers
        // matching this amount.
        profile()->setMoney(gold);
        tapOn(gui()->shopButton(0));
        return shop();
    }
    static bool enabled(Shop::Offer offer) { return shop()->offerButton(offer)->isEnabled(); }
    static int bombsOnField() {
        int bombs = 0;
        for (const auto& child : level()->projectilesManager()->layer()->children()) {
            auto* projectile = dynamic_cast<BWProjectile*>(child.get());
            // Adds 1 for each meteor; children that are not projectiles fail the cast and add
            // nothing.
            bombs += projectile && projectile->type() == BWProjectile::Meteor;
        }
        return bombs;
    }
};

// 350 is exactly the price of a mine bundle, so the offer must be open at equality and the gold
// ends at 0. A bundle holds three mines, which takes the stock from 1 to 4.
TEST_F(SuperWeaponShopTest, ExactlyTheMinePriceBuysOneBundleOfMinesAndNothingElse) {
    startLevel(0, 2);
    profile()->mines(1);
    ASSERT_NE(openShop(350), nullptr);
    EXPECT_EQ(shop()->tag(), BWWindow::TagSuperWeaponShop);
    EXPECT_EQ(shop()->goldLabel()->getString(), "350");
    EXPECT_FALSE(enabled(Shop::OfferRepairs));
    EXPECT_FALSE(enabled(Shop::OfferMeteors));
    EXPECT_TRUE(enabled(Shop::OfferMines));

    tapOn(shop()->offerButton(Shop::OfferMines));
    ASSERT_NE(shop(), nullptr) << "the shop stays open after a purchase";
    EXPECT_EQ(profile()->moneyTotal(), 0);
    EXPECT_EQ(profile()->mines(), 4);
    EXPECT_EQ(gui()->mineCountText(0), "4") << "the HUD's counter follows while the shop is open";
    EXPECT_EQ(gui()->mineCountText(1), "4");
    EXPECT_EQ(shop()->goldLabel()->getString(), "0");
    EXPECT_FALSE(enabled(Shop::OfferMines));
    EXPECT_TRUE(shop()->offerButton(Shop::OfferMines)->isHighlighted()) << "shown pressed";
    // A tap on the closed offer must neither add mines nor push the gold below 0.
    tapOn(shop()->offerButton(Shop::OfferMines));
    EXPECT_EQ(profile()->mines(), 4);
}

TEST_F(SuperWeaponShopTest, AMeteorBundleFromFifteenHundredLeavesTheOtherOffersOpenAndIsLogged) {
    startLevel(0, 2);
    profile()->meteors(0);
    openShop(1500);
    tapOn(shop()->offerButton(Shop::OfferMeteors));
    // A meteor bundle costs 500 and holds two strikes. The 1000 left still covers each of the
    // three offers.
    EXPECT_EQ(profile()->moneyTotal(), 1000);
    EXPECT_EQ(profile()->meteors(), 2);
    EXPECT_EQ(gui()->meteorCountText(), "2");
    EXPECT_TRUE(enabled(Shop::OfferRepairs));
    EXPECT_TRUE(enabled(Shop::OfferMines));
    EXPECT_TRUE(enabled(Shop::OfferMeteors));
    EXPECT_EQ(host.count("meteors_bought"), 1);
    // The event name carries the pack and level started above, here 0 and 2; survival puts
    // "freemode" in their place.
    EXPECT_EQ(host.count("l_0_2_meteor_0.0"), 1);
}

TEST_F(SuperWeaponShopTest, SeveralBundlesInARowUntilTheGoldRunsOut) {
    startLevel(1, 4);
    profile()->healths(0);
    // Two repair bundles at 600 each bring three repairs apiece and leave 1300 - 1200 = 100. That
    // is below the cheapest offer, the mines at 350, so all three close.
    openShop(1300);
    tapOn(shop()->offerButton(Shop::OfferRepairs));
    tapOn(shop()->offerButton(Shop::OfferRepairs));
    EXPECT_EQ(profile()->healths(), 6);
    EXPECT_EQ(gui()->repairCountText(), "6");
    EXPECT_EQ(profile()->moneyTotal(), 100);
    for (Shop::Offer offer : {Shop::OfferRepairs, Shop::OfferMeteors, Shop::OfferMines}) {
        EXPECT_FALSE(enabled(offer));
    }
    EXPECT_EQ(host.count("health_bought"), 2);
    EXPECT_EQ(host.count("l_1_4_health_0.0"), 2);
}

TEST_F(SuperWeaponShopTest, SurvivalPurchasesAreLoggedAsFreeMode) {
    engine::Director::instance().runWithScene(BWLevel::freeModeScene());
    frames(1);
    profile()->mines(0);
    openShop(400);
    tapOn(shop()->offerButton(Shop::OfferMines));
    EXPECT_EQ(profile()->mines(), 3);
    EXPECT_EQ(host.count("mines_bought"), 1);
    EXPECT_EQ(host.count("l_freemode_mines_0.0"), 1);
}

TEST_F(SuperWeaponShopTest, TheShopOpensCentredAtItsShareOfTheWidthAndClosesAgain) {
    startLevel(0, 2);
    openShop(100);
    ASSERT_NE(shop(), nullptr);
    // The window's drawn width, its content width times its scale, is 0.6 * 1280 = 768.
    EXPECT_FLOAT_EQ(shop()->contentSize().width * shop()->scaleX(), 0.6f * 1280);
    EXPECT_EQ(shop()->position(), engine::Vec2(640, 360));
    EXPECT_TRUE(level()->isPaused());
    tapOn(shop()->closeButton());
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    EXPECT_FALSE(level()->isPaused());
    tapOn(gui()->shopButton(1));
    EXPECT_NE(shop(), nullptr) << "the second shop button opens it too";
}

// ---- the HUD's super-weapon buttons -------------------------------------------------------------

TEST_F(SuperWeaponShopTest, TheMeteorButtonSpendsOneStrikeAndTheBombsComeDown) {
    startLevel(0, 2);
    profile()->meteors(1);
    tapOn(gui()->meteorButton());
    EXPECT_EQ(profile()->meteors(), 0);
    EXPECT_EQ(gui()->meteorCountText(), "0");
    EXPECT_EQ(host.count("meteors_used"), 1);
    // Bombs appear after individual delays, not on the tap itself, so the field is inspected only
    // after 120 frames.
    frames(120);
    EXPECT_GT(bombsOnField(), 0);
    tapOn(gui()->meteorButton());
    // The count stays at the 1 from the first tap, and no window opens. An empty stock of meteors
    // or mines does nothing, whereas an empty stock of repairs opens the shop.
    EXPECT_EQ(host.count("meteors_used"), 1) << "an empty stock launches nothing";
    EXPECT_EQ(gui()->currentWindow(), nullptr);
}

TEST_F(SuperWeaponShopTest, TheMineButtonSpendsAFieldOfMinesOnlyWhenOneIsLaid) {
    startLevel(0, 2);
    profile()->mines(2);
    BWProjectilesManager* manager = level()->projectilesManager();
    tapOn(gui()->mineButton());
    EXPECT_EQ(profile()->mines(), 1);
    EXPECT_EQ(manager->minesOnField(), 20);
    // Each accepted call adds 20 mines without touching the player's stock, so the loop reaches
    // the limit and the stock of 1 is still there for the refused tap.
    while (manager->minesOnField() < BWProjectilesManager::kMaxMinesOnField) {
        manager->addMines();
    }
    tapOn(gui()->mineButton());
    EXPECT_EQ(profile()->mines(), 1) << "a refused field of mines is not paid for";
    profile()->mines(0);
    tapOn(gui()->mineButton());
    EXPECT_EQ(gui()->currentWindow(), nullptr);
}

TEST_F(SuperWeaponShopTest, TheRepairButtonRepairsADamagedBaseAndOpensTheShopWhenNoneIsLeft) {
    startLevel(0, 2);
    BWBase* base = level()->base();
    profile()->healths(1);
    tapOn(gui()->repairButton());
    EXPECT_EQ(profile()->healths(), 1) << "a whole base keeps the repair";
    // Takes away half of the full health, so the repair that follows has something to restore; it
    // brings the base back to its maximum, not just by a fixed amount.
    base->setDamage(0.5f * base->m_maxHp);
    tapOn(gui()->repairButton());
    EXPECT_FLOAT_EQ(base->m_hp, base->m_maxHp);
    EXPECT_EQ(profile()->healths(), 0);
    EXPECT_EQ(gui()->repairCountText(), "0");
    EXPECT_EQ(gui()->currentWindow(), nullptr);
    tapOn(gui()->repairButton());
    EXPECT_NE(shop(), nullptr) << "no repair left: the shop opens";
}

}  // namespace
