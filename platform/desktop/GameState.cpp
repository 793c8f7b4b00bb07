#include "GameState.h"

#include "BWLevel.h"
#include "BWMenuScene.h"

std::string describeGameState() {
    const BWLevel* level = BWLevel::current();
    return level ? level->describeState() : BWMenuScene::describeRunningMenu();
}
