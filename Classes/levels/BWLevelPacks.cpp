// The three fill functions: each turns its pack's data into ten level
// descriptions, with the waves exactly as the data lists them.
#include "levels/BWCampaignData.h"
#include "levels/BWLevelsHelper.h"

namespace {

// Passed alike to each campaign level built here.
constexpr int kSlotPrice = 75;
// Pairs by position with a level's turretLimits: entry 3 there is the limit for Beam here.
// Reordering one list without the other would hand limits to the wrong turret kinds.
constexpr BWTurret::TurretTypes kLimitOrder[6] = {BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo,
                                                  BWTurret::Beam,  BWTurret::Flak,   BWTurret::Shock};

// Appends one description for each entry of the pack's data. The entry's index becomes the level
// number in its name, so the fifth entry of pack 1 is "level_1_4".
void fillPack(std::vector<BWLevelInfo*>& levels, int pack) {
    const std::vector<BWLevelData>& data = campaignPackData(pack);
    for (std::size_t index = 0; index < data.size(); ++index) {
        const BWLevelData& level = data[index];
        std::map<BWTurret::TurretTypes, int> limits;
        for (int k = 0; k < 6; ++k) {
            // Kinds a level does not offer are simply left out.
            if (level.turretLimits[static_cast<std::size_t>(k)] > 0) {
                limits[kLimitOrder[k]] = level.turretLimits[static_cast<std::size_t>(k)];
            }
        }
        std::vector<BWLevelInfo::PredefinedTurret> atStart;
        for (const BWTurretAtStartData& turret : level.turretsAtStart) {
            atStart.push_back({static_cast<BWTurret::TurretTypes>(turret.type), turret.slot, turret.level});
        }
        std::vector<std::pair<BWTurret::TurretTypes, int>> notices;
        for (const auto& [kind, turretLevel] : level.notices) {
            notices.emplace_back(static_cast<BWTurret::TurretTypes>(kind), turretLevel);
        }
        // The vector receives owning raw pointers; BWLevelsHelper's destructor deletes them.
        levels.push_back(new BWLevelInfo(BWLevelsHelper::getLevelName(pack, static_cast<int>(index)), level.waves,
                                         level.money, limits, atStart, level.freeSlots, kSlotPrice, notices));
    }
}

}  // namespace

// The pack argument alone picks the data and the names; BWLevelsHelper passes 0 here, 1 and 2 to
// the next two.
void fillLevelPack1(std::vector<BWLevelInfo*>& levels, int pack) {
    fillPack(levels, pack);
}
void fillLevelPack2(std::vector<BWLevelInfo*>& levels, int pack) {
    fillPack(levels, pack);
}
void fillLevelPack3(std::vector<BWLevelInfo*>& levels, int pack) {
    fillPack(levels, pack);
}
