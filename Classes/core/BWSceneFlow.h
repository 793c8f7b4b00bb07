// The screens that code below them leads the player to: the main menu and
// the level selection (a window's way out of a level, the watch view's
// close button) and a watched game (the defeat window's "Watch how"). The
// menus and the watch view sit above the windows and the battle: each
// registers its own factory at start, and the code below asks for the
// screen here.
#pragma once

namespace engine {
class Scene;
}

class BWSceneFlow {
public:
    using SceneMaker = engine::Scene* (*)();
    using LevelSceneMaker = engine::Scene* (*)(int pack, int level);
    using LevelQuestion = bool (*)(int pack, int level);

    static bool setMainMenu(SceneMaker make);
    static bool setLevelSelection(SceneMaker make);
    static bool setWatch(LevelQuestion canWatch, LevelSceneMaker make);

    /// A new scene of that screen; null when it was never registered.
    static engine::Scene* mainMenu();
    static engine::Scene* levelSelection();
    /// Whether a recorded game of the campaign level can be watched.
    static bool canWatch(int pack, int level);
    static engine::Scene* watch(int pack, int level);
};
