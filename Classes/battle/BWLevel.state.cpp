#include "battle/BWLevel.h"

#include "battle/BWBase.h"
#include "battle/BWBattleHash.h"
#include "battle/BWWaveManager.h"
#include "core/BWStateDump.h"
#include "engine/Director.h"
#include "progress/BWPlayerInfo.h"
#include "progress/BWProgressNotice.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>
#include <vector>

// ---- what a test or a script sees ----------------------------------------------------------

namespace {
using BWStateDump::sceneBox;
using BWStateDump::toTenths;

// Where the player sees and taps the HUD's controls (only those shown), the
// open window's close button and the base's tower: what a test of the
// layout checks.
void describeLayout(const BWLevel::Hud* hud, const BWBase* base, nlohmann::ordered_json& state) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    state["visible"] = {std::lround(visible.width), std::lround(visible.height)};
    nlohmann::ordered_json& shown = state["controls"] = nlohmann::ordered_json::object();
    if (!hud) {
        return;
    }
    hud->describeControls(shown);
    if (const engine::Node* tower = base ? base->m_topPart : nullptr; tower && BWStateDump::isShown(tower)) {
        shown["base_tower"] = sceneBox(tower);
    }
}

nlohmann::ordered_json describeEnemies(const engine::RefArray<BWEnemy>& enemies) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& enemy : enemies) {
        list.push_back({{"kind", static_cast<int>(enemy->type())},
                        {"x", toTenths(enemy->position().x)},
                        {"y", toTenths(enemy->position().y)},
                        {"health", enemy->health()}});
    }
    return list;
}

nlohmann::ordered_json describeTurrets(const engine::RefArray<BWTurret>& turrets) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& turret : turrets) {
        list.push_back({{"kind", static_cast<int>(turret->type())},
                        {"level", turret->level()},
                        {"slot", turret->slot() ? turret->slot()->tag() : -1},
                        {"state", static_cast<int>(turret->state())}});
    }
    return list;
}

}  // namespace

nlohmann::ordered_json BWLevel::describeState() const {
    nlohmann::ordered_json state = {
        {"pack", m_pack},
        {"level", m_levelIndex},
        {"survival", m_isFreeMode},
        {"gold", BWPlayerInfo::instance()->moneyTotal()},
        {"base_health", m_base ? m_base->m_hp : 0.0f},
        {"base_max_health", m_base ? m_base->m_maxHp : 0.0f},
        {"waves_started", getWaveNum()},
        {"waves_total", m_waveManager ? m_waveManager->wavesTotal() : 0},
        {"enemies_killed", m_killed},
        {"speed", m_speed},
        {"paused", m_isPaused},
        {"won", m_won},
        {"lost", m_lost},
    };
    describeSuperWeaponsAndSurvival(state);
    // How far a shake has moved the field, to a hundredth of a point, and the
    // ships the waves bring in all.
    state["field_offset"] = {std::round(position().x * 100.0) / 100, std::round(position().y * 100.0) / 100};
    state["enemies_total"] = m_waveManager ? m_waveManager->enemiesTotal() : 0;
    state["progress_notice"] = BWProgressNotice::shownText();
    // A replay of a recorded game must end on the same hash as the game itself.
    state["hash"] = battleHashText(*this);
    state["frames_played"] = framesPlayed();
    state["enemies"] = describeEnemies(*m_enemies);
    state["turrets"] = describeTurrets(*m_turrets);
    state["slots"] = m_hud ? m_hud->describeSlots() : nlohmann::ordered_json::array();
    // The super-weapon stocks are with the survival figures above.
    state["free_slots"] = m_freeSlots;
    state["slot_price"] = m_slotPrice;
    if (m_hud) {
        m_hud->describeWindow(state);
    } else {
        state["window"] = nullptr;
        state["slot_mode"] = 0;
        state["tutorial_page"] = 0;
    }
    state["level_info_shown"] = m_levelInfoShown;
    describeLayout(m_hud, m_base, state);
    if (m_hud) {
        m_hud->describeOpenWindow(state);
    }
    return state;
}

std::uint64_t BWLevel::framesPlayed() const {
    return engine::Director::instance().frameCount() - m_firstFrame;
}
