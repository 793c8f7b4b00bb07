/*
 * Holds the scene factories as plain function pointers. They are null before any static
 * initialiser runs, so registration may happen in any order.
 */
#include "core/BWSceneFlow.h"

namespace {
BWSceneFlow::SceneMaker g_mainMenu = nullptr;
BWSceneFlow::SceneMaker g_levelSelection = nullptr;
BWSceneFlow::LevelQuestion g_canWatch = nullptr;
BWSceneFlow::LevelSceneMaker g_watch = nullptr;
}  // namespace

// Returns true so that a static variable's initialiser can make the call; a second registration
// replaces the first.
bool BWSceneFlow::setMainMenu(SceneMaker make) {
    g_mainMenu = make;
    return true;
}

bool BWSceneFlow::setLevelSelection(SceneMaker make) {
    g_levelSelection = make;
    return true;
}

bool BWSceneFlow::setWatch(LevelQuestion canWatch, LevelSceneMaker make) {
    g_canWatch = canWatch;
    g_watch = make;
    return true;
}

engine::Scene* BWSceneFlow::mainMenu() {
    return g_mainMenu ? g_mainMenu() : nullptr;
}

engine::Scene* BWSceneFlow::levelSelection() {
    return g_levelSelection ? g_levelSelection() : nullptr;
}

// Without a registered question the answer is no.
bool BWSceneFlow::canWatch(int pack, int level) {
    return g_canWatch && g_canWatch(pack, level);
}

engine::Scene* BWSceneFlow::watch(int pack, int level) {
    return g_watch ? g_watch(pack, level) : nullptr;
}
