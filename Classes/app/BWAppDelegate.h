// The application object: prepares the services facade, points the engine at
// the assets, loads every picture, sets the frame rate and shows the first
// scene; pauses and resumes with the app; releases the game's shared objects
// when the engine shuts down.
#pragma once

#include "engine/Application.h"
#include "engine/Scene.h"

#include <functional>

class BWAppDelegate : public engine::Application {
public:
    /// `firstScene` makes the scene shown after start-up; the program chooses
    /// it (the main menu unless asked for another), so the app shell needs
    /// no menu.
    explicit BWAppDelegate(std::function<engine::Scene*()> firstScene);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::function<engine::Scene*()> m_firstScene;
};

/// Pauses the engine, stops drawing and pauses the music.
void game_do_pause();
/// Resumes the engine and drawing, and the music if the music switch is on.
void game_do_resume();
/// Key hooks the services facade calls; the game handles keys in its scenes.
void on_key_down(int key);
void on_key_up(int key);
/// Releases the shared prototypes and singletons; the engine's before-purge hook.
void releaseSharedObjects();
