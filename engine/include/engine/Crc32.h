// The reflected CRC-32 (polynomial 0xEDB88320), the one the store's lines and
// the protected values are checked with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// The CRC-32 of `count` bytes, continuing from `start`, the CRC of the bytes
/// before these ones: start 0 gives the ordinary CRC-32.
std::uint32_t crc32(const void* bytes, std::size_t count, std::uint32_t start);

inline std::uint32_t crc32(std::string_view text, std::uint32_t start = 0) {
    return crc32(text.data(), text.size(), start);
}

}  // namespace engine
