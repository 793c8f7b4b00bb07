#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

/// What --dump-state writes: inside a level its own state, elsewhere the menu
/// the player is on (JSON, one line).
std::string describeGameState();

/// A described state as the dump's one line of JSON.
std::string stateText(const nlohmann::ordered_json& state);
