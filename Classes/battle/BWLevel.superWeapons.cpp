#include "battle/BWLevel.h"

#include "Services.h"
#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"

#include <cstdio>
#include <cstdlib>

// ---- super weapons and survival --------------------------------------------------------

namespace {
constexpr int kMeteorsPerStrike = 20;
// Each bomb waits a drawn number of these steps (0 to 9) before it drops.
constexpr float kMeteorDelayStep = 0.2f;
}  // namespace

void BWLevel::launchMeteors() {
    services::log_event("meteors_used");
    // On the level node itself: a pause holds the bombs still to come, while
    // the game speed leaves them alone (they are not battle time).
    for (int i = 0; i < kMeteorsPerStrike; ++i) {
        const float delay = static_cast<float>(lrand48() % 10) * kMeteorDelayStep;
        runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                                if (m_projectilesManager) {
                                                    m_projectilesManager->addMeteor();
                                                }
                                            })}));
    }
}

bool BWLevel::useHealth() {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    if (profile->healths() <= 0 || !m_base || m_base->m_hp >= m_base->m_maxHp) {
        return false;
    }
    services::log_event("health_used");
    profile->healths(profile->healths() - 1);
    m_base->restore();
    // A base standing again can fall again, and that is a defeat of its own.
    m_lost = false;
    checkAliveEnemies();
    return true;
}

BWEnemy* BWLevel::addFreeModeEnemy(BWEnemy::Type type) {
    return addEnemy(type, 0, 0);
}

std::string BWLevel::describeSuperWeaponsAndSurvival() const {
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    const BWFreeModeManager* survival = m_freeModeManager;
    char buffer[320];
    std::snprintf(buffer, sizeof buffer,
                  "\"meteors\": %d, \"mines\": %d, \"healths\": %d, \"mines_on_field\": %d, \"defeats\": %d, "
                  "\"survival_running\": %s, \"survival_seconds\": %d, \"survival_timer\": \"%s\", "
                  "\"survival_difficulty\": %g, \"survival_record\": %d, ",
                  profile->meteors(), profile->mines(), profile->healths(),
                  m_projectilesManager ? m_projectilesManager->minesOnField() : 0, m_defeats,
                  survival && survival->isRunning() ? "true" : "false", survival ? survival->seconds() : 0,
                  survival && survival->timerLabel() ? survival->timerLabel()->getString().c_str() : "",
                  survival ? static_cast<double>(survival->difficulty()) : 0.0, BWPlayerInfo::freeModeRecord());
    return buffer;
}
