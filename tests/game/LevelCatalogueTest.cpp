/*
 * Checks the campaign's level catalogue: its names and lookups, the turret limits and waves it
 * serves, and the figures of the hand-drawn tutorial pictures. The cases get the catalogue from
 * one shared instance, and the fixture releases it after each of them. What the catalogue returns
 * is compared with the raw campaign data, the turret database and the totals of a wave manager.
 * The picture case reads the SVG sources as plain text and looks for the numbers that the same
 * game data gives.
 */
#include "EngineFixture.h"
#include "LevelFixture.h"
#include "battle/BWEnemySubwave.h"
#include "battle/BWWaveManager.h"
#include "levels/BWCampaignData.h"
#include "levels/BWLevelsHelper.h"
#include "turrets/BWTurretsDB.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {
class LevelCatalogueTest : public EngineTest {
protected:
    // The catalogue goes before the base class takes the engine down, so no case inherits an
    // instance that another one has built.
    void TearDown() override {
        BWLevelsHelper::ReleaseInstance();
        EngineTest::TearDown();
    }
    BWLevelsHelper* catalogue() { return BWLevelsHelper::instance(); }
};
}  // namespace

TEST_F(LevelCatalogueTest, ThreePacksOfTenNamedByPosition) {
    ASSERT_EQ(catalogue()->packs().size(), 3u);
    // Packs and levels count from zero, so the last level is pack 2, level 9. The two size checks
    // are ASSERTs because the lookups below them rely on three packs of ten.
    for (int pack = 0; pack < 3; ++pack) {
        ASSERT_EQ(catalogue()->getLevelsInPack(pack).size(), 10u);
        for (int level = 0; level < 10; ++level) {
            std::string name = BWLevelsHelper::getLevelName(pack, level);
            EXPECT_EQ(catalogue()->getLevelInfo(pack, level)->m_name, name);
            // This compares pointers: the lookup by name must return the very object that the
            // lookup by position does, not an equal copy.
            EXPECT_EQ(catalogue()->getLevelInfo(name), catalogue()->getLevelInfo(pack, level));
            EXPECT_EQ(catalogue()->getLevelInfo(pack, level)->m_slotPrice, 75);
        }
    }
    EXPECT_EQ(BWLevelsHelper::getLevelName(0, 0), "level_0_0");
    EXPECT_EQ(BWLevelsHelper::getLevelName(2, 9), "level_2_9");
    EXPECT_EQ(BWLevelsHelper::getLevelName(1, 7), "level_1_7");
}

TEST_F(LevelCatalogueTest, EveryLevelButTheLastHasASuccessor) {
    struct Case {
        int pack, level;
        bool next;
    } cases[] = {{0, 9, true}, {1, 9, true}, {2, 9, false}, {2, 8, true}, {0, 0, true}};
    // The end of a pack is not the end of the campaign: {0, 9} still has a successor because pack
    // 1 follows, and only {2, 9} has none.
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue()->hasNextLevel(c.pack, c.level), c.next) << c.pack << "," << c.level;
    }
}

TEST_F(LevelCatalogueTest, SurvivalHasItsOwnDescriptionOutsideThePacks) {
    BWLevelInfo* survival = catalogue()->getFreeModeInfo();
    // Repeated calls must return one object. The lookup by name covers the packs alone, so
    // "freeMode" finds nothing there although this object carries that name.
    EXPECT_EQ(survival, catalogue()->getFreeModeInfo());
    EXPECT_EQ(catalogue()->getLevelInfo("freeMode"), nullptr);
    EXPECT_EQ(survival->m_name, "freeMode");
    EXPECT_TRUE(survival->m_waves.empty());
    EXPECT_EQ(survival->m_money, 100);
    EXPECT_EQ(survival->m_freeSlots, 3);
    EXPECT_EQ(survival->m_slotPrice, 75);
    EXPECT_EQ(survival->turretLevel(BWTurret::Laser), 5);
    EXPECT_EQ(survival->turretLevel(BWTurret::Shock), 3);
}

TEST_F(LevelCatalogueTest, KindsALevelDoesNotOfferReadAsZero) {
    BWLevelInfo* first = catalogue()->getLevelInfo(0, 0);
    EXPECT_EQ(first->turretLevel(BWTurret::Laser), 1);
    EXPECT_EQ(first->turretLevel(BWTurret::Plasma), 1);
    // A kind that is not offered gives the limit 0 rather than an error, so callers can compare a
    // turret level with it directly.
    EXPECT_EQ(first->turretLevel(BWTurret::Torpedo), 0);
    EXPECT_EQ(first->turretLevel(BWTurret::Shock), 0);
}

TEST_F(LevelCatalogueTest, EachLevelRecordHoldsItsTurretLimitsForTheRightKinds) {
    // The order of the limit columns of the level data.
    const BWTurret::TurretTypes columns[] = {BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo,
                                             BWTurret::Beam,  BWTurret::Flak,   BWTurret::Shock};
    for (int pack = 0; pack < 3; ++pack) {
        for (int index = 0; index < 10; ++index) {
            SCOPED_TRACE(testing::Message() << "pack " << pack << " level " << index);
            const BWLevelInfo* info = catalogue()->getLevelInfo(pack, index);
            const BWLevelData& data = campaignPackData(pack).at(static_cast<std::size_t>(index));
            // Column k of the raw record must land on the kind in columns[k]: the third number,
            // for example, is the Torpedo limit. Two swapped kinds show up in a level whose limits
            // for them differ.
            for (std::size_t k = 0; k < 6; ++k) {
                const int limit = info->turretLevel(columns[k]);
                EXPECT_EQ(limit, data.turretLimits[k]) << "kind " << columns[k];
                EXPECT_GE(limit, 0);
                EXPECT_LE(limit, BWTurretsDB::instance()->getTurretInfo(columns[k], 1).m_maxLevel);
            }
            // A turret standing at the start is never above what the level allows.
            for (const auto& turret : info->m_predefinedTurrets) {
                // Together these two checks also rule out a turret of a kind the level does not
                // offer: its limit would be 0, and no level is both at least 1 and at most 0.
                EXPECT_GE(turret.level, 1);
                EXPECT_LE(turret.level, info->turretLevel(turret.type)) << "kind " << turret.type;
            }
        }
    }
}

TEST_F(LevelCatalogueTest, TheWavesHoldTheWholeCampaign) {
    int waves = 0, subwaves = 0, enemies = 0;
    // Only counted: no wave starts.
    engine::RefPtr<BWLevel> stage(game_test::FieldOnlyLevel::create());
    for (const auto& pack : catalogue()->packs()) {
        for (BWLevelInfo* level : pack) {
            // A new manager for each level keeps its totals to that level alone, and the sums are
            // built up here.
            BWWaveManager manager(*stage);
            manager.start(level->m_waves);
            waves += manager.wavesTotal();
            enemies += manager.enemiesTotal();
            for (const auto& wave : *manager.m_waves) {
                subwaves += static_cast<int>(wave->m_subwaves->count());
            }
        }
    }
    // These are sums over all thirty levels, so adding or removing a wave, a subwave or an enemy
    // in the level data has to be matched here.
    EXPECT_EQ(waves, 91);
    EXPECT_EQ(subwaves, 229);
    EXPECT_EQ(enemies, 2345);
    // The first level: twelve enemies in three waves of one subwave each,
    // the third every 1.75 s.
    BWWaveManager first(*stage);
    first.start(catalogue()->getLevelInfo(0, 0)->m_waves);
    ASSERT_EQ(first.wavesTotal(), 3);
    BWEnemySubwave* third = first.m_waves->at(2)->m_subwaves->at(0);
    EXPECT_FLOAT_EQ(third->m_interval, 1.75f);
    EXPECT_EQ(third->m_enemies.size(), 6u);
    // The subwave must point back to the wave that holds it, not to another wave of the manager.
    EXPECT_EQ(third->m_wave, first.m_waves->at(2));
}

namespace {
// A file that cannot be opened gives an empty string and no error, so a missing picture shows up
// as an empty text or as a failed search in the case below.
std::string artSource(const std::string& name) {
    std::ifstream in(std::string(BW_SOURCE_ROOT) + "/art/pictures/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every label of the picture that is a number of two digits or more
// ("...>40</text>"): the prices; the single digits number the steps.
std::set<int> priceLabels(const std::string& svg) {
    std::set<int> numbers;
    // For each closing tag the label is the text after the nearest '>' before it: "...>40</text>"
    // gives "40". A nested tag that ends right there gives an empty label, which the length check
    // drops.
    for (std::size_t end = svg.find("</text>"); end != std::string::npos; end = svg.find("</text>", end + 1)) {
        const std::size_t start = svg.rfind('>', end) + 1;
        const std::string label = svg.substr(start, end - start);
        // Only pure digits pass, so stoi cannot meet other text. "5" is too short and "+30" has a
        // sign, which is why the sale label is looked for separately below.
        if (label.size() >= 2 && label.find_first_not_of("0123456789") == std::string::npos) {
            numbers.insert(std::stoi(label));
        }
    }
    return numbers;
}
}  // namespace

// The teaching pages are pictures drawn by hand: the figures they show must
// still be the game's after a rebalance (the first page's shop prices, the
// second page's upgrade price and sale of a level-1 plasma, the third page's
// wave counter of the first level).
TEST_F(LevelCatalogueTest, TheTeachingPicturesShowTheFirstLevelsFigures) {
    const std::string page1 = artSource("tutorial_1.svg");
    ASSERT_FALSE(page1.empty()) << "tutorial_1.svg not found";
    auto* turrets = BWTurretsDB::instance();
    // Whole sets are compared, so a stray number of two digits in the picture fails the case just
    // as a wrong price does. Two equal prices would count as one.
    const std::set<int> prices = {turrets->getTurretInfo(BWTurret::Laser, 1).m_price,
                                  turrets->getTurretInfo(BWTurret::Plasma, 1).m_price};
    EXPECT_EQ(priceLabels(page1), prices);

    const std::string page2 = artSource("tutorial_2.svg");
    ASSERT_FALSE(page2.empty()) << "tutorial_2.svg not found";
    ASSERT_NE(page2.find(">Plasma 1 lvl</text>"), std::string::npos) << "the page's sheet is a level-1 plasma's";
    EXPECT_EQ(priceLabels(page2), std::set<int>{turrets->getTurretInfo(BWTurret::Plasma, 1).m_upgradePrice});
    const std::string sale = ">+" + std::to_string(BWTurret::sellValueOf(BWTurret::Plasma, 1)) + "</text>";
    EXPECT_NE(page2.find(sale), std::string::npos) << "the sell button shows " << sale;

    // The total comes from the level itself: with three waves the picture must contain "lvl 1 -
    // 1/3 wave".
    const std::string waves = std::to_string(catalogue()->getLevelInfo(0, 0)->m_waves.size());
    EXPECT_NE(artSource("tutorial_3.svg").find("lvl 1 - 1/" + waves + " wave"), std::string::npos);
}
