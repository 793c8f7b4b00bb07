// Finds files by relative path under an ordered list of search paths.
// Relative search paths are taken relative to the resource root, which the
// host sets to the folder holding the game's data (found next to the
// executable, so the game runs from any working directory).
#pragma once

#include "safefile/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reading regular files under a cap, and crash-safe writing, are shared with
// the services (which do not link the engine): the engine uses them by these
// names.
using safefile::FileRead;
using safefile::readRegularFile;
using safefile::syncDirectory;
using safefile::writeSyncedFile;
namespace file_limits = safefile::file_limits;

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
