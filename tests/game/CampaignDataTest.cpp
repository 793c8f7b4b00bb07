// Checks the campaign's level data against the level summary, the campaign's
// size and value rules, the bosses' places, the turret limits that only ever
// rise, and the three levels that are fixed subwave by subwave. The enemy lists,
// delays and intervals of the other levels are free to be rebalanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levels/BWCampaignData.h"
#include "levels/BWLevelPackData.h"

namespace {

using namespace bwcampaign;

// These two sizes bound the loops below and also turn a play index into a pack and level, so they
// must agree with the data; the first test checks that.
constexpr int kPacks = 3;
constexpr int kLevelsPerPack = 10;

// Inclusive ranges of enemy kinds, e.g. {{0, 1}, {3, 7}} for "0-1, 3-7".
std::set<int> kinds(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> out;
    for (const auto& [first, last] : ranges) {
        // Both ends are included, so a lone boss is written {15, 15}. A pair whose first number is
        // above its second adds nothing, and overlapping ranges merge because the result is a set.
        for (int kind = first; kind <= last; ++kind) {
            out.insert(kind);
        }
    }
    return out;
}

// The expected facts of one level, written down separately from the data itself. Delays, intervals
// and the order of release are left out, so rebalancing those does not touch the table, while
// moving ships between waves does.
struct SummaryRow {
    // Pack and level count from zero, so the campaign's first level is 0, 0 and its last is 2, 9.
    int pack;
    int level;
    int money;
    int freeSlots;
    std::array<int, 6> limits;  // laser, plasma, torpedo, beam, flak, shock
    // Compared position by position, so the order here must be the order in the data and not
    // merely the same set of turrets.
    std::vector<BWTurretAtStartData> atStart;
    // Pairs of turret kind and turret level; {kPlasma, 2} announces plasma turrets of level 2.
    std::vector<std::pair<int, int>> notices;
    std::vector<std::pair<int, int>> waves;  // (subwaves, enemies) per wave
    // The union over the whole level: it says which enemy kinds appear, not how many or in which
    // wave.
    std::set<int> kinds;
};

// One row per level: money, free slots, turret limits, turrets at start (kind, slot, level),
// notices (kind, level), subwaves/enemies of every wave, and the enemy kinds the level sends.
const std::vector<SummaryRow>& summary() {
    // clang-format off
    static const std::vector<SummaryRow> rows = {
        {0, 0, 60, 2, {1, 1, 0, 0, 0, 0}, {}, {},
         {{1, 3}, {1, 3}, {1, 6}}, kinds({{0, 1}})},
        {0, 1, 60, 2, {2, 1, 0, 0, 0, 0}, {}, {},
         {{1, 1}, {1, 11}, {2, 18}}, kinds({{0, 2}})},
        {0, 2, 110, 2, {2, 2, 0, 0, 0, 0}, {}, {{kPlasma, 2}},
         {{1, 5}, {1, 10}, {2, 13}, {1, 24}}, kinds({{0, 3}})},
        {0, 3, 40, 3, {2, 2, 1, 0, 0, 0}, {{kTorpedo, 2, 1}}, {{kTorpedo, 1}},
         {{1, 9}, {3, 15}, {2, 20}}, kinds({{0, 3}})},
        {0, 4, 80, 3, {2, 2, 1, 0, 0, 0}, {}, {},
         {{1, 9}, {2, 13}, {3, 16}}, kinds({{0, 4}})},
        {0, 5, 100, 3, {2, 2, 1, 1, 0, 0}, {}, {{kBeam, 1}},
         {{1, 7}, {2, 12}, {3, 22}}, kinds({{0, 4}})},
        {0, 6, 100, 4, {2, 2, 1, 1, 0, 0}, {}, {},
         {{1, 30}, {2, 18}, {2, 13}}, kinds({{0, 4}})},
        {0, 7, 50, 0, {2, 2, 1, 1, 1, 0}, {{kFlak, 3, 1}, {kLaser, 1, 1}}, {{kFlak, 1}},
         {{2, 13}, {1, 10}, {2, 15}}, kinds({{0, 5}})},
        {0, 8, 100, 4, {2, 2, 2, 1, 1, 0}, {{kTorpedo, 4, 2}}, {{kTorpedo, 2}},
         {{1, 7}, {3, 17}, {1, 25}}, kinds({{0, 5}})},
        {0, 9, 300, 5, {2, 2, 2, 1, 1, 1}, {}, {{kShock, 1}},
         {{1, 13}, {3, 18}, {1, 30}, {1, 7}, {2, 22}}, kinds({{0, 6}, {15, 15}})},
        {1, 0, 100, 3, {3, 2, 2, 1, 1, 1}, {{kTorpedo, 2, 2}, {kLaser, 4, 2}}, {{kLaser, 3}},
         {{2, 18}, {2, 17}, {3, 28}}, kinds({{0, 1}, {3, 7}})},
        {1, 1, 120, 3, {3, 2, 2, 1, 1, 1}, {{kPlasma, 2, 2}, {kPlasma, 4, 1}, {kLaser, 3, 1}}, {},
         {{2, 15}, {3, 31}, {3, 32}}, kinds({{0, 7}})},
        {1, 2, 100, 2, {3, 3, 2, 1, 1, 1}, {{kTorpedo, 2, 1}, {kTorpedo, 3, 2}}, {{kPlasma, 3}},
         {{3, 24}, {3, 25}, {3, 28}}, kinds({{0, 8}})},
        {1, 3, 40, 3, {4, 3, 2, 1, 1, 1}, {{kTorpedo, 2, 2}, {kPlasma, 3, 2}, {kLaser, 4, 2}}, {{kLaser, 4}},
         {{3, 24}, {3, 31}, {3, 58}}, kinds({{0, 8}})},
        {1, 4, 150, 3, {4, 3, 3, 1, 1, 1}, {}, {{kTorpedo, 3}},
         {{1, 9}, {2, 13}, {7, 65}}, kinds({{0, 9}})},
        {1, 5, 0, 4, {4, 4, 3, 1, 1, 1}, {{kLaser, 2, 1}, {kLaser, 3, 1}, {kLaser, 4, 1}}, {{kPlasma, 4}},
         {{8, 79}}, kinds({{0, 9}})},
        {1, 6, 100, 3, {4, 4, 3, 2, 1, 1}, {{kPlasma, 2, 2}, {kPlasma, 4, 2}}, {{kBeam, 2}},
         {{2, 18}, {3, 24}, {2, 38}, {3, 34}}, kinds({{0, 2}, {4, 10}})},
        {1, 7, 75, 3, {4, 4, 4, 2, 1, 1}, {{kTorpedo, 2, 2}, {kTorpedo, 4, 2}, {kPlasma, 3, 2}}, {{kTorpedo, 4}},
         {{5, 48}, {3, 49}, {3, 63}}, kinds({{0, 2}, {4, 10}})},
        {1, 8, 75, 3, {4, 4, 4, 2, 2, 1}, {{kLaser, 4, 3}, {kTorpedo, 2, 2}, {kPlasma, 3, 2}}, {{kFlak, 2}},
         {{3, 25}, {4, 43}, {3, 49}}, kinds({{0, 2}, {4, 11}})},
        {1, 9, 40, 3, {4, 4, 4, 2, 2, 2},
         {{kLaser, 0, 2}, {kPlasma, 1, 1}, {kTorpedo, 2, 1}, {kPlasma, 3, 1}, {kLaser, 4, 2}}, {{kShock, 2}},
         {{4, 50}, {3, 26}, {5, 62}}, kinds({{0, 11}, {17, 17}})},
        {2, 0, 50, 3, {5, 4, 4, 2, 2, 2}, {{kLaser, 2, 4}, {kLaser, 4, 4}, {kLaser, 3, 4}}, {{kLaser, 5}},
         {{1, 7}, {2, 12}, {3, 18}}, kinds({{1, 4}, {6, 6}, {9, 9}})},
        {2, 1, 75, 3, {5, 4, 4, 2, 2, 2}, {{kTorpedo, 2, 3}, {kShock, 4, 2}, {kPlasma, 3, 3}}, {},
         {{1, 28}, {2, 18}, {2, 14}}, kinds({{2, 8}})},
        {2, 2, 75, 3, {5, 5, 4, 2, 2, 2}, {{kLaser, 4, 3}, {kTorpedo, 2, 3}, {kBeam, 3, 1}}, {{kPlasma, 5}},
         {{2, 13}, {1, 10}, {2, 15}}, kinds({{2, 5}, {9, 10}})},
        {2, 3, 50, 3, {5, 5, 4, 2, 2, 2}, {{kLaser, 0, 3}, {kPlasma, 1, 3}, {kTorpedo, 2, 2}}, {},
         {{1, 7}, {3, 17}, {1, 25}}, kinds({{3, 5}, {7, 10}})},
        {2, 4, 100, 3, {5, 5, 5, 2, 2, 2}, {{kPlasma, 3, 3}, {kLaser, 2, 3}}, {{kTorpedo, 5}},
         {{1, 9}, {2, 13}, {7, 65}}, kinds({{0, 9}})},
        {2, 5, 120, 3, {5, 5, 5, 2, 2, 2}, {{kPlasma, 2, 2}, {kTorpedo, 4, 2}, {kLaser, 3, 2}}, {},
         {{8, 79}}, kinds({{0, 9}})},
        {2, 6, 120, 2, {5, 5, 5, 3, 2, 2}, {{kBeam, 2, 1}, {kTorpedo, 3, 2}}, {{kBeam, 3}},
         {{2, 18}, {3, 24}, {2, 38}, {3, 34}}, kinds({{1, 10}})},
        {2, 7, 100, 3, {5, 5, 5, 3, 2, 2}, {{kBeam, 2, 2}, {kShock, 3, 1}, {kLaser, 4, 4}}, {},
         {{5, 46}, {3, 47}, {3, 63}}, kinds({{1, 11}})},
        {2, 8, 110, 3, {5, 5, 5, 3, 3, 2}, {{kTorpedo, 2, 5}}, {{kFlak, 3}},
         {{3, 25}, {4, 42}, {3, 47}}, kinds({{1, 11}})},
        {2, 9, 0, 4, {5, 5, 5, 3, 3, 3}, {{kLaser, 2, 4}, {kLaser, 3, 4}, {kLaser, 4, 4}}, {{kShock, 3}},
         {{4, 50}, {3, 26}, {5, 54}}, kinds({{1, 11}, {19, 19}})},
    };
    // clang-format on
    return rows;
}

// Used in failure traces. Both numbers stay zero-based, so the fourth level of the second pack
// reads level_1_3.
std::string levelName(int pack, int level) {
    return "level_" + std::to_string(pack) + "_" + std::to_string(level);
}

int enemyCount(const BWLevelData& level) {
    int count = 0;
    for (const BWWaveData& wave : level.waves) {
        // Calls the overload for a single wave, so this is no recursion. Level 0 of pack 0 gives 3
        // + 3 + 6 = 12.
        count += enemyCount(wave);
    }
    return count;
}

bool isBoss(int kind) {
    // Just these three kinds count as bosses; 16 and 18 do not. The list has to stay in step with
    // the per-pack bosses in EachPackEndsWithItsBossOnce.
    return kind == 15 || kind == 17 || kind == 19;
}

}  // namespace

TEST(CampaignData, HoldsThreePacksOfTenLevels) {
    for (int pack = 0; pack < kPacks; ++pack) {
        EXPECT_EQ(campaignPackData(pack).size(), static_cast<size_t>(kLevelsPerPack)) << "pack " << pack;
    }
    // Pack numbers just outside the range, on both sides, give an empty list instead of a failure,
    // so callers may test for emptiness.
    EXPECT_TRUE(campaignPackData(-1).empty());
    EXPECT_TRUE(campaignPackData(kPacks).empty());
    // The packs are built once and handed out by reference.
    EXPECT_EQ(&campaignPackData(1), &campaignPackData(1));
}

TEST(CampaignData, EveryLevelMatchesItsSummaryRow) {
    // The loop below visits rows, not levels, so a level without a row would go unnoticed. The
    // count of 30 catches a row that was forgotten.
    ASSERT_EQ(summary().size(), static_cast<size_t>(kPacks * kLevelsPerPack));
    for (const SummaryRow& row : summary()) {
        SCOPED_TRACE(levelName(row.pack, row.level));
        const std::vector<BWLevelData>& pack = campaignPackData(row.pack);
        // Stops before the index below could run past a pack that is too short.
        ASSERT_LT(row.level, static_cast<int>(pack.size()));
        const BWLevelData& level = pack[row.level];

        EXPECT_EQ(level.money, row.money);
        EXPECT_EQ(level.freeSlots, row.freeSlots);
        EXPECT_EQ(level.turretLimits, row.limits);

        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(level.turretsAtStart.size(), row.atStart.size());
        for (size_t i = 0; i < row.atStart.size(); ++i) {
            EXPECT_EQ(level.turretsAtStart[i].type, row.atStart[i].type) << "turret at start " << i;
            EXPECT_EQ(level.turretsAtStart[i].slot, row.atStart[i].slot) << "turret at start " << i;
            EXPECT_EQ(level.turretsAtStart[i].level, row.atStart[i].level) << "turret at start " << i;
        }
        EXPECT_EQ(level.notices, row.notices);

        ASSERT_EQ(level.waves.size(), row.waves.size());
        for (size_t w = 0; w < row.waves.size(); ++w) {
            // In a wave pair the first number is subwaves and the second is ships. {2, 18} in
            // level_0_1 means two subwaves that send 18 ships together.
            EXPECT_EQ(static_cast<int>(level.waves[w].subwaves.size()), row.waves[w].first) << "wave " << w + 1;
            EXPECT_EQ(enemyCount(level.waves[w]), row.waves[w].second) << "wave " << w + 1;
        }

        // Collects the kinds over all waves before comparing. Set equality works both ways:
        // level_1_0 lists 0-1 and 3-7, so it fails if a ship of kind 2 turns up and equally if
        // kind 7 disappears.
        std::set<int> sent;
        for (const BWWaveData& wave : level.waves) {
            for (const BWSubwaveData& subwave : wave.subwaves) {
                sent.insert(subwave.enemies.begin(), subwave.enemies.end());
            }
        }
        EXPECT_EQ(sent, row.kinds);
    }
}

namespace {

// Maps a column of turretLimits to its turret kind: kLimitOrder[k] is the kind limited by
// turretLimits[k]. The order must follow the data's columns, or the tests below would check one
// kind against another kind's limit.
const std::array<int, 6> kLimitOrder = {kLaser, kPlasma, kTorpedo, kBeam, kFlak, kShock};

// The campaign's levels in play order, pack after pack.
std::vector<const BWLevelData*> playOrder() {
    std::vector<const BWLevelData*> levels;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (const BWLevelData& level : campaignPackData(pack)) {
            // Stores the address of a level inside its pack. This works because campaignPackData
            // returns a reference to a pack that stays alive; with a returned copy the pointers
            // would dangle.
            levels.push_back(&level);
        }
    }
    return levels;
}

std::string levelName(size_t playIndex) {
    // Splits a play index back into pack and level: 13 gives 13 / 10 = 1 and 13 % 10 = 3, hence
    // level_1_3.
    return levelName(static_cast<int>(playIndex) / kLevelsPerPack, static_cast<int>(playIndex) % kLevelsPerPack);
}

}  // namespace

// The campaign gets harder as it goes on: no level takes away a turret kind or
// a turret level that the level before it allowed.
TEST(CampaignData, TurretLimitsNeverFallFromOneLevelToTheNext) {
    const std::vector<const BWLevelData*> levels = playOrder();
    ASSERT_EQ(levels.size(), static_cast<size_t>(kPacks * kLevelsPerPack));
    // Starts at 1 because the first level has nothing before it. The comparison crosses pack
    // borders: index 10, level_1_0, is held against level_0_9, where the laser limit goes from 2
    // to 3.
    for (size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levelName(i));
        for (size_t k = 0; k < kLimitOrder.size(); ++k) {
            // Equal limits are fine, as many levels raise nothing. Columns are compared one by
            // one, so a rise in one kind cannot hide a fall in another.
            EXPECT_GE(levels[i]->turretLimits[k], levels[i - 1]->turretLimits[k]) << "turret kind " << kLimitOrder[k];
        }
    }
}

// A "New turret available!" notice tells of what this level newly allows: the
// kind's limit rose to exactly that turret level here.
TEST(CampaignData, NoticesAnnounceALimitTheLevelRaised) {
    const std::vector<const BWLevelData*> levels = playOrder();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levelName(i));
        // A level may announce one new turret at most, though it may raise a limit without any
        // notice: level_0_1 lifts the laser from 1 to 2 silently.
        EXPECT_LE(levels[i]->notices.size(), 1u);
        for (const auto& [kind, turretLevel] : levels[i]->notices) {
            const auto column = std::find(kLimitOrder.begin(), kLimitOrder.end(), kind);
            // An unknown kind would leave column at the end, and the index computed from it would
            // lie outside turretLimits.
            ASSERT_NE(column, kLimitOrder.end()) << "turret kind " << kind;
            const size_t k = static_cast<size_t>(column - kLimitOrder.begin());
            // Before the first level nothing counts as allowed, so a notice there would be
            // measured against 0.
            const int before = i == 0 ? 0 : levels[i - 1]->turretLimits[k];
            // The announced level must be the new limit itself, not some level below it. In
            // level_0_3 the torpedo limit goes from 0 to 1 and the notice says {kTorpedo, 1}.
            EXPECT_EQ(levels[i]->turretLimits[k], turretLevel) << "turret kind " << kind;
            EXPECT_LT(before, turretLevel) << "turret kind " << kind << " was already allowed";
        }
    }
}

TEST(CampaignData, TurretsAtStartFitTheirSlotsAndLimits) {
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            SCOPED_TRACE(levelName(pack, index));
            // at() throws if the pack is too short, where [] would read past its end.
            const BWLevelData& level = campaignPackData(pack).at(index);
            // Declared inside the loop, since a slot may be used again in another level but not
            // twice in the same one.
            std::set<int> slots;
            for (const BWTurretAtStartData& turret : level.turretsAtStart) {
                // insert() reports false in second when the slot was already there, which makes
                // the duplicate check and the bookkeeping one step.
                EXPECT_TRUE(slots.insert(turret.slot).second) << "slot " << turret.slot << " used twice";
                EXPECT_GE(turret.slot, 0);
                EXPECT_LE(turret.slot, 4);
                const auto kind = std::find(kLimitOrder.begin(), kLimitOrder.end(), turret.type);
                // Guards the limit lookup below, which would read one past the array if the kind
                // were not found.
                ASSERT_NE(kind, kLimitOrder.end()) << "turret kind " << turret.type;
                EXPECT_GE(turret.level, 1);
                // A turret may start at the limit but not above it: level_2_8 opens with a level 5
                // torpedo where the torpedo limit is 5.
                EXPECT_LE(turret.level, level.turretLimits[kind - kLimitOrder.begin()])
                    << "turret kind " << turret.type;
            }
        }
    }
}

TEST(CampaignData, CampaignTotals) {
    // Counted from the data, not from the summary table. The same sums follow from the summary
    // rows, so changing a level's size on purpose means updating its row and these totals
    // together.
    int levels = 0, waves = 0, subwaves = 0, enemies = 0;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (const BWLevelData& level : campaignPackData(pack)) {
            ++levels;
            waves += static_cast<int>(level.waves.size());
            for (const BWWaveData& wave : level.waves) {
                subwaves += static_cast<int>(wave.subwaves.size());
            }
            enemies += enemyCount(level);
        }
    }
    EXPECT_EQ(levels, 30);
    // Not simply 3 waves times 30: some levels have 4 or 5 waves, and level_1_5 and level_2_5 have
    // a single one.
    EXPECT_EQ(waves, 91);
    EXPECT_EQ(subwaves, 229);
    EXPECT_EQ(enemies, 2345);
}

TEST(CampaignData, SizesStayWithinTheirBounds) {
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            SCOPED_TRACE(levelName(pack, index));
            const BWLevelData& level = campaignPackData(pack).at(index);
            // The bounds are inclusive. One wave occurs in level_1_5 and five in level_0_9.
            EXPECT_GE(level.waves.size(), 1u);
            EXPECT_LE(level.waves.size(), 5u);
            // Both ends are reached: level_0_0 sends 12 ships, and level_1_7 sends 48 + 49 + 63 =
            // 160. Adding a ship there or removing one from the first level breaks this rule.
            EXPECT_GE(enemyCount(level), 12);
            EXPECT_LE(enemyCount(level), 160);
            for (const BWWaveData& wave : level.waves) {
                EXPECT_GE(wave.subwaves.size(), 1u);
                // The single wave of level_1_5 already uses all eight subwaves.
                EXPECT_LE(wave.subwaves.size(), 8u);
                for (const BWSubwaveData& subwave : wave.subwaves) {
                    EXPECT_GE(subwave.enemies.size(), 1u);
                    // The third wave of level_0_9 is one subwave of 30 ships, so it cannot grow
                    // without being split.
                    EXPECT_LE(subwave.enemies.size(), 30u);
                }
            }
        }
    }
}

TEST(CampaignData, DelaysAndIntervalsComeFromTheAllowedValues) {
    // The lookups compare floats exactly, so a new value has to be added here in the same form as
    // in the data. A delay may be 0, but an interval may not.
    const std::set<float> delays = {0, 1, 2, 3, 5, 6, 7, 8, 10, 12, 13, 15, 17, 18, 20};
    const std::set<float> intervals = {0.75f, 1, 1.2f, 1.25f, 1.5f, 1.57f, 1.75f, 1.95f, 2, 2.2f, 2.25f, 2.5f,
                                       2.75f, 3, 3.5f, 3.75f, 4,    4.5f,  5,     6,     7, 7.5f, 9,     13};
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            const BWLevelData& level = campaignPackData(pack).at(index);
            for (size_t w = 0; w < level.waves.size(); ++w) {
                const std::vector<BWSubwaveData>& subwaves = level.waves[w].subwaves;
                for (size_t s = 0; s < subwaves.size(); ++s) {
                    SCOPED_TRACE(levelName(pack, index) + " wave " + std::to_string(w + 1) + " subwave " +
                                 std::to_string(s + 1));
                    EXPECT_TRUE(delays.count(subwaves[s].delay)) << "delay " << subwaves[s].delay;
                    EXPECT_TRUE(intervals.count(subwaves[s].interval)) << "interval " << subwaves[s].interval;
                }
                // A wave opens at once, except two openings of pack 1 that hold back their first ships.
                float firstDelay = 0;
                // w counts from zero while messages count from one, so this is wave 3 of
                // level_1_0, whose first ships wait 1. The branch below is wave 3 of level_1_2,
                // with a wait of 5.
                if (pack == 1 && index == 0 && w == 2) {
                    firstDelay = 1;
                } else if (pack == 1 && index == 2 && w == 2) {
                    firstDelay = 5;
                }
                // Needed before front(), which is undefined on an empty vector.
                ASSERT_FALSE(subwaves.empty());
                EXPECT_EQ(subwaves.front().delay, firstDelay) << levelName(pack, index) << " wave " << w + 1;
            }
        }
    }
}

TEST(CampaignData, EachPackEndsWithItsBossOnce) {
    // Indexed by pack, so the order matters: 15 closes pack 0, 17 pack 1 and 19 pack 2.
    const std::array<int, kPacks> bosses = {15, 17, 19};
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int index = 0; index < kLevelsPerPack; ++index) {
            SCOPED_TRACE(levelName(pack, index));
            const BWLevelData& level = campaignPackData(pack).at(index);
            int bossCount = 0;
            for (const BWWaveData& wave : level.waves) {
                for (const BWSubwaveData& subwave : wave.subwaves) {
                    // Counts bosses of any pack, so a boss that strays into the wrong pack is
                    // caught as well as a repeated one.
                    bossCount +=
                        static_cast<int>(std::count_if(subwave.enemies.begin(), subwave.enemies.end(), isBoss));
                }
            }
            // Levels 0 to 8 must have no boss at all; the checks below concern just the last level
            // of a pack.
            if (index != kLevelsPerPack - 1) {
                EXPECT_EQ(bossCount, 0);
                continue;
            }
            EXPECT_EQ(bossCount, 1);
            // This and the next two ASSERTs each protect a call to back() that follows.
            ASSERT_FALSE(level.waves.empty());
            ASSERT_FALSE(level.waves.back().subwaves.empty());
            const std::vector<int>& last = level.waves.back().subwaves.back().enemies;
            ASSERT_FALSE(last.empty());
            // The boss must be the very last ship of the last subwave of the last wave. As the
            // count is 1, this also fixes which boss the level has.
            EXPECT_EQ(last.back(), bosses[pack]);
        }
    }
}

namespace {

// One subwave as the fixed levels write it: wave and subwave numbers from 1, delay, interval,
// and the release order as runs of (kind, count).
struct FullSubwave {
    int wave;
    int subwave;
    float delay;
    float interval;
    // Order counts, and a kind may return in a later run: {{5, 1}, {3, 1}, {5, 1}} is not the same
    // as {{5, 2}, {3, 1}}.
    std::vector<std::pair<int, int>> runs;
};

// Spells the runs out separately from repeatEnemy and joinEnemies, so a mistake in those helpers
// would not cancel itself out in the comparison.
std::vector<int> expand(const std::vector<std::pair<int, int>>& runs) {
    std::vector<int> out;
    for (const auto& [kind, count] : runs) {
        // The count comes before the value in this form of insert, the reverse of what the
        // argument order in a run suggests. {{0, 1}, {1, 2}} becomes 0, 1, 1.
        out.insert(out.end(), count, kind);
    }
    return out;
}

// Works from the table towards the data. A failed ASSERT leaves just this function, so the test
// still goes on to the next fixed level.
void expectLevel(int pack, int index, const std::vector<FullSubwave>& lines) {
    SCOPED_TRACE(levelName(pack, index));
    const BWLevelData& level = campaignPackData(pack).at(index);
    size_t subwaveTotal = 0;
    for (const BWWaveData& wave : level.waves) {
        subwaveTotal += wave.subwaves.size();
    }
    // The loop below looks up listed subwaves alone, so an extra one in the data would slip
    // through without this total.
    EXPECT_EQ(subwaveTotal, lines.size());
    for (const FullSubwave& line : lines) {
        SCOPED_TRACE("wave " + std::to_string(line.wave) + " subwave " + std::to_string(line.subwave));
        // Table numbers start at 1 and vectors at 0, so a wave number equal to the size is still
        // valid and the lookup subtracts one.
        ASSERT_LE(line.wave, static_cast<int>(level.waves.size()));
        const std::vector<BWSubwaveData>& subwaves = level.waves[line.wave - 1].subwaves;
        ASSERT_LE(line.subwave, static_cast<int>(subwaves.size()));
        const BWSubwaveData& subwave = subwaves[line.subwave - 1];
        // Exact comparison is sound here because the delays and intervals in the fixed tables,
        // such as 1.75 and 2.5, have exact binary forms.
        EXPECT_EQ(subwave.delay, line.delay);
        EXPECT_EQ(subwave.interval, line.interval);
        // Compares the whole release order, so swapping two ships fails even when the counts stay
        // the same.
        EXPECT_EQ(subwave.enemies, expand(line.runs));
    }
}

}  // namespace

TEST(CampaignData, FixedLevelsAreExact) {
    // The first level in full. Its three waves of 3, 3 and 6 ships must also agree with the
    // summary row, so an edit here needs one there.
    expectLevel(0, 0,
                {
                    {1, 1, 0, 3, {{0, 3}}},
                    {2, 1, 0, 3, {{0, 1}, {1, 2}}},
                    {3, 1, 0, 1.75f, {{0, 5}, {1, 1}}},
                });
    // The last level of pack 0. Its second wave has 2 + 15 + 1 = 18 ships, as in the summary, and
    // kind 15 is the final run of the final subwave, as the boss rule demands.
    expectLevel(0, 9,
                {
                    {1, 1, 0, 3, {{0, 3}, {3, 2}, {5, 1}, {1, 3}, {2, 3}, {4, 1}}},
                    {2, 1, 0, 5, {{4, 2}}},
                    {2,
                     2,
                     10,
                     2.5f,
                     {{5, 1},
                      {3, 1},
                      {2, 1},
                      {5, 1},
                      {4, 1},
                      {3, 1},
                      {2, 1},
                      {5, 1},
                      {4, 1},
                      {3, 1},
                      {2, 1},
                      {5, 1},
                      {4, 1},
                      {3, 1},
                      {2, 1}}},
                    {2, 3, 10, 2.5f, {{6, 1}}},
                    {3, 1, 0, 1, {{0, 5}, {3, 5}, {0, 5}, {3, 5}, {5, 5}, {3, 5}}},
                    {4, 1, 0, 2.5f, {{4, 1}, {2, 2}, {1, 3}, {6, 1}}},
                    {5, 1, 0, 2, {{5, 7}, {4, 2}, {5, 2}, {4, 2}, {5, 2}}},
                    {5, 2, 10, 4, {{6, 1}, {2, 4}, {6, 1}, {15, 1}}},
                });
    // The last level of the campaign. Boss 19 has a subwave to itself at the end, which brings the
    // third wave to 19 + 8 + 17 + 9 + 1 = 54 ships.
    expectLevel(2, 9,
                {
                    {1, 1, 0, 1.5f, {{7, 1}, {3, 7}}},
                    {1, 2, 5, 2, {{8, 1}, {2, 6}, {8, 4}}},
                    {1, 3, 5, 2, {{3, 6}, {4, 2}, {3, 5}}},
                    {1, 4, 10, 3, {{2, 8}, {5, 3}, {10, 2}, {5, 4}, {9, 1}}},
                    {2, 1, 0, 3, {{6, 1}, {1, 4}}},
                    {2, 2, 5, 3, {{4, 2}, {7, 5}, {10, 2}}},
                    {2, 3, 7, 1.75f, {{8, 10}, {6, 1}, {11, 1}}},
                    {3, 1, 0, 2, {{8, 10}, {4, 3}, {9, 5}, {11, 1}}},
                    {3, 2, 10, 5, {{10, 8}}},
                    {3, 3, 10, 1.5f, {{8, 1}, {7, 15}, {8, 1}}},
                    {3, 4, 5, 7, {{6, 4}, {10, 1}, {6, 4}}},
                    {3, 5, 7, 9, {{19, 1}}},
                });
}

TEST(CampaignData, EnemyRunsAreBuiltInOrder) {
    EXPECT_EQ(repeatEnemy(3, 5), (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(repeatEnemy(15, 1), (std::vector<int>{15}));
    EXPECT_TRUE(repeatEnemy(2, 0).empty());
    // A negative count has to be caught by the helper itself: passed straight on as a vector size,
    // -4 would turn into a huge unsigned number.
    EXPECT_TRUE(repeatEnemy(2, -4).empty());
    // Lists are joined end to end without sorting or merging, and a bare {5} serves as a list of
    // one ship.
    EXPECT_EQ(joinEnemies({repeatEnemy(0, 2), {5}, repeatEnemy(1, 3)}), (std::vector<int>{0, 0, 5, 1, 1, 1}));
    EXPECT_TRUE(joinEnemies({}).empty());
}
