// The HUD's share of the state dump: its slots, the open window and the boxes
// of the controls the player sees. The level puts each part where the dump
// has always had it among the battle's own keys.
#include "gui/BWLevelGui.h"

#include "core/BWStateDump.h"
#include "gui/BWTutorialWindow.h"
#include "gui/BWWindow.h"
#include "gui/BWWindowParts.h"
#include "turrets/BWTurretSlotArea.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

using BWStateDump::isShown;
using BWStateDump::sceneBox;

// Writes the HUD's part of the JSON state dump from the live nodes, without changing the HUD. The
// slots come back as an array of their own, while the other methods add keys to an object the
// caller passes in. Whatever is not shown on screen gets no box, so a reader has to treat a
// missing ring or control key as hidden.
nlohmann::ordered_json BWLevelGui::describeSlots() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Walks the tags from 0 until getSlot finds none, so slot tags must run without a gap: with
    // tags 0, 1 and 3 the list would end after 1.
    for (int tag = 0; getSlot(tag); ++tag) {
        const BWTurretSlot* slot = getSlot(tag);
        nlohmann::ordered_json entry = {{"slot", tag},
                                        {"state", static_cast<int>(slot->state())},
                                        {"x", BWStateDump::toTenths(slot->position().x)},
                                        {"y", BWStateDump::toTenths(slot->position().y)}};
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

void BWLevelGui::describeWindow(nlohmann::ordered_json& state) const {
    const BWWindow* window = currentWindow();
    const auto* tutorial = dynamic_cast<const BWTutorialWindow*>(window);
    // JSON null stands for no open window, which keeps it apart from a window whose tag is 0.
    state["window"] = window ? nlohmann::ordered_json(window->tag()) : nlohmann::ordered_json();
    state["slot_mode"] = static_cast<int>(m_slotMode);
    // The cast gives null for no window as well as for another kind of window; both report page 0.
    state["tutorial_page"] = tutorial ? tutorial->page() : 0;
}

void BWLevelGui::describeControls(nlohmann::ordered_json& shown) const {
    const BWWindow* window = currentWindow();
    const std::vector<std::pair<const char*, const engine::Node*>> controls = {
        {"pause", m_pauseButton},         {"next_wave", m_nextWaveButton},
        {"speed_up", m_speedUpButton},    {"normal_speed", m_normalSpeedButton},
        {"meteors", m_meteorButton},      {"mines", m_mineButton},
        {"shop_right", m_shopButtons[0]}, {"shop_left", m_shopButtons[1]},
        {"repair", m_repairButton},       {"health_bar", m_healthTrack},
        {"gold_panel", m_goldPanel},      {"window_close", window ? window->closeButton() : nullptr},
    };
    for (const auto& [name, node] : controls) {
        // The pointer is tested first because window_close is null while no window is open.
        if (node && isShown(node)) {
            shown[name] = sceneBox(node);
        }
    }
}

void BWLevelGui::describeOpenWindow(nlohmann::ordered_json& state) const {
    // update overwrites keys already in state, so the window's keys must not clash with those
    // written earlier.
    state.update(BWWindowParts::describe(currentWindow()));
}
