// The campaign's content as plain data: three packs of ten levels, each with
// its waves, money, slots, turret limits, turrets at start and notices. The
// fill functions of the level catalogue turn it into level descriptions.
//
// Enemy kinds are BWEnemy::Type numbers (0 to 11 assault ships, 15, 17, 19
// the bosses); turret kinds are BWTurret::TurretTypes numbers (1 laser,
// 2 plasma, 3 torpedo, 6 beam, 7 flak, 8 shock).
#pragma once

#include <array>
#include <utility>
#include <vector>

struct BWSubwaveData {
    float delay;     // seconds before the first release
    float interval;  // seconds between releases, and after the last one
    std::vector<int> enemies;
};

struct BWWaveData {
    std::vector<BWSubwaveData> subwaves;
};

struct BWTurretAtStartData {
    int type;
    int slot;   // 0 to 4
    int level;  // 1 to 5
};

struct BWLevelData {
    int money;
    int freeSlots;
    /// Highest turret level per kind, in the order laser, plasma, torpedo, beam, flak, shock; 0 = not offered.
    std::array<int, 6> turretLimits;
    std::vector<BWTurretAtStartData> turretsAtStart;
    /// (turret kind, level) notices shown at the start.
    std::vector<std::pair<int, int>> notices;
    std::vector<BWWaveData> waves;
};

/// The ten levels of a pack (0, 1 or 2), in play order.
const std::vector<BWLevelData>& campaignPackData(int pack);

/// The enemies of all the wave's subwaves.
int enemyCount(const BWWaveData& wave);

/// Builds the enemy list "k x n" style: repeat(3, 5) is five enemies of kind 3.
std::vector<int> repeatEnemy(int kind, int count);
