// The level catalogue: every campaign level's description (three packs of
// ten), built once on first use, and the survival description, built when
// first asked for. Lives until shutdown.
#pragma once

#include "levels/BWLevelInfo.h"

#include <string>
#include <vector>

class BWLevelsHelper {
public:
    static BWLevelsHelper* instance();
    static void ReleaseInstance();

    /// No bounds check: callers pass positions that exist.
    BWLevelInfo* getLevelInfo(int pack, int level) const { return m_packs[pack][level]; }
    /// The first campaign level with this name, or null.
    BWLevelInfo* getLevelInfo(const std::string& name) const;
    const std::vector<BWLevelInfo*>& getLevelsInPack(int pack) const { return m_packs[pack]; }
    const std::vector<std::vector<BWLevelInfo*>>& packs() const { return m_packs; }
    /// "level_P_L", both counted from 0.
    static std::string getLevelName(int pack, int level);
    /// False only for the last level of the last pack.
    bool hasNextLevel(int pack, int level) const;
    BWLevelInfo* getFreeModeInfo();

private:
    BWLevelsHelper();
    ~BWLevelsHelper();

    static BWLevelsHelper* m_instance;
    std::vector<std::vector<BWLevelInfo*>> m_packs;
    BWLevelInfo* m_freeModeInfo = nullptr;
};

/// Append the ten levels of a pack, in play order.
void fillLevelPack1(std::vector<BWLevelInfo*>& levels, int pack);
void fillLevelPack2(std::vector<BWLevelInfo*>& levels, int pack);
void fillLevelPack3(std::vector<BWLevelInfo*>& levels, int pack);
