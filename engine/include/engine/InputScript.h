// Scripted input for reproducible runs: one action a line, applied before the
// frame it names is stepped. Coordinates are scene points.
//
//   FRAME tap X Y      a touch down and up at one place
//   FRAME down X Y     a touch goes down
//   FRAME move X Y     the touch moves
//   FRAME up X Y       the touch is lifted
//   FRAME back         the back key (so are "key escape" and "key backspace")
//   FRAME key NAME     a key pressed and released: space, tab, return, a ... z,
//                      0 ... 9, f1 ... f12 (f11 toggles fullscreen)
//   FRAME keydown NAME a key goes down and stays down
//   FRAME keyup NAME   the key is released
//   FRAME hover X Y    the mouse pointer rests at a place, no button down
//   FRAME leave        the mouse pointer leaves the window
//   FRAME answer WORD  the answer to the next yes/no dialog shown on or after
//                      that frame: yes, no or third (its first, second or
//                      third button). Answers are not input to the scene:
//                      whatever shows the program's dialogs takes them, in
//                      order, before it would ask anyone else
//   FRAME resize W H   the window becomes W x H pixels, as when the player
//                      drags its corner (off-screen too); not input to the
//                      scene either: the host resizes its window
//
// For example "12 key space" presses and lets go of Space before frame 12:
// the game hears it exactly as it hears the keyboard's own Space.
// Blank lines and lines starting with '#' are ignored.
//
// A recording of a run is such a script headed by the settings the battle
// depends on, as comment lines "# NAME VALUE" the reader above skips:
//
//   # brinewall recording
//   # seed 1234           the random seed the run used
//   # scene level:0:3     the scene it started in
//   # effects off         the visual-effects switch (background life draws random numbers)
//   # frames 5120         how many frames it ran
//   # window 1280x720     the window's size at the start
//
// readRecordedSettings reads them back; what a recorder adds of its own
// (a watched game's "# hash" and "# stars") is handed to the caller as it is.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The buttons of a yes/no dialog, as a script names them.
enum class DialogAnswer { Yes, No, Third };

struct ScriptedInput {
    enum class Kind { Tap, Down, Move, Up, Back, Key, KeyDown, KeyUp, Hover, Leave, Answer, Resize };
    std::uint64_t frame = 0;
    Kind kind = Kind::Tap;
    Vec2 location;  // for Resize: the window's new width and height in pixels
    std::string key;
    DialogAnswer answer = DialogAnswer::No;
};

/// The largest side, in pixels, a scripted resize may give the window.
constexpr int kLargestScriptedWindow = 4096;

/// Parses a script; on the first bad line returns false with "line N: why" in `error`.
bool parseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error);

/// One action as a line of a script (without the newline), the inverse of
/// parsing: coordinates keep every bit of their float value.
std::string formatScriptedInput(const ScriptedInput& input);

/// The settings a recording's heading gives. Each is absent when no line
/// says it, or only says it in a form no recorder writes (a seed out of
/// range, "effects maybe", a window of no size, a second word after it).
struct RecordedSettings {
    std::optional<long> seed;
    std::string scene;
    std::optional<bool> effects;
    std::optional<std::uint64_t> frames;
    std::optional<Size> window;
    /// Every other "# NAME VALUE" line, value by name (the last one wins).
    std::map<std::string, std::string> others;
};

/// Reads the settings lines of a script; its other lines are the script
/// reader's. Never fails: what a line cannot give stays absent.
RecordedSettings readRecordedSettings(const std::string& scriptText);

/// The names "key", "keydown" and "keyup" accept.
bool isScriptKeyName(const std::string& name);

/// What the host does with a key: `down` is true for a press, false for a
/// release. A scripted "key" is a press and a release.
using KeyHandler = std::function<void(const std::string& name, bool down)>;

/// Feeds one scripted action to the director's input; keys go to `onKey`,
/// which handles them as it handles the keyboard's own. Answers do nothing here.
void applyScriptedInput(const ScriptedInput& input, const KeyHandler& onKey);

}  // namespace engine
