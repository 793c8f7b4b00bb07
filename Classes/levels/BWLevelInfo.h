// One level's immutable description: its waves, starting money, which turret
// kinds may be built and up to which level, the turrets standing at the
// start, the open slots and the price of another, and the new-turret
// notices. Shared by every play of the level; owned by the level catalogue.
#pragma once

#include "levels/BWCampaignData.h"
#include "turrets/BWTurret.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class BWLevelInfo {
public:
    enum LevelStatus : int { LOCKED = 0, OPEN = 1, ONE_STAR = 2, TWO_STARS = 3, THREE_STARS = 4 };

    struct PredefinedTurret {
        BWTurret::TurretTypes type;
        int slot;   // 0 to 4
        int level;  // 1 to 5
    };

    BWLevelInfo(const std::string& name, std::vector<BWWaveData> waves, int money,
                std::map<BWTurret::TurretTypes, int> turretLevels, std::vector<PredefinedTurret> predefinedTurrets,
                int freeSlots, int slotPrice, std::vector<std::pair<BWTurret::TurretTypes, int>> newTurrets);
    BWLevelInfo(const BWLevelInfo&) = delete;
    BWLevelInfo& operator=(const BWLevelInfo&) = delete;

    /// The highest level of a turret kind in this level; 0 when the kind is not offered.
    int turretLevel(BWTurret::TurretTypes type) const;

    const std::string m_name;
    /// The waves in play order, as plain data (kinds, delays, intervals);
    /// empty for survival. Every play builds its own live waves from it, so
    /// nothing one play leaves pending reaches the next.
    const std::vector<BWWaveData> m_waves;
    const int m_money;
    const std::map<BWTurret::TurretTypes, int> m_turretLevels;
    const std::vector<PredefinedTurret> m_predefinedTurrets;
    const int m_freeSlots;
    const int m_slotPrice;
    const std::vector<std::pair<BWTurret::TurretTypes, int>> m_newTurrets;
};
