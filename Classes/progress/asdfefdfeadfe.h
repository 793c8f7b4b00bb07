// The protected form of the profile's valuable numbers (super-weapon stocks,
// the level-status string, the level money): a short text held as one 64-bit
// word per character, and its records in the key-value store.
//
// Layout of one word (bit 0 = least significant):
//   bits  0..14  random noise (low 15 bits of an lrand48 draw)
//   bits 15..22  the scrambled character byte
//   bits 23..54  check code of the scrambled byte
//   bits 55..63  zero
//
// In the store a value protected under a name N takes 1 + n string entries:
// a count record and one element record per character. Every key is the
// decimal CRC-32 of a name and every value a masked decimal number, so
// neither N nor the plain value appears in the store file.
//
// The names are deliberately meaningless; what each operation does:
//   asdfefijflr   encode (a text, or an integer as "%d%d" of sign flag and magnitude)
//   alsdfefjfr6   decode (to characters, or to an integer)
//   alsdfefjfr    write to the store under a name
//   arlsdfefjfr   read from the store under a name
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace adf {

class asdfefdfeadfe {
public:
    /// Longest text that reading accepts from the store (the level-status
    /// string). A stored count outside 0..kLongestStoredText reads as absent.
    static constexpr int kLongestStoredText = 120;
    /// Longest text the integer decoder accepts; a longer one reads as 0.
    static constexpr std::size_t kIntegerTextRoom = 31;

    /// Replaces the content with the protected form of `text` (up to its first
    /// zero byte), with fresh noise. A null pointer encodes the empty text.
    void asdfefijflr(const char* text);
    /// Protects an integer: sign flag (0 or 1) followed by the magnitude, so
    /// 0 -> "00", 150 -> "0150", -7 -> "17".
    void asdfefijflr(int value);

    /// Writes the plain text into `out`, one character per word (size()
    /// bytes), then a zero byte when `terminate` is true. `valid`, when
    /// given, says whether every word's check code still fits its character.
    void alsdfefjfr6(char* out, bool terminate, bool* valid = nullptr) const;
    /// Decodes an integer encoded by asdfefijflr(int). The empty text, and a
    /// text that is not a number that fits an int, read as 0. `valid`, when
    /// given, says whether every check code fits (false for a text too long).
    void alsdfefjfr6(int& value, bool* valid = nullptr) const;

    /// Stores the count record, then every element record in index order, and
    /// flushes the store when asked. Records of an earlier, longer text under
    /// the same name are left in place; the count keeps them from being read.
    void alsdfefjfr(const char* name, bool flush) const;
    /// Loads what alsdfefjfr stored under `name`. A name that was never
    /// written, a count of 0 and any damaged entry (a record that is not a
    /// number, a character whose check code does not fit) leave the content
    /// exactly as it was.
    void arlsdfefjfr(const char* name);
    /// Loads a text element by element: a damaged element record (or one
    /// whose check code does not fit its character) costs that character
    /// alone. Its position goes into `lost` and its word decodes to an
    /// arbitrary character. A damaged count is taken from the element
    /// records that are there. A name never written leaves the content.
    void arlsdfefjfr(const char* name, std::vector<std::size_t>& lost);

    /// Number of characters held.
    std::size_t size() const { return m_words.size(); }
    const std::vector<std::uint64_t>& words() const { return m_words; }

    /// Reflected CRC-32 (polynomial 0xEDB88320) continuing from `start`, the
    /// CRC of the bytes before these ones: start 0 gives the ordinary CRC-32.
    static std::uint32_t crc32(std::uint32_t start, const void* bytes, std::size_t count);
    /// Store key of the count record of `name`.
    static std::string countKey(const char* name);
    /// Store key of element record `index` of `name`: the key of the element
    /// name, which is `name` followed by the index in decimal.
    static std::string elementKey(const char* name, int index);

private:
    std::vector<std::uint64_t> m_words;
};

}  // namespace adf
