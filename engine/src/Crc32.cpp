/*
 * Computes the reflected CRC-32 one byte at a time, from a table built at compile time.
 */
#include "engine/Crc32.h"

#include <array>

namespace engine {
namespace {
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? (kPolynomial ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = makeTable();
}  // namespace

// Inverts on the way in and out, so a result can be passed as `start` to continue over the next
// block as if both were joined. Zero bytes give `start` back.
std::uint32_t crc32(const void* bytes, std::size_t count, std::uint32_t start) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t crc = ~start;
    for (std::size_t i = 0; i < count; ++i) {
        crc = kTable[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

}  // namespace engine
