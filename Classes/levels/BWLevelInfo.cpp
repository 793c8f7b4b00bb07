#include "levels/BWLevelInfo.h"

BWLevelInfo::BWLevelInfo(const std::string& name, engine::RefArray<BWEnemyWave>* waves, int money,
                         std::map<BWTurret::TurretTypes, int> turretLevels,
                         std::vector<PredefinedTurret> predefinedTurrets, int freeSlots, int slotPrice,
                         std::vector<std::pair<BWTurret::TurretTypes, int>> newTurrets)
    : m_name(name),
      m_waves(waves),
      m_money(money),
      m_turretLevels(std::move(turretLevels)),
      m_predefinedTurrets(std::move(predefinedTurrets)),
      m_freeSlots(freeSlots),
      m_slotPrice(slotPrice),
      m_newTurrets(std::move(newTurrets)) {
    if (m_waves) {
        m_waves->retain();
    }
}

BWLevelInfo::~BWLevelInfo() {
    if (m_waves) {
        m_waves->release();
    }
}

int BWLevelInfo::turretLevel(BWTurret::TurretTypes type) const {
    auto it = m_turretLevels.find(type);
    return it == m_turretLevels.end() ? 0 : it->second;
}
