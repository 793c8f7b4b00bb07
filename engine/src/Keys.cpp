/*
 * Converts between key codes and lower-case key names. Letters, digits and function keys are
 * handled as runs, where a key is its run's first key plus an index, so the Key values inside each
 * run must stay consecutive and in order. Several names can lead to one key, so a round trip may
 * change the spelling: "enter" comes back as "return".
 */
#include "engine/Keys.h"

namespace engine {

namespace {
constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kFunctionKeys = 12;

Key offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}
int distance(Key from, Key to) {
    return static_cast<int>(to) - static_cast<int>(from);
}
bool within(Key key, Key first, int count) {
    int d = distance(first, key);
    return d >= 0 && d < count;
}
}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
    if (name == "space") {
        return Key::Space;
    }
    if (name == "tab") {
        return Key::Tab;
    }
    if (name == "return" || name == "enter" || name == "keypad enter") {
        return Key::Return;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return offset(Key::A, name[0] - 'a');
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return offset(Key::Num0, name[0] - '0');
    }
    // The keypad's digits count as the row above the letters.
    if (name.size() == 8 && name.rfind("keypad ", 0) == 0 && name[7] >= '0' && name[7] <= '9') {
        // "keypad " takes indexes 0 to 6, which leaves the digit at index 7 of an eight-character
        // name.
        return offset(Key::Num0, name[7] - '0');
    }
    // A lone "f" has already been returned as a letter. "f12" gives 1 * 10 + 2 = 12, hence F1 plus
    // 11, while "f0", "f05" and "f13" yield nullopt.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int number = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return std::nullopt;
            }
            number = number * 10 + (name[i] - '0');
        }
        if (number >= 1 && number <= kFunctionKeys && name[1] != '0') {
            return offset(Key::F1, number - 1);
        }
    }
    return std::nullopt;
}

std::string keyName(Key key) {
    switch (key) {
        case Key::Space:
            return "space";
        case Key::Tab:
            return "tab";
        case Key::Return:
            return "return";
        default:
            break;
    }
    if (within(key, Key::A, kLetters)) {
        return std::string(1, static_cast<char>('a' + distance(Key::A, key)));
    }
    if (within(key, Key::Num0, kDigits)) {
        return std::string(1, static_cast<char>('0' + distance(Key::Num0, key)));
    }
    std::string name = "f";
    name += std::to_string(distance(Key::F1, key) + 1);
    return name;
}

// Keys other than digits also give 0, so the result alone can't tell them from Num0.
int digitOfKey(Key key) {
    return within(key, Key::Num0, kDigits) ? distance(Key::Num0, key) : 0;
}

}  // namespace engine
