// Small helpers shared by the asset tests: where the built assets are and
// the size of a PNG, read from its header.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#ifndef BW_ASSET_DIR
#error "BW_ASSET_DIR must name the built asset folder"
#endif

namespace asset_test {

inline std::string assetPath(const std::string& relative) {
    return std::string(BW_ASSET_DIR) + "/" + relative;
}

struct PngSize {
    int width;
    int height;
};

/// The size in the PNG's header, or nothing when the file is missing or not a PNG.
inline std::optional<PngSize> pngSize(const std::string& relative) {
    std::ifstream in(assetPath(relative), std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) {
            return std::nullopt;
        }
    }
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
                                (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]));
    };
    return PngSize{be32(16), be32(20)};
}

}  // namespace asset_test
