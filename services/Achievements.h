// The fifty achievements: their names, what earns them, and the ladder of the
// player's counter each one sits on. The index is the one the game reports.
#pragma once

#include <array>
#include <string>

#include "DeploymentSettings.h"

namespace services {

/// The player profile's counters that achievements climb.
enum class AchievementCounter {
    ShipsDestroyed,  // every weapon
    ByLaser,
    ByPlasma,
    ByTorpedo,  // the torpedo turret's rockets
    ByMeteor,
    ByMines,
    ThreeStarLevels,
    SurvivalMinutes,
};

struct Achievement {
    int index;
    const char* name;
    const char* description;
    AchievementCounter counter;
    /// The counter value that earns it.
    int goal;
};

const std::array<Achievement, kAchievementCount>& achievementCatalog();

/// The catalogue entry for an index; null outside 0 to 49.
const Achievement* findAchievement(int index);

}  // namespace services
