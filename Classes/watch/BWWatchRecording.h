// A winning game of one campaign level, recorded by the robot player and
// shipped with the game's assets, for the player to watch ("Watch how").
// It is a script of the game's own inputs (taps, in scene points) with the
// settings it was played under and the result it must reach.
//
// The game differs with the effects switch (the sea's life draws from the
// battle's random generator), so every level has two recordings, one for
// each position of the switch: the player's own switch chooses.
#pragma once

#include "engine/InputScript.h"

#include <cstdint>
#include <string>
#include <vector>

struct BWWatchRecording {
    long seed = 0;
    int pack = 0;
    int level = 0;
    bool effects = true;
    /// The frames the recorded game took, to its decisive one.
    std::uint64_t frames = 0;
    /// The battle's hash at the end (what a replay must reach) and the stars won.
    std::string hash;
    int stars = 0;
    /// Touches and keys in frame order, frames counted from the level's start.
    std::vector<engine::ScriptedInput> inputs;
    /// The answers the dialogs got, in order (1 the positive button, 0 the negative, 2 the third).
    std::vector<int> answers;

    /// Where a level's recording is, relative to the asset folder.
    static std::string assetPath(int pack, int level, bool effects);
    /// Whether the game ships a recording for the level and the switch.
    static bool exists(int pack, int level, bool effects);
    /// Reads the level's recording; false with a message naming the file.
    static bool load(int pack, int level, bool effects, BWWatchRecording& out, std::string& error);
    /// Reads a recording's text; false with "line N: why" or what is missing.
    static bool parse(const std::string& text, BWWatchRecording& out, std::string& error);
};
