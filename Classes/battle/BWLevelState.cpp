#include "BWLevel.h"

#include "BWBase.h"
#include "BWBattleHash.h"
#include "BWLevelGui.h"
#include "BWPlayerInfo.h"
#include "BWTurret.h"
#include "BWTurretSlot.h"
#include "BWTutorialWindow.h"
#include "BWWaveManager.h"
#include "BWWindow.h"
#include "BWWindowParts.h"
#include "engine/Director.h"

#include <cstdio>

// ---- what a test or a script sees ----------------------------------------------------------

std::string BWLevel::describeState() const {
    // Shared by all the formatted pieces. snprintf cuts a piece at 255 characters, which would
    // break the JSON, so a field added to a piece must still fit.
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
    // A replay of a recorded game must end on the same hash as the game itself.
    json += "\"hash\": \"" + battleHashText(*this) + "\", ";
    json += "\"frames_played\": " + std::to_string(framesPlayed()) + ", ";
    json += "\"enemies\": [";
    // Keeps the comma out of the first entry: the separator is written in front of each later one,
    // and an empty list stays [].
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
        // A turret without a slot reports slot -1, since 0 is a real tag.
        std::snprintf(buffer, sizeof buffer, "%s{\"kind\": %d, \"level\": %d, \"slot\": %d, \"state\": %d}",
                      first ? "" : ", ", static_cast<int>(turret->type()), turret->level(),
                      turret->slot() ? turret->slot()->tag() : -1, static_cast<int>(turret->state()));
        json += buffer;
        first = false;
    }
    json += "], \"slots\": [";
    first = true;
    // Slots are asked for by tag from 0 until one is missing, so tags must run without gaps: with
    // 0, 1 and 3 the list would end after 1.
    for (int tag = 0; m_gui && m_gui->getSlot(tag); ++tag) {
        const BWTurretSlot* slot = m_gui->getSlot(tag);
        std::snprintf(buffer, sizeof buffer, "%s{\"slot\": %d, \"state\": %d, \"x\": %.1f, \"y\": %.1f}",
                      first ? "" : ", ", tag, static_cast<int>(slot->state()), slot->position().x, slot->position().y);
        json += buffer;
        first = false;
    }
    // The super-weapon stocks are in the part above.
    const BWWindow* window = m_gui ? m_gui->currentWindow() : nullptr;
    // A cast of a null window, or of a window of another kind, gives null, and the page is then
    // written as 0.
    const auto* tutorial = dynamic_cast<const BWTutorialWindow*>(window);
    // The text made by to_string lives until this whole call ends, so its c_str() may be used here
    // but not kept in a variable beforehand.
    std::snprintf(
        buffer, sizeof buffer,
        "], \"free_slots\": %d, \"slot_price\": %d, \"window\": %s, \"slot_mode\": %d, \"tutorial_page\": %d, "
        "\"level_info_shown\": %s}",
        m_freeSlots, m_slotPrice, window ? std::to_string(window->tag()).c_str() : "null",
        m_gui ? static_cast<int>(m_gui->slotMode()) : 0, tutorial ? tutorial->page() : 0,
        m_levelInfoShown ? "true" : "false");
    json += buffer;
    // The open window's own figures, when it shows any.
    const std::string windowState = BWWindowParts::describe(window);
    if (!windowState.empty()) {
        // Goes in before the closing brace: {"a": 1} with "b": 2 becomes {"a": 1, "b": 2}.
        json.insert(json.size() - 1, ", " + windowState);
    }
    return json;
}

// The director's counter does not start with the level, so the count at the level's start is taken
// off: 620 now and 500 then give 120.
std::uint64_t BWLevel::framesPlayed() const {
    return engine::Director::instance().frameCount() - m_firstFrame;
}
