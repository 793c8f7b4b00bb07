#include "battle/BWLevel.h"

#include "battle/BWBase.h"
#include "battle/BWBattleHash.h"
#include "battle/BWWaveManager.h"
#include "engine/Director.h"
#include "gui/BWLevelGui.h"
#include "gui/BWTutorialWindow.h"
#include "gui/BWWindow.h"
#include "gui/BWWindowParts.h"
#include "progress/BWPlayerInfo.h"
#include "progress/BWProgressNotice.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"
#include "turrets/BWTurretSlotArea.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>
#include <vector>

// ---- what a test or a script sees ----------------------------------------------------------

namespace {
// A node shown on screen: it and every parent visible.
bool isShown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Scene points to a tenth, as the dump has always given them: a test reads a
// place, not the float's last bits.
double toTenths(float value) {
    return std::round(static_cast<double>(value) * 10) / 10;
}

// A node's box in scene points, [x, y, w, h] from the bottom left.
nlohmann::ordered_json sceneBox(const engine::Node* node) {
    const engine::Rect box =
        node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox()) : node->boundingBox();
    return {toTenths(box.origin.x), toTenths(box.origin.y), toTenths(box.size.width), toTenths(box.size.height)};
}

// Where the player sees and taps the HUD's controls (only those shown), and
// the open window's close button: what a test of the layout checks.
void describeLayout(const BWLevelGui* gui, const BWBase* base, nlohmann::ordered_json& state) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    state["visible"] = {std::lround(visible.width), std::lround(visible.height)};
    nlohmann::ordered_json& shown = state["controls"] = nlohmann::ordered_json::object();
    if (!gui) {
        return;
    }
    const std::vector<std::pair<const char*, const engine::Node*>> controls = {
        {"pause", gui->pauseButton()},
        {"next_wave", gui->nextWaveButton()},
        {"speed_up", gui->speedUpButton()},
        {"normal_speed", gui->normalSpeedButton()},
        {"meteors", gui->meteorButton()},
        {"mines", gui->mineButton()},
        {"shop_right", gui->shopButton(0)},
        {"shop_left", gui->shopButton(1)},
        {"repair", gui->repairButton()},
        {"health_bar", gui->healthTrack()},
        {"gold_panel", gui->goldPanel()},
        {"window_close", gui->currentWindow() ? gui->currentWindow()->closeButton() : nullptr},
        {"base_tower", base ? base->m_topPart : nullptr},
    };
    for (const auto& [name, node] : controls) {
        if (node && isShown(node)) {
            shown[name] = sceneBox(node);
        }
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

nlohmann::ordered_json describeSlots(const BWLevelGui* gui) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int tag = 0; gui && gui->getSlot(tag); ++tag) {
        const BWTurretSlot* slot = gui->getSlot(tag);
        nlohmann::ordered_json entry = {{"slot", tag},
                                        {"state", static_cast<int>(slot->state())},
                                        {"x", toTenths(slot->position().x)},
                                        {"y", toTenths(slot->position().y)}};
        // The ring the player taps, when the slot shows one.
        for (const engine::Node* ring :
             {slot->area()->openMarker(), slot->area()->closedMarker(), slot->area()->moveMarker()}) {
            if (ring && isShown(ring)) {
                entry["ring"] = sceneBox(ring);
                break;
            }
        }
        entry["platform"] = sceneBox(slot->platform());
        list.push_back(std::move(entry));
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
    state["slots"] = describeSlots(m_gui);
    // The super-weapon stocks are with the survival figures above.
    const BWWindow* window = m_gui ? m_gui->currentWindow() : nullptr;
    const auto* tutorial = dynamic_cast<const BWTutorialWindow*>(window);
    state["free_slots"] = m_freeSlots;
    state["slot_price"] = m_slotPrice;
    state["window"] = window ? nlohmann::ordered_json(window->tag()) : nlohmann::ordered_json();
    state["slot_mode"] = m_gui ? static_cast<int>(m_gui->slotMode()) : 0;
    state["tutorial_page"] = tutorial ? tutorial->page() : 0;
    state["level_info_shown"] = m_levelInfoShown;
    describeLayout(m_gui, m_base, state);
    // The open window's own figures, when it shows any.
    state.update(BWWindowParts::describe(window));
    return state;
}

std::uint64_t BWLevel::framesPlayed() const {
    return engine::Director::instance().frameCount() - m_firstFrame;
}
