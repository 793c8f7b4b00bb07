// The contract between the game and the platform backend that runs it.
//
// The game implements Application; the program fills RunOptions and calls
// runApplication, which the SDL backend (engine_sdl) provides. It opens the
// window (or an off-screen canvas when headless), wires pictures, sound and
// input into the engine, calls the game's launch hook, runs the frame loop,
// and shuts everything down through the director's before-purge hook.
//
// What a backend must fill before the game starts (renderer, picture decoder
// and uploader, placeholder, sound, clipboard and links) is listed, one seam a
// line, in engine/Backend.h; runApplication hands it to installBackend, which
// refuses to start with a missing seam.
#pragma once

#include "engine/Geometry.h"
#include "engine/InputScript.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    /// Runs once the engine is ready; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised or hidden.
    virtual void applicationDidEnterBackground() {}
    /// The window is shown again.
    virtual void applicationWillEnterForeground() {}
    /// A key pressed, other than the back key and the fullscreen keys ("f1",
    /// "space", ...). Nodes hear keys through the input dispatcher as well.
    virtual void onKey(const std::string&) {}
};

/// A picture of one frame (counted from 0, as scripted input is).
struct FrameScreenshot {
    std::uint64_t frame = 0;
    std::string path;
};

struct RunOptions {
    bool headless = false;
    Size windowSize{1280, 720};
    bool fullscreen = false;
    /// Quit after this many frames; 0 runs until the window closes (headless:
    /// until one frame after the last scripted action or screenshot).
    std::uint64_t maxFrames = 0;
    /// Where the last frame's picture goes (empty: nowhere).
    std::string screenshotPath;
    std::vector<FrameScreenshot> screenshotsAt;
    /// Asked after every frame; true makes that frame the last.
    std::function<bool()> stopAfterFrame;
    /// Headless runs draw only the frames they keep a picture of; this draws
    /// every frame, as a window does (to compare the two).
    bool drawEveryFrame = false;
    std::vector<ScriptedInput> script;
    /// Steps every frame by a 60th of a second, whatever the clock says, as a
    /// headless run does: a replay shown on screen then plays as recorded.
    bool fixedTimeStep = false;
    std::string title = "Brinewall";
    /// A PNG for the window icon, relative to the search paths; looked up once
    /// the game has launched (and set its search paths).
    std::string iconPath;
    /// Runs at the start of every frame, before input and the frame's step.
    std::function<void()> beforeFrame;
    /// Runs after the last frame, while the scene still stands.
    std::function<void()> beforeShutdown;
};

/// Runs the game until it quits. Returns the process exit status; failures
/// to start are reported in one line on standard error.
int runApplication(Application& application, const RunOptions& options);

}  // namespace engine
