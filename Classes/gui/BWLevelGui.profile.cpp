// How the HUD hears the profile: the gold label and the super-weapon counters
// follow the profile, and gold spent has the level recheck its upgrade
// markers.
#include "gui/BWLevelGui.h"
#include "battle/BWLevel.h"

bool BWLevelGui::isTheRunningLevelsHud() const {
    return m_level.isCurrent() && m_level.gui() == this;
}

void BWLevelGui::levelMoneyChanged(int gold) {
    if (isTheRunningLevelsHud()) {
        updateMoney(gold);
    }
}

void BWLevelGui::levelStockChanged(BWPlayerInfo::Stock kind) {
    if (!isTheRunningLevelsHud()) {
        return;
    }
    switch (kind) {
        case BWPlayerInfo::Stock::Meteors:
            updateMeteors();
            break;
        case BWPlayerInfo::Stock::Mines:
            updateMines();
            break;
        case BWPlayerInfo::Stock::Healths:
            updateHealths();
            break;
    }
}

void BWLevelGui::levelUpgradesToRecheck() {
    if (isTheRunningLevelsHud()) {
        m_level.checkTurretsForUpgradesAvailable();
    }
}
