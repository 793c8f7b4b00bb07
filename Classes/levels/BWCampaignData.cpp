// The campaign's packs, built once from the per-pack level tables.
#include "levels/BWCampaignData.h"

#include "levels/BWLevelPackData.h"

const std::vector<BWLevelData>& campaignPackData(int pack) {
    // The first call builds all three packs and later calls reuse them, so returned references
    // stay valid until static destruction.
    static const std::vector<BWLevelData> packs[] = {levelPack1Data(), levelPack2Data(), levelPack3Data()};
    static const std::vector<BWLevelData> none;
    // Pack -1 or 3 gets the shared empty list.
    if (pack < 0 || pack >= static_cast<int>(std::size(packs))) {
        return none;
    }
    return packs[pack];
}

std::vector<int> repeatEnemy(int kind, int count) {
    // Parentheses matter here: braces would make a two-element list of count and kind. A negative
    // count becomes 0 instead of converting to a huge size.
    return std::vector<int>(count > 0 ? count : 0, kind);
}

std::vector<int> joinEnemies(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> enemies;
    for (const std::vector<int>& run : runs) {
        enemies.insert(enemies.end(), run.begin(), run.end());
    }
    return enemies;
}

int enemyCount(const BWWaveData& wave) {
    int count = 0;
    for (const BWSubwaveData& subwave : wave.subwaves) {
        count += static_cast<int>(subwave.enemies.size());
    }
    return count;
}
