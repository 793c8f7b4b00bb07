/*
 * Three separate checks that share one convention: false comes with a full message in `error`, and
 * true leaves `error` untouched.
 */
#include "StartupChecks.h"

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    engine::FileRead file = engine::readRegularFile(path, engine::file_limits::kScript);
    if (!file.ok()) {
        // The reader's problem text completes the sentence begun here. `text` keeps its old
        // content on failure.
        error = "the script " + path + " " + file.problem;
        return false;
    }
    text = std::move(file.bytes);
    return true;
}

bool checkWritable(const std::string& path, const char* option, std::string& error) {
    struct stat info {};
    // A path that cannot be examined counts as not existing; the open below then gives the real
    // reason.
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        error = std::string(option) + " " + path + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
        return false;
    }
    // O_NONBLOCK: a pipe put there in the meantime refuses instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::string(option) + " " + path + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    // Only a file this test created is removed.
    if (!existed) {
        ::unlink(path.c_str());
    }
    return true;
}

bool claimDataFolder(bool givenOnCommandLine, std::string& error) {
    using Outcome = engine::StoreLoadReport::Outcome;
    const engine::StoreLoadReport& report = engine::KeyValueStore::instance().loadReport();
    const std::string folder = engine::KeyValueStore::dataDirectory();
    // A folder in use stops the run even when it is the default one, so this comes before the test
    // that looks at the command line.
    if (report.outcome == Outcome::InUse) {
        error = "the game is already running with the data folder " + folder;
        return false;
    }
    // The report must be about the folder itself; a problem with another path does not stop the
    // run.
    if (report.outcome == Outcome::Unwritable && givenOnCommandLine && report.path == folder) {
        error = "--data-dir " + folder + " cannot hold saved progress: it " + report.problem;
        return false;
    }
    return true;
}
