/*
 * Turns a typed scene name into a catalogue entry, and the entry into a scene. findScene looks the
 * name up in the table that sceneCatalog builds once, by exact match or by a prefix ending in a
 * colon, and asks the entry's accepts whether the parameters are good. The caller then hands the
 * same full name to the entry's make, which parses it again, because an entry keeps no parsed
 * values.
 */
#include "SceneCatalog.h"

#include "EngineDemo.h"
#include "battle/BWBusyBattle.h"
#include "battle/BWLevel.h"
#include "menus/BWGameSelectMenu.h"
#include "menus/BWLevelSelectMenu.h"
#include "menus/BWMainMenu.h"
#include "watch/BWWatchedGame.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr int kLastPack = 2;
constexpr int kLastLevel = 9;
constexpr std::size_t kMostDigits = 4;

// Digits only: no sign, no spaces, nothing after; at most `last`.
bool parseIndex(const std::string& text, int last, int& value) {
    // The length is checked before the conversion: four digits give at most 9999, so std::stoi
    // cannot overflow. Leading zeros pass, so "0002" reads as 2.
    if (text.empty() || text.size() > kMostDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::stoi(text);
    return value <= last;
}

// Splits at the first colon after the prefix: "level:2:9" gives pack 2 and level 9, while
// "level:1:2:3" fails because "2:3" is not all digits. On false, pack may already be set, so the
// values count only on true.
bool parseLevel(const std::string& name, int& pack, int& level, std::string_view prefix = "level:") {
    if (name.rfind(prefix, 0) != 0) {
        return false;
    }
    const std::string rest = name.substr(prefix.size());
    const std::size_t colon = rest.find(':');
    return colon != std::string::npos && parseIndex(rest.substr(0, colon), kLastPack, pack) &&
           parseIndex(rest.substr(colon + 1), kLastLevel, level);
}
}  // namespace

// Made on the first call and not changed after, so pointers to its entries stay good. main starts
// the front entry by default, and lists an entry that has accepts by its summary up to the first
// comma, so such a summary must begin with the pattern and a comma.
const std::vector<SceneEntry>& sceneCatalog() {
    static const std::vector<SceneEntry> catalog = {
        {"menu", "the main menu, where the game starts", [](const std::string&) { return BWMainMenu::scene(); },
         nullptr},
        {"modes", "the choice between the campaign and survival",
         [](const std::string&) { return BWGameSelectMenu::scene(); }, nullptr},
        {"levels", "the level selection, on the pack played last",
         [](const std::string&) { return BWLevelSelectMenu::scene(); }, nullptr},
        {"survival", "a survival game", [](const std::string&) { return BWLevel::freeModeScene(); }, nullptr},
        {"demo", "the engine demo: sprites, panels, labels, buttons, particles and actions",
         [](const std::string&) { return EngineDemo::scene(); }, nullptr},
        {"level:", "level:P:L, campaign pack P (0-2), level L (0-9)",
         [](const std::string& name) -> engine::Scene* {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level) ? BWLevel::scene(pack, level) : nullptr;
         },
         [](const std::string& name) {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level);
         }},
        {"busy:", "busy:P:L, that level with five top-level turrets and its biggest wave (for benchmarks; not saved)",
         [](const std::string& name) -> engine::Scene* {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level, "busy:") ? busy_battle::scene(pack, level) : nullptr;
         },
         [](const std::string& name) {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level, "busy:");
         }},
        {"watch:", "watch:P:L, the recorded winning game of that level, to watch",
         [](const std::string& name) -> engine::Scene* {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level, "watch:") ? BWWatchedGame::scene(pack, level) : nullptr;
         },
         [](const std::string& name) {
             int pack = -1, level = -1;
             return parseLevel(name, pack, level, "watch:");
         }},
    };
    return catalog;
}

const SceneEntry* findScene(const std::string& name) {
    for (const SceneEntry& entry : sceneCatalog()) {
        bool parameterised = !entry.name.empty() && entry.name.back() == ':';
        bool matches = name == entry.name || (parameterised && name.rfind(entry.name, 0) == 0);
        // A bare "level:" matches its entry by name, but accepts turns it down and the search ends
        // in null.
        if (matches && (!entry.accepts || entry.accepts(name))) {
            return &entry;
        }
    }
    return nullptr;
}
