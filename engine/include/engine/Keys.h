// The keyboard keys the engine passes to the game, by name. The backend maps
// its own key codes to these; scripted input names them the same way
// ("space", "tab", "return", "a" ... "z", "0" ... "9", "f1" ... "f12").
// Escape and Backspace are not among them: they are the back key.
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class Key {
    Space,
    Tab,
    Return,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// The key of a lower-case name; "enter" and "keypad enter" are Return too.
std::optional<Key> keyFromName(const std::string& name);
/// The key's name as keyFromName reads it.
std::string keyName(Key key);
/// The digit keys 1 to 9 as 1 to 9; 0 for every other key.
int digitOfKey(Key key);

}  // namespace engine
