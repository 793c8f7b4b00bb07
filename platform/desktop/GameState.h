#pragma once

#include <string>

/// What --dump-state writes: inside a level its own state, elsewhere the menu
/// the player is on (JSON, one line).
std::string describeGameState();
