// Where the program finds its pictures, fonts and sounds: an installed copy
// keeps them in ../share/brinewall beside its bin folder; a build keeps them
// in an "assets" folder at or above the program's folder.
#pragma once

#include <string>
#include <vector>

struct AssetLocation {
    /// The folder holding the assets; empty when none was found.
    std::string folder;
    /// Every place looked at, in order, for the message when none holds them.
    std::vector<std::string> looked;
};

/// Looks for the assets from the folder the program runs from.
AssetLocation findAssets(const std::string& programFolder);

/// One line naming every place `findAssets` looked in.
std::string describeMissingAssets(const AssetLocation& location);
