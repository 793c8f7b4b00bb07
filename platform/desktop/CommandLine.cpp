/*
 * Turns the argument strings into a CommandLine, stopping at the first bad one with a one-line
 * message. The loop in parseCommandLine compares each argument with the known option names, pulls
 * the values an option needs from the arguments after it, and hands numbers, sizes and frame lists
 * to the small parsers in the unnamed namespace. After the loop it checks the one rule that spans
 * several options, through checkUntilLimit, unless a script was given, since that may still supply
 * the frame count. The --help text is built separately and repeats the limits and defaults in
 * words, so a changed option has to be changed there too.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdio>

namespace {
// A week of frames at 60 a second: more than any run asks for, and far from
// where a count could wrap.
constexpr std::uint64_t kMostFrames = 60ull * 60 * 60 * 24 * 7;

// Accepts only text that is a number from end to end. Without the comparison with the end of the
// text "12x" would pass as 12. Empty text, a sign, a leading space and a number too large for 64
// bits are refused by std::from_chars. The value may have been written even when the result is
// false, as with "12x", so use it only on success.
bool parseUnsigned(const std::string& text, std::uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. The size is written only on success.
bool parseWindow(const std::string& text, engine::Size& size) {
    std::size_t x = text.find('x');
    std::uint64_t w = 0, h = 0;
    // The order matters: the missing x is ruled out before its position is used to cut the text,
    // and both numbers are parsed before their ranges are compared. The bounds themselves are
    // allowed, so 160x120 and 8192x8192 pass.
    if (x == std::string::npos || !parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h) ||
        w < 160 || h < 120 || w > 8192 || h > 8192) {
        return false;
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Searched for as plain text, never used as a printf format, so a padded form such as %04d is not
// recognised.
constexpr const char* kFramePlaceholder = "%d";

// Puts the frame number in place of the first placeholder: "shot-%d.png" with frame 30 gives
// "shot-30.png". The pattern must contain the placeholder, or replace throws std::out_of_range;
// parseCommandLine checks that before calling.
std::string pathForFrame(const std::string& pattern, std::uint64_t frame) {
    std::string path = pattern;
    path.replace(path.find(kFramePlaceholder), std::string(kFramePlaceholder).size(), std::to_string(frame));
    return path;
}

// Reads "0,30,60" as three frames, keeping their order and any duplicates. An empty item, as in
// "5,,7" or after the last comma in "5,", fails the number check. Frames read before a bad item
// stay in the vector, so the caller must drop it on false.
bool parseFrameList(const std::string& text, std::vector<std::uint64_t>& frames) {
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::uint64_t frame = 0;
        // For the last item comma is npos, which makes the length larger than the rest of the
        // text; substr cuts it to what is left.
        if (!parseUnsigned(text.substr(start, comma - start), frame) || frame > kMostFrames) {
            return false;
        }
        frames.push_back(frame);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}
}  // namespace

// On false `out` may be partly filled and must not be used. A repeated option overwrites its
// earlier value, except --screenshot-at, which adds to the list.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it as an option. `arg` stays bound to
        // the option itself, which is why the messages still name it after i has moved.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            if (into.empty()) {
                // An empty path or name would quietly mean something else
                // (an empty --data-dir, the player's own folder).
                error = arg + " needs a value that is not empty";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--frames") {
            if (!value(text)) {
                return false;
            }
            // Zero is refused because a frame count of 0 stands for no limit given, which is how
            // checkUntilLimit reads it.
            if (!parseUnsigned(text, out.frames) || out.frames == 0 || out.frames > kMostFrames) {
                error =
                    "--frames takes a whole number from 1 to " + std::to_string(kMostFrames) + ", not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--window") {
            if (!value(text)) {
                return false;
            }
            if (!parseWindow(text, out.window)) {
                error = "--window takes WIDTHxHEIGHT between 160x120 and 8192x8192, not \"" + text + "\"";
                return false;
            }
            // An explicit 1280x720 equals the default size, so the size alone cannot tell whether
            // the option was used.
            out.windowGiven = true;
        } else if (arg == "--seed") {
            if (!value(text)) {
                return false;
            }
            std::uint64_t seed = 0;
            // The upper limit keeps the seed within a long even where that type has 32 bits.
            if (!parseUnsigned(text, seed) || seed > 0x7fffffff) {
                error = "--seed takes a whole number from 0 to 2147483647, not \"" + text + "\"";
                return false;
            }
            out.seed = static_cast<long>(seed);
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) {
                return false;
            }
        } else if (arg == "--screenshot-at") {
            if (!value(text)) {
                return false;
            }
            // This option takes two values, the list and then the file pattern, so i moves on
            // twice.
            std::vector<std::uint64_t> frames;
            if (!parseFrameList(text, frames)) {
                error = "--screenshot-at takes frame numbers separated by commas, not \"" + text + "\"";
                return false;
            }
            std::string pattern;
            if (!value(pattern)) {
                return false;
            }
            if (pattern.find(kFramePlaceholder) == std::string::npos) {
                error = "--screenshot-at needs a file name with %d for the frame, not \"" + pattern + "\"";
                return false;
            }
            for (std::uint64_t frame : frames) {
                out.screenshotsAt.push_back({frame, pathForFrame(pattern, frame)});
            }
        } else if (arg == "--until") {
            if (!value(out.until)) {
                return false;
            }
            if (out.until != "won" && out.until != "lost" && out.until != "ended") {
                error = "--until takes won, lost or ended, not \"" + out.until + "\"";
                return false;
            }
        } else if (arg == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) {
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(out.scene)) {
                return false;
            }
        } else if (arg == "--watch") {
            std::string level;
            if (!value(level)) {
                return false;
            }
            // "--watch 1:4" becomes the scene "watch:1:4". It shares the field with --scene, so
            // the later of the two wins; the pack and level are not checked here.
            out.scene = "watch:" + level;
        } else if (arg == "--script") {
            if (!value(out.script)) {
                return false;
            }
        } else if (arg == "--dump-state") {
            if (!value(out.dumpState)) {
                return false;
            }
        } else if (arg == "--record") {
            if (!value(out.record)) {
                return false;
            }
        } else if (arg == "--dialog-answer") {
            if (!value(out.dialogAnswer)) {
                return false;
            }
            // DesktopServicesHost treats any other word as no answer and would leave the dialogs
            // waiting for the player, so a misspelling is refused here.
            if (out.dialogAnswer != "yes" && out.dialogAnswer != "no" && out.dialogAnswer != "third") {
                error = "--dialog-answer takes yes, no or third, not \"" + out.dialogAnswer + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return false;
        }
    }
    // A recording replayed with --script carries its frame count, which can
    // serve as the limit: checked once the script is read.
    return out.script.empty() ? checkUntilLimit(out, error) : true;
}

// When the frame count comes from a recording, it must be stored in options.frames before this
// call.
bool checkUntilLimit(const CommandLine& options, std::string& error) {
    if (options.headless && !options.until.empty() && options.frames == 0) {
        // A level that is never won or lost would keep a headless run going for ever.
        error = "--until needs --frames as the limit when headless (or a recording that gives its frame count)";
        return false;
    }
    return true;
}

// The text holds a literal %d, so print it as data and not as a format string.
std::string usageText(const std::vector<std::string>& scenes) {
    std::string text =
        "Usage: brinewall [options]\n"
        "\n"
        "  --headless           no window and no sound; draws off-screen (for tests and screenshots)\n"
        "  --frames N           quit after N frames (headless frames are 1/60 s each)\n"
        "  --screenshot FILE    write the last frame to FILE as PNG\n"
        "  --screenshot-at N[,N...] FILE-PATTERN\n"
        "                       write frames N (counted from 0, as in --script) as PNG, each to FILE-PATTERN\n"
        "                       with its %d replaced by the frame number (e.g. shot-%d.png)\n"
        "  --until won|lost|ended\n"
        "                       stop after the first frame the level is won, lost or either;\n"
        "                       --frames stays the limit (and is needed when headless)\n"
        "  --draw-every-frame   headless: draw every frame, not only the ones kept as screenshots\n"
        "  --window WxH         window size in pixels (default 1280x720); the scene is 1280 points wide\n"
        "                       and takes the window's shape from 4:3 to 2:1, letterboxed outside that\n"
        "  --fullscreen         start fullscreen (F11 or Alt+Enter toggles)\n"
        "  --seed N             seed the random generator instead of the clock\n"
        "  --data-dir DIR       keep saved progress in DIR\n"
        "  --scene NAME         start in a named scene (default: the main menu)\n"
        "  --watch P:L          watch the recorded winning game of level L (0-9) of pack P (0-2);\n"
        "                       the same as --scene watch:P:L\n"
        "  --script FILE        scripted input, one action a line: FRAME tap X Y | down X Y | move X Y |\n"
        "                       up X Y | back | key NAME | keydown NAME | keyup NAME | hover X Y | leave |\n"
        "                       answer yes|no|third | resize W H\n"
        "                       (scene points, origin bottom left; keys as listed below, lower case;\n"
        "                       an answer goes to the yes/no dialog on the screen once its frame has\n"
        "                       passed, or else to the next one shown; resize gives the window W x H\n"
        "                       pixels, as a drag of its corner would)\n"
        "  --record FILE        write every input of the run to FILE in the --script format, with the seed,\n"
        "                       the scene, the effects switch, the dialogs' answers and the frame count;\n"
        "                       --script FILE replays it (exactly, for a headless run: a window's frames\n"
        "                       last as long as they take)\n"
        "  --dump-state FILE    write the running level's (or menu's) state to FILE as JSON at exit\n"
        "  --dialog-answer A    answer with A (yes, no or third) every yes/no dialog as it opens once the\n"
        "                       script's answer lines are used up; without it a dialog waits for a tap\n"
        "                       on one of its buttons, the back key (the negative answer) or Enter\n"
        "  --version            print the version\n"
        "  --help               this text\n"
        "\n"
        "Scenes:";
    // Each name brings its own leading space, so the list follows "Scenes:" on one line, and an
    // empty list leaves just that heading.
    for (const std::string& name : scenes) {
        text += " " + name;
    }
    return text + "\n";
}
