/*
 * Formats printf-style messages and passes each finished line to a replaceable sink, or to stderr
 * while none is set. log() and logDebug() share emitFormatted(), and logDebug() returns before
 * formatting unless debug logging is on. The sink and the debug flag are function-local statics,
 * created on first use, so logging also works while other globals are still being constructed.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool& debugLogging() {
    static bool enabled = false;
    return enabled;
}

void emitFormatted(const char* format, va_list args) {
    // vsnprintf uses up its argument list, so the measuring pass runs on a copy and leaves args
    // for the real one.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        // One extra char holds the terminating zero, which length leaves out.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    // Callers often end their lines with "\n" themselves.
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    emit(line);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emitFormatted(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!debugLogging()) {
        return;
    }
    va_list args;
    va_start(args, format);
    emitFormatted(format, args);
    va_end(args);
}

void setDebugLogging(bool enabled) {
    debugLogging() = enabled;
}

bool isDebugLogging() {
    return debugLogging();
}

void logAssert(const char* message) {
    emit(std::string("Assert failed: ") + message);
}

// Passing an empty function brings back output to stderr.
void setLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

}  // namespace engine
