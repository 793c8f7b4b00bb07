#include "battle/BWLevel.h"

#include "Services.h"
#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"

#include <nlohmann/json.hpp>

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

void BWLevel::describeSuperWeaponsAndSurvival(nlohmann::ordered_json& state) const {
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    const BWFreeModeManager* survival = m_freeModeManager;
    state["meteors"] = profile->meteors();
    state["mines"] = profile->mines();
    state["healths"] = profile->healths();
    state["mines_on_field"] = m_projectilesManager ? m_projectilesManager->minesOnField() : 0;
    state["defeats"] = m_defeats;
    state["survival_running"] = survival && survival->isRunning();
    state["survival_seconds"] = survival ? survival->seconds() : 0;
    state["survival_timer"] = survival && survival->timerLabel() ? survival->timerLabel()->getString() : "";
    state["survival_difficulty"] = survival ? survival->difficulty() : 0.0f;
    state["survival_record"] = BWPlayerInfo::freeModeRecord();
}
