// Small helpers shared by the asset tests: where the built assets are, and
// their pictures read through the test-support folder's PNG reading.
#pragma once

#include <optional>
#include <string>

#include "support/PngPixels.h"

#ifndef BW_ASSET_DIR
#error "BW_ASSET_DIR must name the built asset folder"
#endif

namespace asset_test {

using test_support::Pixels;
using test_support::PngSize;

inline std::string assetPath(const std::string& relative) {
    return std::string(BW_ASSET_DIR) + "/" + relative;
}

/// The size in the header of a built PNG, or nothing when it is missing or not a PNG.
inline std::optional<PngSize> pngSize(const std::string& relative) {
    return test_support::pngSize(assetPath(relative));
}

/// Every pixel of a built PNG, or nothing when it is missing or does not decode.
inline std::optional<Pixels> loadPixels(const std::string& relative) {
    return test_support::readPng(assetPath(relative));
}

}  // namespace asset_test
