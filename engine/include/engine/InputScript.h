// Scripted input for reproducible runs: one action a line, applied before the
// frame it names is stepped. Coordinates are scene points.
//
//   FRAME tap X Y      a touch down and up at one place
//   FRAME down X Y     a touch goes down
//   FRAME move X Y     the touch moves
//   FRAME up X Y       the touch is lifted
//   FRAME back         the back key
//   FRAME key NAME     another key (f11, ...)
//
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ScriptedInput {
    enum class Kind { Tap, Down, Move, Up, Back, Key };
    std::uint64_t frame = 0;
    Kind kind = Kind::Tap;
    Vec2 location;
    std::string key;
};

/// Parses a script; on the first bad line returns false with "line N: why" in `error`.
bool parseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error);

/// One action as a line of a script (without the newline), the inverse of
/// parsing: coordinates keep every bit of their float value.
std::string formatScriptedInput(const ScriptedInput& input);

/// Feeds one scripted action to the director's input; keys other than the
/// back key go to `onKey`.
void applyScriptedInput(const ScriptedInput& input, const std::function<void(const std::string&)>& onKey);

}  // namespace engine
