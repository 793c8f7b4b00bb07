// Pair kerning read straight from a face's 'kern' table. FreeType only reads
// the version 0 layout with pair lists; many faces (Play among them) ship the
// version 1 layout with class-based subtables, which this reader handles too.
#pragma once

#include <cstdint>
#include <vector>

namespace fontgen {

class KernTable {
public:
    /// Parses the raw table; an empty or malformed table gives no kerning.
    explicit KernTable(std::vector<std::uint8_t> data);

    /// Horizontal adjustment for the glyph pair in font units (sum of all
    /// subtables), 0 when the pair is not kerned.
    int adjustment(unsigned left, unsigned right) const;

    bool empty() const { return subtables_.empty(); }

private:
    struct Subtable {
        std::size_t offset;  // start of the subtable header
        std::size_t body;    // start of the format-specific data
        std::size_t end;
        int format;
    };

    int pairAdjustment(const Subtable& table, unsigned left, unsigned right) const;
    int classAdjustment(const Subtable& table, unsigned left, unsigned right) const;
    bool has(std::size_t offset, std::size_t bytes, std::size_t end) const { return offset + bytes <= end; }
    unsigned u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;

    std::vector<std::uint8_t> data_;
    std::vector<Subtable> subtables_;
};

}  // namespace fontgen
