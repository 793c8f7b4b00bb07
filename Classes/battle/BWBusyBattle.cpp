#include "battle/BWBusyBattle.h"

#include "battle/BWLevel.h"
#include "battle/BWWaveManager.h"
#include "engine/Scene.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindow.h"
#include "levels/BWCampaignData.h"
#include "levels/BWLevelInfo.h"
#include "levels/BWLevelsHelper.h"
#include "turrets/BWTurretSlot.h"

#include <cstddef>

namespace busy_battle {

namespace {
// The turrets take this long to rise out of their slots and start firing.
constexpr float kRiseSeconds = 2.0f;
}  // namespace

int busiestWave(const BWLevelInfo& info) {
    int best = 0, most = -1;
    for (std::size_t i = 0; i < info.m_waves.size(); ++i) {
        const int ships = enemyCount(info.m_waves[i]);
        if (ships > most) {
            most = ships;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void putUpTurrets(BWLevel& level) {
    if (BWWindow* opening = level.gui()->currentWindow()) {
        level.gui()->closeWindow(opening, true);
    }
    const BWTurret::TurretTypes kinds[5] = {BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo, BWTurret::Beam,
                                            BWTurret::Flak};
    for (int slot = 0; slot < 5; ++slot) {
        // A turret the level starts with makes way.
        if (BWTurretSlot* place = level.gui()->getSlot(slot); place && place->turret()) {
            level.takeTurretOff(place->turret());
        }
        // Beam and flak turrets top out at level 3.
        const int top = kinds[slot] == BWTurret::Beam || kinds[slot] == BWTurret::Flak ? 3 : 5;
        level.addTurretToSlot(kinds[slot], slot, top);
    }
}

int sendBusiestWave(BWLevel& level) {
    const BWLevelInfo* info = BWLevelsHelper::instance()->getLevelInfo(level.pack(), level.levelIndex());
    const int wave = busiestWave(*info);
    level.waveManager()->m_nextWave = wave;
    level.startNextWave();
    return wave;
}

engine::Scene* scene(int pack, int level) {
    engine::Scene* scene = BWLevel::scene(pack, level);
    BWLevel* battle = BWLevel::current();
    if (!scene || !battle) {
        return scene;
    }
    battle->keepOutOfProgress();
    // On the scene, not the level: the level's own timers wait while the
    // window it opens on is up, and these close that window.
    scene->scheduleOnce(
        "busy turrets", [battle](float) { putUpTurrets(*battle); }, 0);
    scene->scheduleOnce(
        "busy wave", [battle](float) { sendBusiestWave(*battle); }, kRiseSeconds);
    return scene;
}

}  // namespace busy_battle
