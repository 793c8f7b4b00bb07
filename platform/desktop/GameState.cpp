#include "GameState.h"

#include "battle/BWLevel.h"
#include "gui/BWHostScreens.h"
#include "menus/BWMenuScene.h"
#include "watch/BWWatchedGame.h"

namespace {

// The scene's state with what the host's screens show over it.
std::string withHostScreens(const std::string& sceneState) {
    const std::size_t end = sceneState.rfind('}');
    if (end == std::string::npos) {
        return sceneState;
    }
    const bool empty = sceneState.find_first_not_of(" \n{") >= end;
    return sceneState.substr(0, end) + (empty ? "" : ", ") + BWHostScreens::instance().describeState() +
           sceneState.substr(end);
}

}  // namespace

std::string describeGameState() {
    const BWLevel* level = BWLevel::current();
    return withHostScreens(level ? BWWatchedGame::withWatchState(level->describeState())
                                 : BWMenuScene::describeRunningMenu());
}
