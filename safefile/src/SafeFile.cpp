/*
 * Reads files under a size cap and replaces them so that a crash leaves one whole version. Both
 * public readers go through readRegular, which checks the path, opens it, checks the open
 * descriptor again and leaves the bytes to readOpened. replaceFile has writeSyncedFile fill a
 * temporary file, renames that over the target and then syncs the folder. Failures come back with
 * a reason in words, and writeSyncedFile and replaceFile also hand back the failed step's errno,
 * which they save before other calls can change it.
 */
#include "safefile/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace safefile {

namespace fs = std::filesystem;

namespace {

std::string unreadable(int error) {
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

// Whole units, rounded down: 256 KiB gives "256 KB", and one and a half MiB gives "1 MB".
std::string sizeInWords(std::size_t bytes) {
    if (bytes >= file_limits::kMiB) {
        return std::to_string(bytes / file_limits::kMiB) + " MB";
    }
    return std::to_string(bytes / file_limits::kKiB) + " KB";
}

// write may take only part of the data, so the loop moves on by what was taken until nothing is
// left. On false, errno is still that of the failed write, and writeSyncedFile reads it.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

FileRead failed(FileRead::Status status, std::string problem) {
    FileRead result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

// Reads at most limit + 1 bytes: a file that grew past the cap after the
// size check is still refused, and never read whole. With `keepStart` the
// refusal keeps the first `limit` bytes.
FileRead readOpened(int fd, std::size_t limit, bool keepStart) {
    FileRead result;
    std::string& bytes = result.bytes;
    constexpr std::size_t kChunk = 64 * file_limits::kKiB;
    for (;;) {
        const std::size_t used = bytes.size();
        // The one byte past the limit tells a full file from one too large. With a limit of 100, a
        // 100-byte file gives 100 bytes, then a read of 1 that returns 0 and ends the loop; a
        // 101-byte file reaches 101 and is refused.
        const std::size_t want = std::min(kChunk, limit + 1 - used);
        bytes.resize(used + want);
        const ssize_t got = ::read(fd, bytes.data() + used, want);
        if (got < 0) {
            if (errno == EINTR) {
                // Takes back the room made for this read; otherwise the retry would start after
                // bytes that were never filled.
                bytes.resize(used);
                continue;
            }
            return failed(FileRead::Status::Unreadable, unreadable(errno));
        }
        bytes.resize(used + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
        if (bytes.size() > limit) {
            FileRead tooLarge = failed(FileRead::Status::TooLarge, "is larger than " + sizeInWords(limit));
            if (keepStart) {
                bytes.resize(limit);
                tooLarge.bytes = std::move(bytes);
            }
            return tooLarge;
        }
    }
    result.status = FileRead::Status::Ok;
    return result;
}

}  // namespace

namespace {

FileRead readRegular(const std::string& path, std::size_t limit, bool keepStart) {
    struct stat info {};
    // stat follows links, so a link to a regular file is read like the file itself.
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist by that
        // name.
        return error == ENOENT || error == ENOTDIR ? failed(FileRead::Status::Missing, "does not exist")
                                                   : failed(FileRead::Status::Unreadable, unreadable(error));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed(FileRead::Status::NotRegular,
                      S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    // O_NONBLOCK: should the name be swapped for a pipe after the check, the
    // open still returns at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failed(FileRead::Status::Unreadable, unreadable(errno));
    }
    FileRead result;
    if (::fstat(fd, &info) != 0) {
        result = failed(FileRead::Status::Unreadable, unreadable(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result = failed(FileRead::Status::NotRegular, "is not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit && !keepStart) {
        result = failed(FileRead::Status::TooLarge, "is larger than " + sizeInWords(limit));
    } else {
        // With keepStart an oversized file comes here too, and readOpened cuts it to the limit.
        result = readOpened(fd, limit, keepStart);
    }
    ::close(fd);
    return result;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit) {
    return readRegular(path, limit, false);
}

FileRead readRegularFileStart(const std::string& path, std::size_t limit) {
    return readRegular(path, limit, true);
}

bool writeSyncedFile(const std::string& path, const std::string& data, std::string& problem) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, rather than write
    // through it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        problem = "cannot create " + path + " (" + std::strerror(error) + ")";
        errno = error;
        return false;
    }
    const char* step = nullptr;
    int error = 0;
    if (!writeAll(fd, data)) {
        step = "writing";
        error = errno;
    } else if (::fsync(fd) != 0) {
        step = "syncing";
        error = errno;
    }
    // close stands first in the condition so that the descriptor is released even after a failed
    // step. Its own error counts only when no earlier step failed.
    if (::close(fd) != 0 && !step) {
        step = "closing";
        error = errno;
    }
    if (step) {
        problem = std::string(step) + " " + path + " failed (" + std::strerror(error) + ")";
        ::unlink(path.c_str());
        // unlink may have changed errno, so the failed step's error is put back for the caller.
        errno = error;
        return false;
    }
    return true;
}

// Best effort: a folder that cannot be opened is passed over, and the caller gets no result.
void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool replaceFile(const std::string& path, const std::string& data, std::string& problem,
                 const std::function<void()>& beforeRename) {
    // Used only to find the folder to sync: a bare file name has no parent path, so "." is synced.
    const fs::path target(path);
    // Kept in the target's own folder, because rename cannot move a file from one file system to
    // another.
    const std::string temporary = path + ".tmp";
    if (!writeSyncedFile(temporary, data, problem)) {
        return false;
    }
    if (beforeRename) {
        beforeRename();
    }
    // The data was synced before this point. Renaming first could leave the name, after a crash,
    // on a file whose bytes never reached the disk.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        problem = "renaming " + temporary + " failed (" + std::strerror(error) + ")";
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself must reach the disk too.
    syncDirectory(target.has_parent_path() ? target.parent_path().string() : ".");
    return true;
}

std::optional<std::string> moveAside(const std::string& path, std::string& problem) {
    std::error_code error;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(n);
        // rename would replace an existing file, so a free number is looked for first: with
        // .damaged-1 taken, the file becomes .damaged-2. symlink_status does not follow links, so
        // even a link that leads nowhere counts as taken.
        if (!fs::exists(fs::symlink_status(aside, error))) {
            break;
        }
    }
    fs::rename(path, aside, error);
    // rename sets or clears error itself, so what the status checks left in it plays no part here.
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    return aside.string();
}

}  // namespace safefile
