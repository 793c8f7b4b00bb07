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

#include "engine/Director.h"

#include <cstdio>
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

// A node's box in scene points, [x, y, w, h] from the bottom left.
std::string sceneBox(const engine::Node* node) {
    const engine::Rect box =
        node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox()) : node->boundingBox();
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f, %.1f]", box.origin.x, box.origin.y, box.size.width,
                  box.size.height);
    return text;
}

// Where the player sees and taps the HUD's controls (only those shown), and
// the open window's close button: what a test of the layout checks.
std::string describeLayout(const BWLevelGui* gui, const BWBase* base) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    char text[96];
    std::snprintf(text, sizeof text, "\"visible\": [%.0f, %.0f], \"controls\": {", visible.width, visible.height);
    std::string json = text;
    if (!gui) {
        return json + "}";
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
    bool first = true;
    for (const auto& [name, node] : controls) {
        if (node && isShown(node)) {
            json += std::string(first ? "" : ", ") + "\"" + name + "\": " + sceneBox(node);
            first = false;
        }
    }
    return json + "}";
}
}  // namespace

std::string BWLevel::describeState() const {
    char buffer[256];
    std::string json = "{";
    std::snprintf(buffer, sizeof buffer,
                  "\"pack\": %d, \"level\": %d, \"survival\": %s, \"gold\": %d, \"base_health\": %g, "
                  "\"base_max_health\": %g, \"waves_started\": %d, \"waves_total\": %d, \"enemies_killed\": %d, "
                  "\"speed\": %g, \"paused\": %s, \"won\": %s, \"lost\": %s, ",
                  m_pack, m_levelIndex, m_isFreeMode ? "true" : "false", BWPlayerInfo::instance()->moneyTotal(),
                  m_base ? m_base->m_hp : 0.0, m_base ? m_base->m_maxHp : 0.0, getWaveNum(),
                  m_waveManager ? m_waveManager->wavesTotal() : 0, m_killed, m_speed, m_isPaused ? "true" : "false",
                  m_won ? "true" : "false", m_lost ? "true" : "false");
    json += buffer;
    json += describeSuperWeaponsAndSurvival();
    // How far a shake has moved the field, and the ships the waves bring in all.
    std::snprintf(buffer, sizeof buffer, "\"field_offset\": [%.2f, %.2f], \"enemies_total\": %d, ", position().x,
                  position().y, m_waveManager ? m_waveManager->enemiesTotal() : 0);
    json += buffer;
    json += "\"progress_notice\": " + BWProgressNotice::shownTextAsJson() + ", ";
    // A replay of a recorded game must end on the same hash as the game itself.
    json += "\"hash\": \"" + battleHashText(*this) + "\", ";
    json += "\"frames_played\": " + std::to_string(framesPlayed()) + ", ";
    json += "\"enemies\": [";
    bool first = true;
    for (const auto& enemy : *m_enemies) {
        std::snprintf(buffer, sizeof buffer, "%s{\"kind\": %d, \"x\": %.1f, \"y\": %.1f, \"health\": %g}",
                      first ? "" : ", ", static_cast<int>(enemy->type()), enemy->position().x, enemy->position().y,
                      enemy->health());
        json += buffer;
        first = false;
    }
    json += "], \"turrets\": [";
    first = true;
    for (const auto& turret : *m_turrets) {
        std::snprintf(buffer, sizeof buffer, "%s{\"kind\": %d, \"level\": %d, \"slot\": %d, \"state\": %d}",
                      first ? "" : ", ", static_cast<int>(turret->type()), turret->level(),
                      turret->slot() ? turret->slot()->tag() : -1, static_cast<int>(turret->state()));
        json += buffer;
        first = false;
    }
    json += "], \"slots\": [";
    first = true;
    for (int tag = 0; m_gui && m_gui->getSlot(tag); ++tag) {
        const BWTurretSlot* slot = m_gui->getSlot(tag);
        std::snprintf(buffer, sizeof buffer, "%s{\"slot\": %d, \"state\": %d, \"x\": %.1f, \"y\": %.1f, ",
                      first ? "" : ", ", tag, static_cast<int>(slot->state()), slot->position().x, slot->position().y);
        json += buffer;
        // The ring the player taps, when the slot shows one.
        const char* separator = "";
        for (const engine::Node* ring :
             {slot->area()->openMarker(), slot->area()->closedMarker(), slot->area()->moveMarker()}) {
            if (ring && isShown(ring)) {
                json += "\"ring\": " + sceneBox(ring);
                separator = ", ";
                break;
            }
        }
        json += std::string(separator) + "\"platform\": " + sceneBox(slot->platform()) + "}";
        first = false;
    }
    // The super-weapon stocks are in the part above.
    const BWWindow* window = m_gui ? m_gui->currentWindow() : nullptr;
    const auto* tutorial = dynamic_cast<const BWTutorialWindow*>(window);
    std::snprintf(
        buffer, sizeof buffer,
        "], \"free_slots\": %d, \"slot_price\": %d, \"window\": %s, \"slot_mode\": %d, \"tutorial_page\": %d, "
        "\"level_info_shown\": %s, ",
        m_freeSlots, m_slotPrice, window ? std::to_string(window->tag()).c_str() : "null",
        m_gui ? static_cast<int>(m_gui->slotMode()) : 0, tutorial ? tutorial->page() : 0,
        m_levelInfoShown ? "true" : "false");
    json += buffer;
    json += describeLayout(m_gui, m_base) + "}";
    // The open window's own figures, when it shows any.
    const std::string windowState = BWWindowParts::describe(window);
    if (!windowState.empty()) {
        json.insert(json.size() - 1, ", " + windowState);
    }
    return json;
}

std::uint64_t BWLevel::framesPlayed() const {
    return engine::Director::instance().frameCount() - m_firstFrame;
}
