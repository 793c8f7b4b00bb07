// The program's options, parsed from argv. A bad option gives a one-line
// message and exit status 2.
#pragma once

#include "engine/Application.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    std::uint64_t frames = 0;
    std::string screenshot;
    /// --screenshot-at, each frame with its own file name.
    std::vector<engine::FrameScreenshot> screenshotsAt;
    /// --until: "won", "lost", "ended", or empty to run out the frames.
    std::string until;
    bool drawEveryFrame = false;
    engine::Size window{1280, 720};
    bool windowGiven = false;  // --window was on the command line
    std::optional<long> seed;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string dumpState;
    /// --record: where every input of the run goes, in the --script format.
    std::string record;
    /// --dialog-answer: "yes", "no", "third", or empty to leave every dialog to the player.
    std::string dialogAnswer;
};

/// Parses the options; on error returns false with the message in `error`.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
/// A headless --until needs a frame limit: --frames, or the frame count of
/// the recording given as --script (taken into `options` first).
bool checkUntilLimit(const CommandLine& options, std::string& error);

/// The --help text; `scenes` are the names --scene accepts.
std::string usageText(const std::vector<std::string>& scenes);
