/*
 * Builds the whole campaign catalogue in the constructor and owns every description until
 * ReleaseInstance. The survival description is kept apart from the packs, so a search by name does
 * not find it.
 */
#include "levels/BWLevelsHelper.h"

BWLevelsHelper* BWLevelsHelper::m_instance = nullptr;

BWLevelsHelper* BWLevelsHelper::instance() {
    if (!m_instance) {
        m_instance = new BWLevelsHelper();
    }
    return m_instance;
}

void BWLevelsHelper::ReleaseInstance() {
    delete m_instance;
    // Lets a later instance() build a new catalogue; pointers handed out before are dead by now.
    m_instance = nullptr;
}

BWLevelsHelper::BWLevelsHelper() {
    // A pack's position in m_packs must equal the number passed to its fill function.
    m_packs.emplace_back();
    fillLevelPack1(m_packs.back(), 0);
    m_packs.emplace_back();
    fillLevelPack2(m_packs.back(), 1);
    m_packs.emplace_back();
    fillLevelPack3(m_packs.back(), 2);
}

BWLevelsHelper::~BWLevelsHelper() {
    for (auto& pack : m_packs) {
        for (BWLevelInfo* level : pack) {
            delete level;
        }
    }
    delete m_freeModeInfo;
}

BWLevelInfo* BWLevelsHelper::getLevelInfo(const std::string& name) const {
    for (const auto& pack : m_packs) {
        for (BWLevelInfo* level : pack) {
            if (level->m_name == name) {
                return level;
            }
        }
    }
    return nullptr;
}

std::string BWLevelsHelper::getLevelName(int pack, int level) {
    return "level_" + std::to_string(pack) + "_" + std::to_string(level);
}

// With three packs of ten, (0, 9) and (2, 8) give true, (2, 9) false. The pack must exist, as it
// is used as an index.
bool BWLevelsHelper::hasNextLevel(int pack, int level) const {
    return pack + 1 < static_cast<int>(m_packs.size()) ||
           level + 1 < static_cast<int>(m_packs[static_cast<std::size_t>(pack)].size());
}

BWLevelInfo* BWLevelsHelper::getFreeModeInfo() {
    if (!m_freeModeInfo) {
        using T = BWTurret;
        m_freeModeInfo = new BWLevelInfo(
            "freeMode", {}, 100,
            {{T::Laser, 5}, {T::Plasma, 5}, {T::Torpedo, 5}, {T::Beam, 3}, {T::Flak, 3}, {T::Shock, 3}}, {}, 3, 75, {});
    }
    return m_freeModeInfo;
}
