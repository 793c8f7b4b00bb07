// Files read and written so that nothing a player keeps is lost: reads refuse
// what is not a regular file of a sane size, writes go to a new file that is
// synced and renamed over the old one, and a damaged file is kept aside under
// a new name rather than overwritten.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace safefile {

/// What reading a file gave: its bytes, or why there are none.
struct FileRead {
    enum class Status {
        Ok,
        Missing,     ///< nothing by that name
        NotRegular,  ///< a folder, a pipe, a device...: never opened for reading
        TooLarge,    ///< bigger than what a file of its kind can be
        Unreadable,  ///< exists but cannot be read (permissions, I/O error)
    };
    Status status = Status::Missing;
    std::string bytes;
    /// For anything but Ok: what is wrong, in words ("is not a regular file",
    /// "cannot be read (Permission denied)"), to follow the file's name.
    std::string problem;

    bool ok() const { return status == Status::Ok; }
    /// There, but not ours to read or replace (a folder, a pipe, no permission).
    bool unreadable() const { return status == Status::NotRegular || status == Status::Unreadable; }
};

/// Size caps of the files the game reads, by kind. Each is far above anything
/// the game writes or ships, and far below what would hurt to hold in memory.
namespace file_limits {
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
constexpr std::size_t kStore = 4 * kMiB;
constexpr std::size_t kRecords = 1 * kMiB;
constexpr std::size_t kSettings = 256 * kKiB;
constexpr std::size_t kScript = 16 * kMiB;
constexpr std::size_t kAsset = 64 * kMiB;
}  // namespace file_limits

/// Reads `path` only when it is a regular file of at most `limit` bytes. It is
/// opened without blocking, so a pipe or a device given in place of a file is
/// refused at once instead of stalling or filling the memory.
FileRead readRegularFile(const std::string& path, std::size_t limit);
/// As readRegularFile, but a file larger than `limit` still gives its first
/// `limit` bytes (status TooLarge): what a file that grew past its size still
/// holds at its start can be recovered.
FileRead readRegularFileStart(const std::string& path, std::size_t limit);

/// Writes `data` to `path` (made or emptied) and syncs it to the disk. False
/// with the failed step and its own reason in `problem` (close() can fail
/// after a good fsync), and errno set to that step's error, so a caller can
/// tell a full disk from a lost permission; the half-written file is removed.
bool writeSyncedFile(const std::string& path, const std::string& data, std::string& problem);
/// Syncs a folder, so that renames in it reach the disk.
void syncDirectory(const std::string& directory);

/// Replaces `path` with `data` so that a crash at any moment leaves either the
/// old file or the new one whole: `path`.tmp is written and synced, renamed
/// over `path`, and the folder synced. `beforeRename` runs once the new file
/// is safe and the old one still in place. False with the reason in `problem`;
/// the old file is then untouched, and errno holds the failed step's error.
bool replaceFile(const std::string& path, const std::string& data, std::string& problem,
                 const std::function<void()>& beforeRename = {});

/// Moves a damaged file to the first free `path`.damaged-N, for someone to
/// look at later. The new name, or nothing with the reason in `problem` (the
/// file is then still where it was and must not be overwritten).
std::optional<std::string> moveAside(const std::string& path, std::string& problem);

}  // namespace safefile
