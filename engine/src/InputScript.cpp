/*
 * Reads input scripts, writes single inputs back as script lines and replays them on the
 * director's input dispatcher. A script has one action a line, led by its frame number. Lines
 * starting with # are skipped by parseInputScript, while readRecordedSettings looks at nothing
 * else, so one text can carry both a recording and the settings it was made with. Parsing stops at
 * the first mistake; reading settings passes over what it cannot use.
 */
#include "engine/InputScript.h"

#include "engine/Director.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace engine {

namespace {
// Digits only, so signs are refused, and at most 12 of them, which keeps std::stoull from
// overflowing.
bool parseFrame(const std::string& word, std::uint64_t& frame) {
    if (word.empty() || word.size() > 12 || !std::all_of(word.begin(), word.end(), ::isdigit)) {
        return false;
    }
    frame = std::stoull(word);
    return true;
}

// Takes the next word whole: "12px" fails because parsing stops before its end. Negative and
// fractional values pass; infinities, NaN and anything beyond a million either way do not.
bool parseCoordinate(std::istringstream& in, float& value) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    double parsed = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(parsed) || std::fabs(parsed) > 1e6) {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

// Whole pixels, at least one, at most the largest window a script may ask for.
bool parseWindowSize(std::istringstream& in, Vec2& size) {
    // Five digits at most, so std::stoi gets no more than 99999 and cannot throw; the range check
    // after it sets the real limit.
    for (float* side : {&size.x, &size.y}) {
        std::string word;
        if (!(in >> word) || word.size() > 5 || !std::all_of(word.begin(), word.end(), ::isdigit)) {
            return false;
        }
        const int pixels = std::stoi(word);
        if (pixels < 1 || pixels > kLargestScriptedWindow) {
            return false;
        }
        *side = static_cast<float>(pixels);
    }
    return true;
}

// Indexed by the value of DialogAnswer, for reading and for writing, so the words must keep the
// order of that enum.
constexpr const char* kAnswerWords[] = {"yes", "no", "third"};

bool parseAnswer(const std::string& word, DialogAnswer& answer) {
    for (std::size_t i = 0; i < std::size(kAnswerWords); ++i) {
        if (word == kAnswerWords[i]) {
            answer = static_cast<DialogAnswer>(i);
            return true;
        }
    }
    return false;
}
}  // namespace

// All or nothing: on failure `out` is empty and `error` names the line, so a half-read script is
// never left behind. On success `error` is not touched.
bool parseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::uint64_t lastFrame = 0;
    int lastFrameLine = 0;
    while (std::getline(lines, line)) {
        ++number;
        // std::getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream in(line);
        std::string frameWord, verb;
        // Blank lines and comments are skipped after being counted, so the numbers in messages
        // match a text editor's.
        if (!(in >> frameWord) || frameWord[0] == '#') {
            continue;
        }
        // Returns false itself, so each failing branch can report and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            out.clear();
            return false;
        };
        ScriptedInput input;
        if (!parseFrame(frameWord, input.frame)) {
            return fail("expected a frame number, found \"" + frameWord + "\"");
        }
        // Lines run in frame order; one out of it is a mistake in the script
        // (a line pasted in the wrong place), not something to reorder quietly.
        if (input.frame < lastFrame) {
            return fail("frame " + std::to_string(input.frame) + " comes before frame " + std::to_string(lastFrame) +
                        " of line " + std::to_string(lastFrameLine) + ": lines must be in frame order");
        }
        // Equal frames are allowed: "10 down 5 5" followed by "10 up 5 5" keeps its order within
        // frame 10.
        lastFrame = input.frame;
        lastFrameLine = number;
        if (!(in >> verb)) {
            return fail("expected an action after the frame number");
        }
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            input.kind = verb == "tap"    ? ScriptedInput::Kind::Tap
                         : verb == "down" ? ScriptedInput::Kind::Down
                         : verb == "move" ? ScriptedInput::Kind::Move
                                          : ScriptedInput::Kind::Up;
            if (!parseCoordinate(in, input.location.x) || !parseCoordinate(in, input.location.y)) {
                return fail("\"" + verb + "\" needs two numbers, X and Y");
            }
        } else if (verb == "back") {
            input.kind = ScriptedInput::Kind::Back;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            input.kind = verb == "key"       ? ScriptedInput::Kind::Key
                         : verb == "keydown" ? ScriptedInput::Kind::KeyDown
                                             : ScriptedInput::Kind::KeyUp;
            if (!(in >> input.key)) {
                return fail("\"" + verb + "\" needs a key name");
            }
            if (!isScriptKeyName(input.key)) {
                return fail("unknown key \"" + input.key + "\" (space, tab, return, escape, a-z, 0-9, f1-f12)");
            }
        } else if (verb == "hover") {
            input.kind = ScriptedInput::Kind::Hover;
            if (!parseCoordinate(in, input.location.x) || !parseCoordinate(in, input.location.y)) {
                return fail("\"hover\" needs two numbers, X and Y");
            }
        } else if (verb == "leave") {
            input.kind = ScriptedInput::Kind::Leave;
        } else if (verb == "answer") {
            input.kind = ScriptedInput::Kind::Answer;
            std::string word;
            if (!(in >> word)) {
                return fail("\"answer\" needs yes, no or third");
            }
            if (!parseAnswer(word, input.answer)) {
                return fail("unknown answer \"" + word + "\" (yes, no, third)");
            }
        } else if (verb == "resize") {
            input.kind = ScriptedInput::Kind::Resize;
            // A resize has no field of its own: width travels in location.x and height in
            // location.y, as formatScriptedInput expects.
            if (!parseWindowSize(in, input.location)) {
                return fail("\"resize\" needs a width and a height in whole pixels, from 1 to " +
                            std::to_string(kLargestScriptedWindow));
            }
        } else {
            return fail("unknown action \"" + verb +
                        "\" (tap, down, move, up, back, key, keydown, keyup, hover, leave, answer, resize)");
        }
        // Surplus words are an error, so "5 back 3" fails, and so does a comment placed after an
        // action.
        std::string extra;
        if (in >> extra) {
            return fail("unexpected \"" + extra + "\" at the end");
        }
        out.push_back(input);
    }
    return true;
}

std::string formatScriptedInput(const ScriptedInput& input) {
    // Indexed by the value of Kind, so a new kind needs its verb at the same position here as in
    // the enum.
    static const char* const verbs[] = {"tap",     "down",  "move",  "up",    "back",   "key",
                                        "keydown", "keyup", "hover", "leave", "answer", "resize"};
    std::string line = std::to_string(input.frame) + " " + verbs[static_cast<int>(input.kind)];
    switch (input.kind) {
        case ScriptedInput::Kind::Back:
        case ScriptedInput::Kind::Leave:
            break;
        case ScriptedInput::Kind::Key:
        case ScriptedInput::Kind::KeyDown:
        case ScriptedInput::Kind::KeyUp:
            line += " " + input.key;
            break;
        case ScriptedInput::Kind::Answer:
            line += std::string(" ") + kAnswerWords[static_cast<int>(input.answer)];
            break;
        case ScriptedInput::Kind::Resize:
            // Sides read from a script are whole numbers, so the casts lose nothing and spare the
            // parser a decimal point, which it would refuse.
            line += " " + std::to_string(static_cast<int>(input.location.x)) + " " +
                    std::to_string(static_cast<int>(input.location.y));
            break;
        default: {
            // Nine significant digits bring a float back exactly.
            char numbers[64];
            std::snprintf(numbers, sizeof numbers, " %.9g %.9g", static_cast<double>(input.location.x),
                          static_cast<double>(input.location.y));
            line += numbers;
        }
    }
    return line;
}

// The two names spelled out are accepted without asking keyFromName.
bool isScriptKeyName(const std::string& name) {
    return name == "escape" || name == "backspace" || keyFromName(name).has_value();
}

// Performs one input at once; its frame number is not looked at, so timing is up to the caller.
// Touches all use finger 0, which joins a down, its moves and its up into one touch. Keys go to
// `onKey` rather than to the dispatcher, and are dropped when it is empty.
void applyScriptedInput(const ScriptedInput& input, const KeyHandler& onKey) {
    InputDispatcher& dispatcher = Director::instance().input();
    switch (input.kind) {
        // Press and release happen within the same call, with no frame between them.
        case ScriptedInput::Kind::Tap:
            dispatcher.touchBegan(0, input.location);
            dispatcher.touchEnded(0, input.location);
            break;
        case ScriptedInput::Kind::Down:
            dispatcher.touchBegan(0, input.location);
            break;
        case ScriptedInput::Kind::Move:
            dispatcher.touchMoved(0, input.location);
            break;
        case ScriptedInput::Kind::Up:
            dispatcher.touchEnded(0, input.location);
            break;
        case ScriptedInput::Kind::Back:
            dispatcher.backKey();
            break;
        case ScriptedInput::Kind::Key:
            if (onKey) {
                onKey(input.key, true);
                onKey(input.key, false);
            }
            break;
        case ScriptedInput::Kind::KeyDown:
        case ScriptedInput::Kind::KeyUp:
            if (onKey) {
                onKey(input.key, input.kind == ScriptedInput::Kind::KeyDown);
            }
            break;
        case ScriptedInput::Kind::Hover:
            dispatcher.pointerMoved(input.location);
            break;
        case ScriptedInput::Kind::Leave:
            dispatcher.pointerLeft();
            break;
        case ScriptedInput::Kind::Answer:
            // Not for the scene: the program hands answers to its dialogs.
            break;
        case ScriptedInput::Kind::Resize:
            // Not for the scene: the host resizes its window.
            break;
    }
}

// ---- a recording's settings ----------------------------------------------------------------

namespace {
constexpr const char* kSettingPrefix = "# ";
// The largest value of a signed 32-bit integer, so the cast to long below is exact even where long
// has 32 bits.
constexpr std::uint64_t kLargestSeed = 0x7fffffff;

// The whole text must be one unsigned number: an empty text, a sign, a space, trailing characters
// or a value too large for 64 bits all fail.
bool parseWholeNumber(const std::string& text, std::uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "WxH", each side from 1 to the largest a script may ask for.
std::optional<Size> parseWindowSetting(const std::string& text) {
    // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2"
    // is not a whole number.
    const std::size_t x = text.find('x');
    std::uint64_t w = 0, h = 0;
    const std::uint64_t largest = kLargestScriptedWindow;
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), w) || !parseWholeNumber(text.substr(x + 1), h) ||
        w < 1 || h < 1 || w > largest || h > largest) {
        return std::nullopt;
    }
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

// A seed, effects or frames value that does not parse leaves its field as it was. Names not known
// here are kept as text in `others`. When a name is repeated with usable values, the last one
// stands.
void takeSetting(const std::string& name, const std::string& value, RecordedSettings& settings) {
    std::uint64_t number = 0;
    if (name == "seed") {
        if (parseWholeNumber(value, number) && number <= kLargestSeed) {
            settings.seed = static_cast<long>(number);
        }
    } else if (name == "scene") {
        settings.scene = value;
    } else if (name == "effects") {
        if (value == "on" || value == "off") {
            settings.effects = value == "on";
        }
    } else if (name == "frames") {
        if (parseWholeNumber(value, number)) {
            settings.frames = number;
        }
    } else if (name == "window") {
        settings.window = parseWindowSetting(value);
    } else {
        settings.others[name] = value;
    }
}
}  // namespace

// Goes through the entire text, so settings may stand between actions as well as at the top. There
// is no error result: a line that does not fit is passed over.
RecordedSettings readRecordedSettings(const std::string& scriptText) {
    RecordedSettings settings;
    std::istringstream lines(scriptText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Searching backwards from position 0 tests only the start of the line. The space belongs
        // to the prefix, so "#seed 42" is not a setting.
        if (line.rfind(kSettingPrefix, 0) != 0) {
            continue;
        }
        // The 2 is the length of kSettingPrefix and has to change with it.
        std::istringstream words(line.substr(2));
        std::string name, value, extra;
        // Exactly two words make a setting: "# seed 42" is taken, while a remark of three or more
        // words is ignored. A remark of just two words passes too and ends up in `others`, unless
        // its first word is a known name.
        if ((words >> name >> value) && !(words >> extra)) {
            takeSetting(name, value, settings);
        }
    }
    return settings;
}

}  // namespace engine
