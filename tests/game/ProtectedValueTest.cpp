// The protected value store: encoding, the word layout, the records in the
// key-value store, and what damaged or hand-edited records read as.
#include "progress/asdfefdfeadfe.h"

#include "engine/KeyValueStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using adf::asdfefdfeadfe;
using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// The low 15 bits of a word, 0 to 14. Two words for the same character at the same position may
// differ here and nowhere else, so comparisons clear these bits with ~kNoiseBits first.
constexpr std::uint64_t kNoiseBits = 0x7FFF;

// Record keys are computed from these exact characters. The saved records in
// RecordsWrittenByEarlierBuildsStillRead were stored under these two names, so editing either
// string makes its records there unreachable.
const char* const kMeteorsName = "2mc1el3lkv8dhmvbjs2pny";
const char* const kMinesName = "x49zu9 5tcpt66kxnr12";

// The string owns exactly size() characters, so the decoder is told not to add a terminating zero.
// An empty object gives the empty string.
std::string textOf(const asdfefdfeadfe& value) {
    std::string text(value.size(), '\0');
    value.alsdfefjfr6(text.data(), false);
    return text;
}

int integerOf(const asdfefdfeadfe& value) {
    // No case expects 12345, so a reader that returned without writing its result would fail the
    // comparison instead of passing for a 0.
    int result = 12345;
    value.alsdfefjfr6(result);
    return result;
}

// The text goes in as a C string and so ends at its first zero byte. Callers must not pass a text
// with a zero inside, or the held value comes out shorter than the text it is compared with.
asdfefdfeadfe encoded(const std::string& text) {
    asdfefdfeadfe value;
    value.asdfefijflr(text.c_str());
    return value;
}

asdfefdfeadfe encoded(int number) {
    asdfefdfeadfe value;
    value.asdfefijflr(number);
    return value;
}

// The fresh level-status string: 30 groups of pack, level, status and "_".
std::string freshLevelString() {
    std::string text;
    for (int pack = 0; pack < 3; ++pack) {
        for (int level = 0; level < 10; ++level) {
            // Pack and level are single digits, so each group is four characters and the whole is
            // 3 * 10 * 4 = 120. The first group is "001_", the second "010_" and the last "290_".
            text += std::to_string(pack) + std::to_string(level) + (pack == 0 && level == 0 ? "1" : "0") + "_";
        }
    }
    return text;
}

// Mirrors the bits: bit 0 moves to bit 7, bit 1 to bit 6 and so on. 'Q' is 0x51, binary 01010001,
// and becomes 10001010, which is 0x8A.
std::uint8_t reversed(std::uint8_t byte) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1u << bit)) {
            result = static_cast<std::uint8_t>(result | (0x80u >> bit));
        }
    }
    return result;
}

// The shift drops the 15 noise bits and the cast keeps the next eight, bits 15 to 22, cutting off
// the check code above them.
std::uint8_t scrambledByte(std::uint64_t word) {
    return static_cast<std::uint8_t>(word >> 15);
}
// For a freshly encoded word this is a 32-bit code from bits 23 to 54, since the bits above are
// zero. A word read back from the store keeps only nine true check bits, 23 to 31; above them are
// copies of bit 31, so the two kinds must not be compared through this helper.
std::uint64_t checkBits(std::uint64_t word) {
    return word >> 23;
}

// "%d" of a signed 32-bit integer, and nothing else.
bool isInt32Decimal(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long number = std::stoll(text, &used);
        // std::stoll also takes leading white space, a plus sign, leading zeros and trailing text.
        // Comparing the used length and printing the number again rejects these: "007" parses as
        // 7, but prints as "7" and so fails, and "12.5" stops after two characters.
        return used == text.size() && number >= INT32_MIN && number <= INT32_MAX && std::to_string(number) == text;
    } catch (...) {
        // std::stoll throws when there are no digits at all or the number does not fit 64 bits.
        // Both mean the text is not a 32-bit decimal.
        return false;
    }
}

}  // namespace

// --- CRC-32 -----------------------------------------------------------------

TEST(ProtectedValueCrc, MatchesTheKnownVectorAndContinuesFromItsStartValue) {
    EXPECT_EQ(asdfefdfeadfe::crc32(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(asdfefdfeadfe::crc32(0, "a", 1), 0xE8B7BE43u);
    // The start value is the CRC of the bytes before: a split computation
    // gives the same result as a whole one.
    const std::uint32_t firstPart = asdfefdfeadfe::crc32(0, "1234", 4);
    EXPECT_EQ(asdfefdfeadfe::crc32(firstPart, "56789", 5), 0xCBF43926u);
    // No bytes leave the start value as it is.
    for (std::uint32_t start : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        EXPECT_EQ(asdfefdfeadfe::crc32(start, "", 0), start);
    }
    // Shows that the start value really enters the result; a function that ignored it would still
    // pass the first two checks.
    EXPECT_NE(asdfefdfeadfe::crc32(1, "123456789", 9), 0xCBF43926u);
}

// --- Encoding in memory ---------------------------------------------------

TEST(ProtectedValueEncoding, TheSameTextTwiceGivesDifferentWordsButTheSameText) {
    // Seeds the rand48 generators, so that draws from them repeat from one run to the next and the
    // thresholds below are not tested against different numbers each time.
    srand48(7);
    const std::string text = freshLevelString();
    ASSERT_EQ(text.size(), 120u);
    const asdfefdfeadfe first = encoded(text);
    const asdfefdfeadfe second = encoded(text);
    EXPECT_EQ(textOf(first), text);
    EXPECT_EQ(textOf(second), text);
    ASSERT_EQ(first.size(), text.size());
    ASSERT_EQ(second.size(), text.size());
    EXPECT_NE(first.words(), second.words());

    int noiseDiffers = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        // Only the noise changes between two encodings of the same text.
        EXPECT_EQ(first.words()[p] & ~kNoiseBits, second.words()[p] & ~kNoiseBits) << "position " << p;
        // Adds 1 for a position whose noise changed. Two independent 15-bit draws agree once in
        // 32768 times, so nearly all of the 120 positions should count; the limit of 100 leaves
        // ample room for chance.
        noiseDiffers += (first.words()[p] & kNoiseBits) != (second.words()[p] & kNoiseBits);
    }
    EXPECT_GT(noiseDiffers, 100);
}

TEST(ProtectedValueEncoding, WordsCarryTheScrambledByteItsCheckCodeAndNoise) {
    srand48(11);
    // One repeated character makes position the only thing that can change the scrambled byte, so
    // differences between positions come from the masks.
    const std::string text(120, 'Q');
    const asdfefdfeadfe value = encoded(text);
    ASSERT_EQ(value.size(), text.size());

    // Remembers the first check code seen for each scrambled byte. Later positions with the same
    // byte are compared with it, and at the end the number of distinct codes is compared with the
    // number of distinct bytes.
    std::map<std::uint8_t, std::uint64_t> checkOfByte;
    int maskedDiffer = 0;
    for (std::size_t p = 0; p < value.size(); ++p) {
        SCOPED_TRACE(p);
        const std::uint64_t word = value.words()[p];
        EXPECT_EQ(word >> 55, 0u) << "bits 55 to 63 stay zero";
        const std::uint8_t scrambled = scrambledByte(word);
        // Positions that are neither odd nor 2 mod 3 get no mask: the byte is
        // only bit-reversed there.
        const bool masked = p % 2 == 1 || p % 3 == 2;
        if (!masked) {
            EXPECT_EQ(scrambled, reversed('Q'));
        } else {
            maskedDiffer += scrambled != reversed('Q');
        }
        // The check code depends on the scrambled byte alone.
        auto [it, inserted] = checkOfByte.emplace(scrambled, checkBits(word));
        if (!inserted) {
            EXPECT_EQ(it->second, checkBits(word));
        }
    }
    EXPECT_GT(maskedDiffer, 40) << "the position masks hide the character";
    std::set<std::uint64_t> checks;
    for (const auto& [byte, check] : checkOfByte) {
        checks.insert(check);
    }
    EXPECT_EQ(checks.size(), checkOfByte.size()) << "different bytes get different check codes";
}

TEST(ProtectedValueEncoding, EveryByteAtEveryPositionRoundTrips) {
    srand48(3);
    // 300 positions: past the end of the position mask table as well.
    constexpr std::size_t kLength = 300;
    for (int shift = 0; shift < 255; ++shift) {
        std::string text(kLength, '\0');
        for (std::size_t p = 0; p < kLength; ++p) {
            // The value stays within 1 to 255, because a zero would end the C string early. Over
            // the 255 shifts each position takes each of these values once: position 1 holds 2 at
            // shift 0 and wraps to 1 at shift 254.
            text[p] = static_cast<char>(1 + (p + shift) % 255);
        }
        ASSERT_EQ(textOf(encoded(text)), text) << "shift " << shift;
    }
}

// The first character is the flag, 1 for negative and 0 otherwise, and the digits of the magnitude
// follow: 150 is "0150" and -7 is "17". Zero counts as not negative and keeps a digit, giving
// "00". INT_MIN is the edge case, since its magnitude 2147483648 does not fit an int and must be
// formed and read back without overflow.
TEST(ProtectedValueEncoding, IntegersAreHeldAsSignFlagAndMagnitude) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "00"},
        {-1, "11"},
        {150, "0150"},
        {-7, "17"},
        {1, "01"},
        {10, "010"},
        {-100, "1100"},
        {INT_MAX, "02147483647"},
        {INT_MIN, "12147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const asdfefdfeadfe value = encoded(c.number);
        EXPECT_EQ(textOf(value), c.text);
        EXPECT_EQ(integerOf(value), c.number);
    }
}

TEST(ProtectedValueEncoding, AnEmptyObjectReadsAsZeroAndTheEmptyText) {
    const asdfefdfeadfe never;
    EXPECT_EQ(never.size(), 0u);
    EXPECT_EQ(integerOf(never), 0);
    // The buffer starts with other characters, so a zero in the first place can only come from the
    // call: an empty value still writes its terminator when asked.
    char buffer[4] = {'x', 'y', 'z', '\0'};
    never.alsdfefjfr6(buffer, true);
    EXPECT_EQ(buffer[0], '\0');

    asdfefdfeadfe emptied = encoded(150);
    // Encoding the empty text over a held value discards the old words, so the 150 must not show
    // through afterwards.
    emptied.asdfefijflr("");
    EXPECT_EQ(emptied.size(), 0u);
    EXPECT_EQ(integerOf(emptied), 0);
    // A null text is accepted and leaves the object empty, just as "" does.
    emptied.asdfefijflr(static_cast<const char*>(nullptr));
    EXPECT_EQ(emptied.size(), 0u);
}

TEST(ProtectedValueEncoding, TerminatingZeroIsWrittenOnlyWhenAsked) {
    const asdfefdfeadfe value = encoded(std::string("ab"));
    char buffer[4] = {'#', '#', '#', '#'};
    value.alsdfefjfr6(buffer, false);
    // Only two characters may be touched. The remaining # marks would show a write past the end of
    // the text.
    EXPECT_EQ(std::string(buffer, 4), "ab##");
    value.alsdfefjfr6(buffer, true);
    // The expected string needs its length of 4 spelled out; built from the literal alone it would
    // stop at the zero after "ab".
    EXPECT_EQ(std::string(buffer, 4), std::string("ab\0#", 4));
}

// The reader takes the first character as the flag and parses what follows, up to the first
// character that is no digit: "012x9" gives 12 and "142" gives -42. Whatever it cannot read gives
// 0 rather than an error. The length limit counts the whole text with its flag, so 31 characters
// are read and 32 are not, even when the number itself is only 7.
TEST(ProtectedValueEncoding, IntegerReaderOnTextsItDidNotWrite) {
    const struct {
        std::string text;
        int number;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"1", 0},
        {"5", 0},       // no digits after the flag
        {"7150", 150},  // any flag but 1 means not negative
        {"042", 42},
        {"142", -42},
        {"012x9", 12},  // leading digits only
        {"0x", 0},
        {"1 42", -42},  // white space and a sign, as atoi reads them
        {"0-5", -5},
        {"0+5", 5},
        {"02147483648", 0},  // does not fit an int: absent
        {"1" + std::string(30, '9'), 0},
        {"0" + std::string(29, '0') + "7", 7},  // 31 characters: still read
        {"0" + std::string(30, '0') + "7", 0},  // 32 characters: absent
        {std::string(120, '1'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(integerOf(encoded(c.text)), c.number);
    }
}

// --- Records in the key-value store -----------------------------------------

namespace {

// Gives each test a store in a folder of its own. The directory is set before the first use of the
// store, and the instance is destroyed before the folder is removed, so no test sees records left
// by another.
class ProtectedValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = test_support::freshTempPath("bw-protected");
        KeyValueStore::setDataDirectory(directory.string());
        srand48(42);
    }
    void TearDown() override {
        KeyValueStore::destroyInstance();
        fs::remove_all(directory);
    }

    static KeyValueStore& store() { return KeyValueStore::instance(); }

    std::map<std::string, std::string> fileEntries() {
        // Saves may still be under way when a write returns, so the file is read only after they
        // have finished.
        store().waitForSaves();
        std::ifstream in(directory / KeyValueStore::kFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, std::string> values;
        std::string error;
        EXPECT_TRUE(KeyValueStore::parse(text.str(), values, error)) << error;
        return values;
    }

    // The mask of count values, learnt from what an empty text stores.
    static std::uint32_t countMask() {
        // An empty text has a count of 0, and 0 XOR mask is the mask itself. The call leaves a
        // record of its own in the store, so a test that compares the complete set of keys must
        // not use this helper beforehand.
        asdfefdfeadfe().alsdfefjfr("count mask probe", false);
        return static_cast<std::uint32_t>(std::stoll(store().getString(asdfefdfeadfe::countKey("count mask probe"))));
    }
    // What a count record holding `count` looks like in the store.
    static std::string storedCount(std::int64_t count) {
        // Masks by XOR and prints the result as a signed 32-bit number. The saved record 529292884
        // further down stands for a count of 4, so the mask is 529292880; a count of 5 is then
        // stored as 529292885 and a count of -1 as -529292881.
        return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(count) ^ countMask()));
    }
    static std::int64_t storedElement(const char* name, int index) {
        // The record must exist and hold a number, since std::stoll throws on text without digits.
        return std::stoll(store().getString(asdfefdfeadfe::elementKey(name, index)));
    }

    fs::path directory;
};

}  // namespace

TEST_F(ProtectedValueStoreTest, KeysAreDecimalCrcsOfTheNameAndOfNameAndIndex) {
    for (const char* name : {kMeteorsName, kMinesName, "", "a"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isInt32Decimal(asdfefdfeadfe::countKey(name)));
        std::set<std::string> keys = {asdfefdfeadfe::countKey(name)};
        for (int i = 0; i < 120; ++i) {
            EXPECT_TRUE(isInt32Decimal(asdfefdfeadfe::elementKey(name, i)));
            keys.insert(asdfefdfeadfe::elementKey(name, i));
        }
        // One count key and 120 element keys, all different: a collision within one name would let
        // a character overwrite another or the count.
        EXPECT_EQ(keys.size(), 121u);
    }
    // The element name is the name followed by the index: "ab" with 12 and
    // "ab1" with 2 both name "ab12".
    EXPECT_EQ(asdfefdfeadfe::elementKey("ab", 12), asdfefdfeadfe::elementKey("ab1", 2));
    // The text "ab12" is behind both keys, yet they differ, so a count record cannot land on an
    // element record that happens to spell the same name.
    EXPECT_NE(asdfefdfeadfe::countKey("ab12"), asdfefdfeadfe::elementKey("ab", 12));
}

TEST_F(ProtectedValueStoreTest, WritingStoresACountAndOneRecordPerCharacterThatHideNameAndValue) {
    encoded(150).alsdfefjfr(kMeteorsName, true);
    EXPECT_FALSE(store().hasUnsavedChanges()) << "asked to flush";

    const auto entries = fileEntries();
    std::set<std::string> expectedKeys = {asdfefdfeadfe::countKey(kMeteorsName)};
    // 150 is held as "0150", so it needs four element records besides the count.
    for (int i = 0; i < 4; ++i) {
        expectedKeys.insert(asdfefdfeadfe::elementKey(kMeteorsName, i));
    }
    std::set<std::string> keys;
    for (const auto& [key, value] : entries) {
        keys.insert(key);
        EXPECT_TRUE(isInt32Decimal(key)) << key;
        EXPECT_TRUE(isInt32Decimal(value)) << value;
        EXPECT_EQ(key.find(kMeteorsName), std::string::npos);
        EXPECT_NE(value, "150");
        EXPECT_NE(value, "0150");
        EXPECT_NE(value, "4") << "the count is masked";
    }
    EXPECT_EQ(keys, expectedKeys);

    encoded(3).alsdfefjfr(kMinesName, false);
    EXPECT_TRUE(store().hasUnsavedChanges()) << "not asked to flush";
}

TEST_F(ProtectedValueStoreTest, ValuesSurviveAFileAndAFreshReload) {
    const std::string levels = freshLevelString();
    encoded(3).alsdfefjfr(kMeteorsName, false);
    encoded(-1).alsdfefjfr(kMinesName, false);
    encoded(0).alsdfefjfr("223kc592wsj3gu1d86", false);
    encoded(INT_MIN).alsdfefjfr("smallest", false);
    encoded(levels).alsdfefjfr("efwu5571u6yk9241hw0yq", true);
    // Drops the instance that holds the values, so the reads below go through a new one that has
    // to take them from the file. Only the last write asked for a flush, yet all five values must
    // come back.
    KeyValueStore::destroyInstance();
    KeyValueStore::setDataDirectory(directory.string());

    asdfefdfeadfe meteors, mines, healths, smallest, levelString;
    meteors.arlsdfefjfr(kMeteorsName);
    mines.arlsdfefjfr(kMinesName);
    healths.arlsdfefjfr("223kc592wsj3gu1d86");
    smallest.arlsdfefjfr("smallest");
    levelString.arlsdfefjfr("efwu5571u6yk9241hw0yq");
    EXPECT_EQ(integerOf(meteors), 3);
    EXPECT_EQ(integerOf(mines), -1);
    EXPECT_EQ(textOf(healths), "00");
    EXPECT_EQ(integerOf(smallest), INT_MIN);
    EXPECT_EQ(textOf(levelString), levels);
}

TEST_F(ProtectedValueStoreTest, AShorterTextLeavesTheOldRecordsAndReadsBackShorter) {
    encoded(std::string("abcdef")).alsdfefjfr(kMeteorsName, false);
    // Remembers the two records beyond the later, shorter text. They must stay untouched, and it
    // is the new count of 4 alone that keeps them out of the result.
    const std::string record4 = store().getString(asdfefdfeadfe::elementKey(kMeteorsName, 4));
    const std::string record5 = store().getString(asdfefdfeadfe::elementKey(kMeteorsName, 5));
    asdfefdfeadfe held;
    held.arlsdfefjfr(kMeteorsName);
    ASSERT_EQ(textOf(held), "abcdef");

    encoded(std::string("wxyz")).alsdfefjfr(kMeteorsName, true);
    EXPECT_EQ(store().getString(asdfefdfeadfe::elementKey(kMeteorsName, 4), "gone"), record4);
    EXPECT_EQ(store().getString(asdfefdfeadfe::elementKey(kMeteorsName, 5), "gone"), record5);
    // Reads into an object that still holds six characters, which shows that a read replaces the
    // old words instead of overwriting just the first four.
    held.arlsdfefjfr(kMeteorsName);
    EXPECT_EQ(textOf(held), "wxyz");
    asdfefdfeadfe fresh;
    fresh.arlsdfefjfr(kMeteorsName);
    EXPECT_EQ(textOf(fresh), "wxyz");
}

TEST_F(ProtectedValueStoreTest, ACountOfZeroOrNoCountKeepsWhatIsHeld) {
    asdfefdfeadfe held = encoded(150);
    held.arlsdfefjfr("never written");
    EXPECT_EQ(integerOf(held), 150);

    // The empty text stores a count of 0, which ends reading at once.
    asdfefdfeadfe().alsdfefjfr(kMeteorsName, false);
    ASSERT_TRUE(store().hasKey(asdfefdfeadfe::countKey(kMeteorsName)));
    held.arlsdfefjfr(kMeteorsName);
    EXPECT_EQ(integerOf(held), 150);

    asdfefdfeadfe never;
    never.arlsdfefjfr("never written");
    EXPECT_EQ(never.size(), 0u);
    EXPECT_EQ(integerOf(never), 0);
}

TEST_F(ProtectedValueStoreTest, NegativeStoredElementsDecode) {
    const std::string levels = freshLevelString();
    encoded(levels).alsdfefjfr(kMeteorsName, false);
    int negative = 0;
    for (int i = 0; i < 120; ++i) {
        // Adds 1 for a record printed with a minus sign, that is, one whose bit 31 is set.
        negative += storedElement(kMeteorsName, i) < 0;
    }
    EXPECT_GT(negative, 0) << "half the records should print negative";

    // Only the low 32 bits of a record count: spell each one the other way
    // round (a negative one as a positive 64-bit number and vice versa).
    for (int i = 0; i < 120; ++i) {
        const std::int64_t stored = storedElement(kMeteorsName, i);
        // Adding or subtracting 2 to the power 32 leaves the low 32 bits as they are. For example
        // -1591136281 becomes 2703831015, a different text with the same low half.
        const std::int64_t other = stored < 0 ? stored + (std::int64_t{1} << 32) : stored - (std::int64_t{1} << 32);
        store().setString(asdfefdfeadfe::elementKey(kMeteorsName, i), std::to_string(other));
    }
    asdfefdfeadfe read;
    read.arlsdfefjfr(kMeteorsName);
    EXPECT_EQ(textOf(read), levels);
    for (std::uint64_t word : read.words()) {
        // Each word is the stored 32 bits widened with their sign.
        const bool signBit = (word >> 31) & 1;
        EXPECT_EQ(word >> 32, signBit ? 0xFFFFFFFFu : 0u);
    }
}

// Each case damages a freshly stored 150 and reads it into an object holding 777. A read is all or
// nothing: one bad record leaves the 777 in place, with no partly replaced text. Changes that keep
// the count and check codes valid are taken as they stand.
TEST_F(ProtectedValueStoreTest, HandEditedEntriesReadAsAbsentOrAsTheirBits) {
    const std::string countKey = asdfefdfeadfe::countKey(kMeteorsName);
    const auto elementKey = [](int index) { return asdfefdfeadfe::elementKey(kMeteorsName, index); };
    const auto setElement = [&](int index, std::int64_t value) {
        store().setString(elementKey(index), std::to_string(value));
    };
    // Differs from 0, 15, 150 and 151, so an untouched object cannot be mistaken for a value that
    // was read, nor for the 0 of an unreadable integer.
    constexpr int kAbsent = 777;  // what the object held before reading
    const struct Case {
        const char* name;
        // Runs after the 150 is stored and before it is read back, working directly on the
        // records.
        std::function<void()> edit;
        int expected;  // kAbsent: the read changes nothing
    } cases[] = {
        {"untouched", [] {}, 150},
        {"count not a number", [&] { store().setString(countKey, "abc"); }, kAbsent},
        {"count empty", [&] { store().setString(countKey, ""); }, kAbsent},
        {"count with a space", [&] { store().setString(countKey, " " + storedCount(4)); }, kAbsent},
        {"count with a fraction", [&] { store().setString(countKey, storedCount(4) + ".5"); }, kAbsent},
        {"count past 64 bits", [&] { store().setString(countKey, "99999999999999999999999"); }, kAbsent},
        {"count negative", [&] { store().setString(countKey, storedCount(-1)); }, kAbsent},
        {"count past the longest text", [&] { store().setString(countKey, storedCount(121)); }, kAbsent},
        {"count huge", [&] { store().setString(countKey, storedCount(2000000000)); }, kAbsent},
        {"count of the longest text but four records", [&] { store().setString(countKey, storedCount(120)); }, kAbsent},
        {"count one too many", [&] { store().setString(countKey, storedCount(5)); }, kAbsent},
        {"count shorter", [&] { store().setString(countKey, storedCount(3)); }, 15},
        {"count spelled past 32 bits",
         [&] { store().setString(countKey, std::to_string(std::stoll(storedCount(4)) + (std::int64_t{1} << 32))); },
         150},
        {"element missing", [&] { store().remove(elementKey(0)); }, kAbsent},
        {"element empty", [&] { store().setString(elementKey(1), ""); }, kAbsent},
        {"element not a number", [&] { store().setString(elementKey(2), "12.5"); }, kAbsent},
        {"element past 64 bits", [&] { store().setString(elementKey(3), "-99999999999999999999"); }, kAbsent},
        {"noise changed", [&] { setElement(3, storedElement(kMeteorsName, 3) ^ 0x7FFF); }, 150},
        // The stored bits of the check code are 23 to 31; one flipped is damage.
        {"check code changed", [&] { setElement(1, storedElement(kMeteorsName, 1) ^ (1 << 23)); }, kAbsent},
        {"highest stored check bit changed",
         [&] { setElement(1, static_cast<std::int32_t>(storedElement(kMeteorsName, 1) ^ 0x80000000u)); }, kAbsent},
        // Bit 7 of the scrambled byte is bit 0 of the character: "0150" would
        // become "0151", but the check code no longer fits it.
        {"character changed", [&] { setElement(3, storedElement(kMeteorsName, 3) ^ (1 << 22)); }, kAbsent},
        {"character changed with a check code to fit",
         [&] {
             // Stores "0151" under another name and copies its last record over. The check code
             // then fits the character '1', and because the position mask depends on the index,
             // the record is only good at the same index 3.
             encoded(151).alsdfefjfr("another name", false);
             setElement(3, storedElement("another name", 3));
         },
         151},
        {"an integer text longer than 31 characters",
         [&] { encoded("0" + std::string(39, '1')).alsdfefjfr(kMeteorsName, false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the count and the four elements, but does not remove records beyond them. The
        // case that writes 40 characters therefore has to stay last: its leftover records would
        // give the cases with a count of 5 or 120 elements to find.
        encoded(150).alsdfefjfr(kMeteorsName, false);
        c.edit();
        asdfefdfeadfe held = encoded(kAbsent);
        held.arlsdfefjfr(kMeteorsName);
        // Whatever the count record claims, the object never grows past the longest text the store
        // accepts.
        EXPECT_LE(held.size(), static_cast<std::size_t>(asdfefdfeadfe::kLongestStoredText));
        EXPECT_EQ(integerOf(held), c.expected);
    }
}

TEST_F(ProtectedValueStoreTest, RecordsWrittenByEarlierBuildsStillRead) {
    // Entries as the game has always stored them: 150 under the meteors name
    // and "021_" under the mines name. Any change to the stored format breaks
    // players' saved progress and shows here.
    const std::map<std::string, std::string> saved = {
        {"-1601633883", "529292884"},   {"1800297191", "-1591136281"}, {"474573425", "-929489503"},
        {"-2059387957", "-1787261348"}, {"-230225059", "-413761371"},  {"1601502512", "529292884"},
        {"1609995371", "-1591134708"},  {"686925053", "-428267654"},   {"-1309084345", "1349043338"},
        {"-956316207", "-2077366648"},
    };
    // Puts the records in as plain strings, bypassing the encoder, so that only the reading side
    // is tested up to the second half of the test.
    for (const auto& [key, value] : saved) {
        store().setString(key, value);
    }
    EXPECT_EQ(asdfefdfeadfe::countKey(kMeteorsName), "-1601633883");
    EXPECT_EQ(asdfefdfeadfe::elementKey(kMeteorsName, 0), "1800297191");
    EXPECT_EQ(asdfefdfeadfe::countKey(kMinesName), "1601502512");

    asdfefdfeadfe meteors, mines;
    meteors.arlsdfefjfr(kMeteorsName);
    mines.arlsdfefjfr(kMinesName);
    EXPECT_EQ(integerOf(meteors), 150);
    EXPECT_EQ(textOf(mines), "021_");

    // Writing the same values again gives the same records apart from noise.
    encoded(150).alsdfefjfr(kMeteorsName, false);
    // Counts carry no noise, so this record must match exactly, while the elements below are
    // compared only above bit 14.
    EXPECT_EQ(store().getString(asdfefdfeadfe::countKey(kMeteorsName)), "529292884");
    for (int i = 0; i < 4; ++i) {
        const std::int64_t now = storedElement(kMeteorsName, i);
        const std::int64_t before = std::stoll(saved.at(asdfefdfeadfe::elementKey(kMeteorsName, i)));
        // Clears the low 15 bits on both sides. The two saved records for a '0' in first place,
        // -1591136281 and -1591134708, are equal under this mask although they print differently.
        EXPECT_EQ(now & ~std::int64_t{0x7FFF}, before & ~std::int64_t{0x7FFF}) << "element " << i;
    }
}
