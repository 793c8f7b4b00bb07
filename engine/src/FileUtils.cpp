/*
 * Finds files by name and reads them. A relative name is tried in the search paths, in the order
 * they were added, and then in the root; an absolute name is taken as it is. Both read methods
 * resolve names this way, and a failure comes back as an empty or failed result.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::addSearchPath(const std::string& path) {
    // A path added again keeps its first place, so its priority does not change.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), path) == m_searchPaths.end()) {
        m_searchPaths.push_back(path);
    }
}

std::string FileUtils::fullPathFor(const std::string& path) const {
    if (path.empty()) {
        return {};
    }
    // With an error code the file checks do not throw: a path that cannot be examined counts as
    // not found.
    std::error_code error;
    fs::path requested(path);
    if (requested.is_absolute()) {
        return fs::is_regular_file(requested, error) ? path : std::string();
    }
    fs::path root(m_root);
    for (const std::string& search : m_searchPaths) {
        // Relative search paths hang off the root: root "/game", search path "img" and name
        // "a.png" give "/game/img/a.png".
        fs::path base = fs::path(search).is_absolute() ? fs::path(search) : root / search;
        fs::path candidate = base / requested;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    fs::path candidate = root / requested;
    if (fs::is_regular_file(candidate, error)) {
        return candidate.string();
    }
    return {};
}

// Drops the reason for a failure; callers that need to report it use read().
std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path, std::size_t limit) const {
    FileRead file = read(path, limit);
    if (!file.ok()) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

FileRead FileUtils::read(const std::string& path, std::size_t limit) const {
    std::string full = fullPathFor(path);
    if (full.empty()) {
        FileRead missing;
        missing.problem = "was not found";
        return missing;
    }
    return readRegularFile(full, limit);
}

std::string FileUtils::executableDirectory() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::current_path(error).string();
    }
    return exe.parent_path().string();
}

// Returns the folder that contains child, not the path of child itself. From "/a/b" it tries
// "/a/b", "/a" and "/", and gives an empty text if none has it.
std::string FileUtils::findUpwards(const std::string& start, const std::string& child) {
    std::error_code error;
    fs::path dir = fs::absolute(start, error);
    while (!dir.empty()) {
        if (fs::exists(dir / child, error)) {
            return dir.string();
        }
        fs::path parent = dir.parent_path();
        // The file system root is its own parent; without this check the loop would not end.
        if (parent == dir) {
            break;
        }
        dir = parent;
    }
    return {};
}

}  // namespace engine
