#include "KernTable.h"

#include <algorithm>
#include <utility>

namespace fontgen {

unsigned KernTable::u16(std::size_t offset) const {
    return (unsigned{data_[offset]} << 8) | data_[offset + 1];
}

std::uint32_t KernTable::u32(std::size_t offset) const {
    return (std::uint32_t{u16(offset)} << 16) | u16(offset + 2);
}

KernTable::KernTable(std::vector<std::uint8_t> data) : data_(std::move(data)) {
    const std::size_t size = data_.size();
    if (!has(0, 4, size)) {
        return;
    }
    if (u16(0) == 0) {
        // Version 0 layout: u16 version, u16 count; subtables with u16 version,
        // u16 length, u16 coverage (format in the high byte, bit 0 = horizontal).
        const unsigned count = u16(2);
        std::size_t at = 4;
        for (unsigned i = 0; i < count && has(at, 6, size); ++i) {
            const std::size_t length = u16(at + 2);
            const unsigned coverage = u16(at + 4);
            // Some faces overflow the 16-bit length of a lone large subtable.
            const std::size_t end = (i + 1 == count || length < 6) ? size : std::min(size, at + length);
            const bool horizontal = (coverage & 0x1) != 0;
            const bool crossOrMinimum = (coverage & 0x6) != 0;
            if (horizontal && !crossOrMinimum) {
                subtables_.push_back(Subtable{at, at + 6, end, static_cast<int>(coverage >> 8)});
            }
            if (length < 6) {
                break;
            }
            at += length;
        }
    } else if (u32(0) == 0x00010000u && has(0, 8, size)) {
        // Version 1 layout: u32 version, u32 count; subtables with u32 length,
        // u16 coverage (format in the low byte; 0x80 vertical, 0x40 cross
        // stream, 0x20 variation), u16 tuple index.
        const std::uint32_t count = u32(4);
        std::size_t at = 8;
        for (std::uint32_t i = 0; i < count && has(at, 8, size); ++i) {
            const std::size_t length = u32(at);
            const unsigned coverage = u16(at + 4);
            if (length < 8 || !has(at, length, size)) {
                break;
            }
            if ((coverage & 0xE0) == 0) {
                subtables_.push_back(Subtable{at, at + 8, at + length, static_cast<int>(coverage & 0xFF)});
            }
            at += length;
        }
    }
}

int KernTable::adjustment(unsigned left, unsigned right) const {
    int total = 0;
    for (const Subtable& table : subtables_) {
        if (table.format == 0) {
            total += pairAdjustment(table, left, right);
        } else if (table.format == 2) {
            total += classAdjustment(table, left, right);
        }
    }
    return total;
}

int KernTable::pairAdjustment(const Subtable& table, unsigned left, unsigned right) const {
    // u16 nPairs, searchRange, entrySelector, rangeShift; then sorted
    // (u16 left, u16 right, s16 value) entries.
    if (!has(table.body, 8, table.end)) {
        return 0;
    }
    const std::size_t first = table.body + 8;
    std::size_t low = 0;
    std::size_t high = u16(table.body);
    if (!has(first, high * 6, table.end)) {
        high = (table.end - first) / 6;
    }
    const std::uint32_t key = (std::uint32_t{left} << 16) | right;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        const std::uint32_t probe = u32(first + mid * 6);
        if (probe == key) {
            return static_cast<std::int16_t>(u16(first + mid * 6 + 4));
        }
        if (probe < key) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return 0;
}

int KernTable::classAdjustment(const Subtable& table, unsigned left, unsigned right) const {
    // u16 rowWidth, leftClassTable, rightClassTable, array (offsets from the
    // subtable start). Class tables: u16 firstGlyph, u16 count, u16 values.
    // Left values are byte offsets of a row from the subtable start, right
    // values byte offsets inside a row; their sum locates the s16 amount.
    if (!has(table.body, 8, table.end)) {
        return 0;
    }
    auto classValue = [&](std::size_t classTable, unsigned glyph, unsigned& value) {
        const std::size_t at = table.offset + classTable;
        if (!has(at, 4, table.end)) {
            return false;
        }
        const unsigned firstGlyph = u16(at);
        const unsigned count = u16(at + 2);
        if (glyph < firstGlyph || glyph >= firstGlyph + count ||
            !has(at + 4 + 2 * (glyph - firstGlyph), 2, table.end)) {
            return false;
        }
        value = u16(at + 4 + 2 * (glyph - firstGlyph));
        return true;
    };
    unsigned row = 0;
    unsigned column = 0;
    if (!classValue(u16(table.body + 2), left, row) || !classValue(u16(table.body + 4), right, column)) {
        return 0;
    }
    const std::size_t arrayStart = table.offset + u16(table.body + 6);
    const std::size_t at = table.offset + row + column;
    if (at < arrayStart || !has(at, 2, table.end)) {
        return 0;
    }
    return static_cast<std::int16_t>(u16(at));
}

}  // namespace fontgen
