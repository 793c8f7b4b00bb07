/*
 * Turns events into lines of text and appends them to a file that is opened and closed for each
 * one, so no descriptor is held between calls. append gets its line from formatLine, writes it,
 * then uses the file's size after the write to decide on rotation. Two flags carry over between
 * calls, so a lasting failure is logged once and not at every event.
 */
#include "EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace services {

namespace fs = std::filesystem;

EventLog::EventLog(std::string directory, Logger log, std::uintmax_t rotateSize)
    : m_directory(std::move(directory)), m_log(std::move(log)), m_rotateSize(rotateSize) {}

std::string EventLog::filePath() const {
    return (fs::path(m_directory) / kFileName).string();
}

std::string EventLog::formatLine(const std::string& name, std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
        std::strcpy(stamp, "0000-00-00T00:00:00Z");
    }
    std::string clean = name;
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 text, from comparing as negative
    // and being blanked. "a\nb" becomes "a b", so one event stays on one line.
    for (char& c : clean) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = ' ';
        }
    }
    if (clean.empty()) {
        clean = "(unnamed)";
    }
    return std::string(stamp) + " " + clean;
}

bool EventLog::append(const std::string& name, std::time_t when) {
    std::string line = formatLine(name, when) + "\n";
    std::string path = filePath();
    std::error_code ec;
    // The error is not checked here: without the directory the open below fails and supplies the
    // reason.
    fs::create_directories(m_directory, ec);

    std::string problem;
    // O_NONBLOCK: a pipe in place of the log must not stall the game.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat info {};
    if (fd < 0) {
        problem = std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        ::close(fd);
    } else {
        // One write per line: with O_APPEND a line is never torn or interleaved.
        ssize_t written = ::write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            problem = written < 0 ? std::strerror(errno) : "the disk is full";
        } else if (::fstat(fd, &info) != 0) {
            // The line is already written, so this still counts as success; size 0 only skips
            // rotation this time.
            info.st_size = 0;
        }
        ::close(fd);
    }
    if (!problem.empty()) {
        if (!m_failing) {
            m_log("Events are not being logged: cannot write " + path + " (" + problem + ").");
        }
        m_failing = true;
        return false;
    }
    if (m_failing) {
        m_log("Events are logged again in " + path + ".");
        m_failing = false;
    }
    // With a limit of 1048576 bytes, a file of exactly that size stays and one of 1048577 is
    // renamed, newest line included. A failed rename does not change the result and is tried again
    // at the next append.
    if (static_cast<std::uintmax_t>(info.st_size) > m_rotateSize) {
        fs::rename(path, rotatedPath(), ec);
        if (ec && !m_rotateFailing) {
            m_log("The events log " + path + " could not be rotated (" + ec.message() + ").");
        }
        m_rotateFailing = static_cast<bool>(ec);
    }
    return true;
}

}  // namespace services
