// Recordings of a run: every input the run received, one line each in the
// --script format, so that --script replays it, headed by the settings the
// battle depends on. Those settings are comment lines the script reader
// skips (engine/InputScript.h lists them and reads them back before a replay).
//
// The window's size at every change of its shape is a script line ("FRAME
// resize W H"): the layout, and the band the ships fly in, follow the shape.
// The answers the run's yes/no dialogs got are script lines too ("FRAME
// answer yes"), however they were given (a tap on the dialog, the back key,
// --dialog-answer), so that a replay answers each dialog as the game was
// answered, on the same frame.
#pragma once

#include "LocalHost.h"
#include "engine/InputDispatcher.h"
#include "engine/InputScript.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

/// The answer lines of a parsed script, in order, for the host to give its dialogs.
std::vector<services::LocalHost::QueuedAnswer> scriptedAnswers(const std::vector<engine::ScriptedInput>& script);

class InputRecorder {
public:
    /// Opens the file and writes the heading; false (with a message on
    /// standard error) when the file cannot be written.
    bool open(const std::string& path, long seed, const std::string& scene, bool effectsEnabled);
    /// Starts hearing the director's input.
    void listen();
    /// Writes the window's size now, and again whenever the window changes
    /// shape: a replay lays the battle out as the game was. Called once the
    /// game has set itself up.
    void listenForShapes();
    /// Writes the answer (1 yes, 0 no, 2 third) a dialog got on that frame.
    void recordAnswer(int answer, std::uint64_t frame);
    /// Stops listening and writes the frame count; false when the file could not be written.
    bool finish(std::uint64_t frames);

private:
    void write(const std::string& line);
    void recordWindowSize();
    void onInput(engine::InputDispatcher::Event event, engine::Vec2 location, std::optional<engine::Key> key);

    std::ofstream m_out;
    std::string m_path;
};
