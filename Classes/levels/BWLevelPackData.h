// The campaign's levels, one source file per pack, and the small helpers the
// pack files use to write their waves readably.
#pragma once

#include <initializer_list>
#include <vector>

#include "levels/BWCampaignData.h"

/// The ten levels of pack 0 (level_0_0 to level_0_9), in play order.
std::vector<BWLevelData> levelPack1Data();
/// The ten levels of pack 1 (level_1_0 to level_1_9), in play order.
std::vector<BWLevelData> levelPack2Data();
/// The ten levels of pack 2 (level_2_0 to level_2_9), in play order.
std::vector<BWLevelData> levelPack3Data();

/// Concatenates runs of enemies in order: joinEnemies({repeatEnemy(0, 3), {5}}) is 0, 0, 0, 5.
std::vector<int> joinEnemies(std::initializer_list<std::vector<int>> runs);

namespace bwcampaign {

// Turret kinds (BWTurret::TurretTypes numbers) for turrets at start and notices.
constexpr int kLaser = 1;
constexpr int kPlasma = 2;
constexpr int kTorpedo = 3;
constexpr int kBeam = 6;
constexpr int kFlak = 7;
constexpr int kShock = 8;

/// One wave: its subwaves in release order.
inline BWWaveData wave(std::initializer_list<BWSubwaveData> subwaves) {
    return BWWaveData{subwaves};
}

}  // namespace bwcampaign
