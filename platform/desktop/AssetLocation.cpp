/*
 * Finds the asset folder by looking for a marker file, first in the installed place relative to
 * the program, then in an "assets" folder at each level from the program's folder up to the root.
 * Each place tried is recorded, so that a failure can be explained in full.
 */
#include "AssetLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// A file every complete set of assets has; a folder without it is some other
// "assets" folder (or a half-finished install) and is passed over.
constexpr const char* kMarkerFile = "rect.png";
constexpr const char* kInstalledFolder = "../share/brinewall";
constexpr const char* kBuildFolderName = "assets";

// With an error code, a folder that cannot be read counts as having no assets instead of throwing.
bool holdsAssets(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kMarkerFile, error);
}

std::string normal(const fs::path& path) {
    std::error_code error;
    // The upward walk needs an absolute path; a relative one would run out of parents before the
    // root.
    fs::path absolute = fs::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}
}  // namespace

AssetLocation findAssets(const std::string& programFolder) {
    AssetLocation location;
    const fs::path installed = normal(fs::path(programFolder) / kInstalledFolder);
    location.looked.push_back(installed.string());
    if (holdsAssets(installed)) {
        location.folder = installed.string();
        return location;
    }
    fs::path folder = normal(programFolder);
    while (true) {
        const fs::path candidate = folder / kBuildFolderName;
        location.looked.push_back(candidate.string());
        if (holdsAssets(candidate)) {
            location.folder = candidate.string();
            return location;
        }
        // The root is its own parent, so the walk ends here with location.folder still empty.
        if (!folder.has_parent_path() || folder.parent_path() == folder) {
            return location;
        }
        folder = folder.parent_path();
    }
}

std::string describeMissingAssets(const AssetLocation& location) {
    std::string text = "cannot find the game's pictures and sounds (no ";
    text += kMarkerFile;
    text += " in";
    for (std::size_t i = 0; i < location.looked.size(); ++i) {
        // Three places read as "a, b or c".
        text += i == 0 ? " " : i + 1 == location.looked.size() ? " or " : ", ";
        text += location.looked[i];
    }
    return text + "); reinstall the game, or build it with make build-release";
}
