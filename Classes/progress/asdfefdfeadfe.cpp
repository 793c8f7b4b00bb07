#include "progress/asdfefdfeadfe.h"

#include "engine/Crc32.h"

#include "engine/KeyValueStore.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace adf {

namespace {

// ---------------------------------------------------------------------------
// Constants of the stored format.
//
// Every value below is part of what is written to players' devices: changing
// any of them makes every existing progress file unreadable (stocks and level
// statuses would be lost or turn into garbage). They were chosen once and
// must NEVER change, on any build or platform.
// ---------------------------------------------------------------------------

// Mask of each character position; entry p serves position p (positions past
// the end of the table wrap around to its start). Odd positions XOR the
// scrambled byte with bits 15..22 of their entry, positions with p % 3 == 2
// with bits 17..24.
// clang-format off
constexpr std::array<std::uint32_t, 256> kPositionMasks = {
    0xA8526996, 0x87707904, 0xB40739F2, 0xB97FC08B, 0x8107EFBD, 0x4537CD50, 0xC3D0D262, 0xEC013163,
    0x00D6738B, 0xBCAE599C, 0xDD8E2A3C, 0x97DB9CF7, 0x756D4D44, 0xB958456F, 0xA0C3C8E2, 0xB071FCF8,
    0xC106C271, 0x5845D69B, 0x4A6079C4, 0x0E250616, 0x2E68B7F5, 0x508CC38B, 0xB32A4AED, 0x1609839C,
    0x203B2956, 0xE8C7D071, 0xFA27E49F, 0x0A8BCDD4, 0x76B96D9B, 0xBA14D214, 0xD413D6FA, 0xB183C47C,
    0x124C8F12, 0xBE788620, 0x35324B96, 0x4D65473D, 0xAB8506B4, 0xB9A85C9F, 0x116EBAA0, 0x2A52312A,
    0x72E2AD20, 0xB68B4322, 0x634942AA, 0x6E0A47CF, 0x385277DC, 0x18F4F18B, 0x49838E2D, 0xAAAC43B2,
    0x2F35E3EB, 0x1A4B912E, 0x5DD76D99, 0x37BAA1C1, 0x844DCFAC, 0xD51FB4A4, 0x269057A2, 0x22EB53AC,
    0x93681897, 0x01F8E298, 0xC79D0A3E, 0x35190815, 0x24D8596B, 0xBFFBF5B9, 0x8B1A0430, 0x89AE802E,
    0xB5634665, 0x5427E425, 0xD5618A04, 0x37F7C741, 0x39F1035F, 0xCB046C6A, 0xB16567A2, 0x104C1025,
    0x9199A1B1, 0x934DA53F, 0xA3800809, 0xEB186621, 0xF7FE4F71, 0x810A5C51, 0x4046922D, 0x49E3CABD,
    0x80D7FF9F, 0x5A5E34B4, 0xC41634BF, 0x8113D03D, 0x83B657F9, 0xF2787B7B, 0x57C657D0, 0x0DB51DBD,
    0xE9B265BF, 0x562DE5D5, 0x91FE8EE5, 0x6627FF01, 0x2334728A, 0x54A3D792, 0xAAC0E819, 0x610507EC,
    0xCF18059C, 0xD4E358F0, 0x33C09EA6, 0x8B2638EF, 0xA7BF9C1C, 0xD6AA40AC, 0xB8BEE789, 0x795E4E6B,
    0x58C2A1B9, 0x8CBCFECA, 0x096F313F, 0xD41F998B, 0x8CC52F83, 0xE5EA6E8E, 0x61C40ABD, 0x23FC412D,
    0xCB81F049, 0x2458BD28, 0x73EDEBE9, 0xC5891AD5, 0x61C1B845, 0x10FB75FD, 0x9DE4677B, 0x4B0999A3,
    0x5297E8C9, 0xE4AE1D9E, 0x90E4CB09, 0xA0029760, 0x0457B8F4, 0x23E8B171, 0x5C297C9D, 0x5EF7F19F,
    0x4A8F29DE, 0x544BCA25, 0x1BC59D3E, 0xE0417740, 0xC65D0CB4, 0x8F950B9E, 0xB7A7F13F, 0xC5B2320E,
    0xF0B25324, 0x390ADD65, 0xEB0D4253, 0x51EF410B, 0x82493DE4, 0x492DEAC8, 0x5E2E1D44, 0x41C7C196,
    0xD0FE6C62, 0x4165F970, 0x1F6E1AC2, 0x9DF77242, 0xFDFC9B8E, 0xA4B25846, 0x57B3834A, 0xD8C19F51,
    0x43C4ACA3, 0x06A9DAD2, 0x38E2D5C2, 0x5C72F5CC, 0xB1ED3E63, 0x54E45281, 0x5CF89931, 0x6B059E81,
    0x00AA87DF, 0x0A1B4AFE, 0x6739EB44, 0xFAB0D247, 0xD2FB97A6, 0x8D06CD37, 0x49B44E28, 0x4B55E573,
    0xB207975E, 0x86974C76, 0x9F7EDB88, 0x683E563B, 0xBA918DB2, 0xAAB02202, 0xC19D1A85, 0x6DB2568B,
    0x969BA3FF, 0x290B82C2, 0x49677D2A, 0x1A7576DB, 0x9CC17C2C, 0x61322312, 0x9511DFCF, 0x15A011EB,
    0x8C06B639, 0x693228D7, 0x7FE08977, 0xE4F68D5E, 0x9B59920F, 0x4035E4D0, 0x5A436D52, 0x1D6C7E7F,
    0x202D33FB, 0x22B83CAF, 0xBC15C428, 0x63D0DFCD, 0x071959F1, 0x03F12A33, 0x76DAF861, 0xA1566AC2,
    0x26B83F8D, 0x9441F328, 0x073414F4, 0x7BE3CF81, 0xA8AF3115, 0xED62C76E, 0xC21BD3F9, 0x9DE1858E,
    0x2097A4CF, 0x07483EC7, 0x17D6E7F9, 0x20C76598, 0x65E9F08C, 0x76E5B7C4, 0x6FB03333, 0x0E2123C8,
    0xF192C388, 0xD1050998, 0xC1CE66C6, 0x29AF93AA, 0x780AC8B1, 0x7FFFD7BC, 0xCBDF7B5B, 0xB38EFA38,
    0x094C0748, 0xC418C48B, 0xACD62F1E, 0x83A96666, 0x90F4F439, 0xB676A6E8, 0x557782E2, 0xBB391637,
    0x643DF9F3, 0x2FE3ACCD, 0xB7BEEA4B, 0x881FCF22, 0x38344AA3, 0x4A3CA519, 0x5B48B206, 0xD3939DE2,
    0x5A63CAC4, 0x8E766651, 0x8A7ABE85, 0x2EC86E10, 0x6B0B8180, 0x598CF8BD, 0x04FACC01, 0x1A70D6E6,
    0x6385B4A2, 0xF2C86257, 0x7AC4173D, 0x189418C7, 0x850FB6D0, 0x5AB97858, 0x3063592B, 0x03CBE7F5,
};
// clang-format on

// Weight of each bit (0..7) of a scrambled byte in its check code.
constexpr std::array<std::uint32_t, 8> kCheckWeights = {
    0xFE31F1F4, 0x768ED5CC, 0x3F832A7C, 0x4389F9BE, 0xC2011800, 0x6E6B099E, 0x74C7DF27, 0xE5D46EBB,
};

// Start value of the CRC-32 that makes a check code.
constexpr std::uint32_t kCheckStart = 0xFEE25520;

// Start value of the CRC-32 that names a count record, and the mask of every
// element record's value.
constexpr std::uint32_t kConstantA = 0xB02F167D;

// Mask of a count record's value, and start value of the CRC-32 that names
// each element record.
constexpr std::uint32_t kConstantB = 0x1F8C5E50;

// ---------------------------------------------------------------------------
// End of the stored-format constants.
// ---------------------------------------------------------------------------

constexpr int kNoiseBits = 15;
constexpr int kByteShift = 15;
constexpr int kCheckShift = 23;
constexpr std::uint64_t kNoiseMask = (std::uint64_t{1} << kNoiseBits) - 1;

std::uint8_t reverseBits(std::uint8_t byte) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1u << bit)) {
            result = static_cast<std::uint8_t>(result | (0x80u >> bit));
        }
    }
    return result;
}

// The position masks applied to a bit-reversed byte; XOR is its own inverse,
// so the same call scrambles and unscrambles.
std::uint8_t applyPositionMasks(std::uint8_t byte, std::size_t position) {
    const std::uint32_t mask = kPositionMasks[position % kPositionMasks.size()];
    if (position % 2 == 1) {
        byte ^= static_cast<std::uint8_t>(mask >> 15);
    }
    if (position % 3 == 2) {
        byte ^= static_cast<std::uint8_t>(mask >> 17);
    }
    return byte;
}

std::uint32_t checkCode(std::uint8_t scrambled) {
    std::uint32_t sum = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (scrambled & (1u << bit)) {
            sum += kCheckWeights[bit];
        }
    }
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(sum),
        static_cast<std::uint8_t>(sum >> 8),
        static_cast<std::uint8_t>(sum >> 16),
        static_cast<std::uint8_t>(sum >> 24),
    };
    return asdfefdfeadfe::crc32(kCheckStart, bytes, sizeof bytes);
}

// Only the low 32 bits of a word reach the store, so of the check code only
// the bits below bit 32 can be compared: 9 of them, enough to catch all but
// one in 512 changed characters.
constexpr int kStoredBits = 32;
constexpr std::uint32_t kStoredCheckMask = (std::uint32_t{1} << (kStoredBits - kCheckShift)) - 1;

// Whether a word's check code still fits its scrambled byte.
bool checkHolds(std::uint64_t word) {
    const auto scrambled = static_cast<std::uint8_t>(word >> kByteShift);
    const auto stored = static_cast<std::uint32_t>(word >> kCheckShift) & kStoredCheckMask;
    return stored == (checkCode(scrambled) & kStoredCheckMask);
}

char decodeWord(std::uint64_t word, std::size_t position) {
    const auto scrambled = static_cast<std::uint8_t>(word >> kByteShift);
    return static_cast<char>(reverseBits(applyPositionMasks(scrambled, position)));
}

// A 32-bit pattern printed the way the store holds it: as a signed int, "%d".
std::string signedDecimal(std::uint32_t bits) {
    return std::to_string(static_cast<std::int32_t>(bits));
}

std::string crcKey(std::uint32_t start, const std::string& name) {
    return signedDecimal(asdfefdfeadfe::crc32(start, name.data(), name.size()));
}

// A stored record as a 64-bit decimal number. Anything that is not exactly
// one (empty, other characters, out of range) is refused.
bool parseRecord(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return !text.empty() && error == std::errc() && end == last;
}

bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading decimal number of `text` the way atoi reads it (white space, an
// optional sign, digits). Returns false when it does not fit 32 bits with
// room for the negation of the smallest int.
bool leadingNumber(const char* text, std::int64_t& value) {
    while (isCSpace(*text)) {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    std::int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > std::int64_t{1} << 31) {
            return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

std::uint32_t asdfefdfeadfe::crc32(std::uint32_t start, const void* bytes, std::size_t count) {
    return engine::crc32(bytes, count, start);
}

std::string asdfefdfeadfe::countKey(const char* name) {
    return crcKey(kConstantA, name ? name : "");
}

std::string asdfefdfeadfe::elementKey(const char* name, int index) {
    return crcKey(kConstantB, std::string(name ? name : "") + std::to_string(index));
}

void asdfefdfeadfe::asdfefijflr(const char* text) {
    m_words.clear();
    const std::size_t n = text ? std::strlen(text) : 0;

    // The order in which positions are filled, shuffled so that the noise
    // draws land on different characters every time.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t k = 1; k < n; ++k) {
        const auto r = static_cast<std::size_t>(lrand48());
        std::swap(order[k], order[r % (k + 1)]);
    }

    m_words.assign(n, 0);
    for (std::size_t p : order) {
        const std::uint8_t scrambled = applyPositionMasks(reverseBits(static_cast<std::uint8_t>(text[p])), p);
        const std::uint64_t noise = static_cast<std::uint64_t>(lrand48()) & kNoiseMask;
        m_words[p] =
            (std::uint64_t{checkCode(scrambled)} << kCheckShift) | (std::uint64_t{scrambled} << kByteShift) | noise;
    }
}

void asdfefdfeadfe::asdfefijflr(int value) {
    // Widened first: the magnitude of the smallest int does not fit an int.
    const std::int64_t wide = value;
    const std::string text = (wide < 0 ? "1" : "0") + std::to_string(wide < 0 ? -wide : wide);
    asdfefijflr(text.c_str());
}

void asdfefdfeadfe::alsdfefjfr6(char* out, bool terminate, bool* valid) const {
    bool sound = true;
    for (std::size_t p = 0; p < m_words.size(); ++p) {
        out[p] = decodeWord(m_words[p], p);
        sound = sound && checkHolds(m_words[p]);
    }
    if (valid) {
        *valid = sound;
    }
    if (terminate) {
        out[m_words.size()] = '\0';
    }
}

void asdfefdfeadfe::alsdfefjfr6(int& value, bool* valid) const {
    value = 0;
    if (m_words.size() > kIntegerTextRoom) {
        if (valid) {
            *valid = false;
        }
        return;  // no integer we write is this long: a damaged entry
    }
    char text[kIntegerTextRoom + 1] = {};
    alsdfefjfr6(text, true, valid);

    // First character: 1 for a negative value; the number follows it.
    std::int64_t number = 0;
    if (!leadingNumber(text[0] == '\0' ? text : text + 1, number)) {
        return;
    }
    if (text[0] == '1') {
        number = -number;
    }
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        value = static_cast<int>(number);
    }
}

void asdfefdfeadfe::alsdfefjfr(const char* name, bool flush) const {
    if (!name) {
        return;
    }
    auto& store = engine::KeyValueStore::instance();
    const auto n = static_cast<std::uint32_t>(m_words.size());
    store.setString(countKey(name), signedDecimal(n ^ kConstantB));
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        store.setString(elementKey(name, static_cast<int>(i)),
                        signedDecimal(static_cast<std::uint32_t>(m_words[i]) ^ kConstantA));
    }
    if (flush) {
        store.flush();
    }
}

void asdfefdfeadfe::arlsdfefjfr(const char* name) {
    if (!name) {
        return;
    }
    const auto& store = engine::KeyValueStore::instance();
    std::int64_t stored = 0;
    if (!parseRecord(store.getString(countKey(name)), stored)) {
        return;  // never written (or not a number): keep what is held
    }
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ kConstantB);
    if (count <= 0 || count > kLongestStoredText) {
        return;  // 0 keeps the content; anything else was not written by us
    }

    // Read into a scratch array so that a damaged element leaves the content
    // untouched rather than half replaced.
    std::vector<std::uint64_t> words(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        if (!parseRecord(store.getString(elementKey(name, i)), stored)) {
            return;
        }
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ kConstantA);
        words[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(static_cast<std::int64_t>(bits));
        if (!checkHolds(words[static_cast<std::size_t>(i)])) {
            return;  // a character changed since it was written
        }
    }
    m_words = std::move(words);
}

void asdfefdfeadfe::arlsdfefjfr(const char* name, std::vector<std::size_t>& lost) {
    lost.clear();
    if (!name) {
        return;
    }
    const auto& store = engine::KeyValueStore::instance();
    const std::string countRecord = store.getString(countKey(name));
    if (countRecord.empty() && !store.hasKey(countKey(name))) {
        return;  // never written: keep what is held
    }
    std::int64_t stored = 0;
    std::int32_t count = 0;
    if (parseRecord(countRecord, stored)) {
        count = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ kConstantB);
        if (count == 0) {
            return;
        }
    }
    if (count <= 0 || count > kLongestStoredText) {
        // The count is damaged: the text ran as far as its element records do.
        count = 0;
        while (count < kLongestStoredText && store.hasKey(elementKey(name, count))) {
            ++count;
        }
    }
    std::vector<std::uint64_t> words(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        if (!parseRecord(store.getString(elementKey(name, i)), stored)) {
            lost.push_back(static_cast<std::size_t>(i));
            continue;
        }
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ kConstantA);
        words[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(static_cast<std::int64_t>(bits));
        if (!checkHolds(words[static_cast<std::size_t>(i)])) {
            lost.push_back(static_cast<std::size_t>(i));  // a character changed since it was written
        }
    }
    m_words = std::move(words);
}

}  // namespace adf
