#include "GameState.h"

#include "battle/BWLevel.h"
#include "gui/BWHostScreens.h"
#include "menus/BWMenuScene.h"
#include "watch/BWWatchedGame.h"

#include <nlohmann/json.hpp>

std::string describeGameState() {
    const BWLevel* level = BWLevel::current();
    nlohmann::ordered_json state =
        level ? BWWatchedGame::withWatchState(level->describeState()) : BWMenuScene::describeRunningMenu();
    // What the host's screens show over the scene.
    state.update(BWHostScreens::instance().describeState());
    return stateText(state);
}

std::string stateText(const nlohmann::ordered_json& state) {
    // A label that is not valid UTF-8 (a damaged name) is mended, not thrown over.
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
