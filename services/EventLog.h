// The analytics events, one line each ("2024-05-01T10:00:00Z level_0_3_won"),
// appended to events.log in the data directory. When the file grows past
// its limit (1 MiB) it is renamed to events.log.1, replacing the one before,
// and the next event starts a new file.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace services {

class EventLog {
public:
    using Logger = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "events.log";
    static constexpr std::uintmax_t kRotateSize = 1024 * 1024;

    EventLog(std::string directory, Logger log, std::uintmax_t rotateSize = kRotateSize);

    /// Appends one line for the event. False when it could not be written
    /// (said once in the log until writing works again).
    bool append(const std::string& name, std::time_t when);

    std::string filePath() const;
    std::string rotatedPath() const { return filePath() + ".1"; }

    /// The line written for an event, without its line break: the UTC time, a
    /// space and the name, with line breaks and other control characters in
    /// the name turned into spaces.
    static std::string formatLine(const std::string& name, std::time_t when);

private:
    std::string m_directory;
    Logger m_log;
    std::uintmax_t m_rotateSize;
    bool m_failing = false;
    bool m_rotateFailing = false;
};

}  // namespace services
