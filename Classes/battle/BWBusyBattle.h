// The busiest battle a level can show: five top-level turrets of mixed kinds
// and the level's biggest wave under way. The benchmarks measure it, natively
// and in the browser (--scene busy:P:L). No player earns that much gold in
// one level, so the turrets are put up rather than bought, and such a battle
// is kept out of the player's progress.
#pragma once

namespace engine {
class Scene;
}
class BWLevel;
class BWLevelInfo;

namespace busy_battle {

/// The index of the level's wave with the most ships (the first of equals).
int busiestWave(const BWLevelInfo& info);
/// Closes the window a level may open on (a teaching page, a new-turret
/// notice) and puts the five turrets up on slots 0 to 4.
void putUpTurrets(BWLevel& level);
/// Sends the busiest wave next; returns its index.
int sendBusiestWave(BWLevel& level);

/// The level as a scene of its own: the turrets go up on its first frame and
/// the wave follows once they have risen.
engine::Scene* scene(int pack, int level);

}  // namespace busy_battle
