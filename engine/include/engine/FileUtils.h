// Finds files by relative path under an ordered list of search paths.
// Relative search paths are taken relative to the resource root, which the
// host sets to the folder holding the game's data (found next to the
// executable, so the game runs from any working directory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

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

/// Writes `data` to `path` (made or emptied) and syncs it to the disk. False
/// with the failed step and its own reason in `problem` (close() can fail
/// after a good fsync); the half-written file is removed.
bool writeSyncedFile(const std::string& path, const std::string& data, std::string& problem);
/// Syncs a folder, so that renames in it reach the disk.
void syncDirectory(const std::string& directory);

class FileUtils {
public:
    static FileUtils& instance();

    void setResourceRoot(const std::string& directory) { m_root = directory; }
    const std::string& resourceRoot() const { return m_root; }
    void addSearchPath(const std::string& path);
    void clearSearchPaths() { m_searchPaths.clear(); }
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    /// The first existing file for a relative path, looked up under each search
    /// path in order, then under the root itself. Absolute paths are returned
    /// as they are. Empty when nothing is found.
    std::string fullPathFor(const std::string& path) const;
    bool exists(const std::string& path) const { return !fullPathFor(path).empty(); }
    /// The whole file, or nothing when it cannot be found or read.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path,
                                                      std::size_t limit = file_limits::kAsset) const;
    /// The file found for `path`, read as readRegularFile does.
    FileRead read(const std::string& path, std::size_t limit) const;

    /// The folder of the running executable.
    static std::string executableDirectory();
    /// The nearest folder at or above `start` that contains `child`; empty when none.
    static std::string findUpwards(const std::string& start, const std::string& child);

private:
    std::string m_root = ".";
    std::vector<std::string> m_searchPaths;
};

}  // namespace engine
