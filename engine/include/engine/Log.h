// The engine's log. Lines go to standard error unless a sink is installed
// (tests capture them).
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// A developer's trace of what the game does ("updateMoney 60"): silent
/// unless debug lines are switched on, so that a player's terminal shows
/// only what matters to a player.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDebugLogging(bool enabled);
bool isDebugLogging();
/// A broken expectation that the game survives: logged, never fatal.
void logAssert(const char* message);
/// Replaces where lines go; an empty function restores standard error.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
