// The engine's log. Lines go to standard error unless a sink is installed
// (tests capture them).
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// A broken expectation that the game survives: logged, never fatal.
void logAssert(const char* message);
/// Replaces where lines go; an empty function restores standard error.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
