/*
 * Takes a level's settings by value, moves the containers into const members, and looks up turret
 * limits in the stored map.
 */
#include "levels/BWLevelInfo.h"

BWLevelInfo::BWLevelInfo(const std::string& name, std::vector<BWWaveData> waves, int money,
                         std::map<BWTurret::TurretTypes, int> turretLevels,
                         std::vector<PredefinedTurret> predefinedTurrets, int freeSlots, int slotPrice,
                         std::vector<std::pair<BWTurret::TurretTypes, int>> newTurrets)
    : m_name(name),
      m_waves(std::move(waves)),
      m_money(money),
      m_turretLevels(std::move(turretLevels)),
      m_predefinedTurrets(std::move(predefinedTurrets)),
      m_freeSlots(freeSlots),
      m_slotPrice(slotPrice),
      m_newTurrets(std::move(newTurrets)) {}

int BWLevelInfo::turretLevel(BWTurret::TurretTypes type) const {
    auto it = m_turretLevels.find(type);
    // Uses find because operator[] needs a non-const map; a kind without an entry reads as 0.
    return it == m_turretLevels.end() ? 0 : it->second;
}
