/*
 * Turns a watch script into a BWWatchRecording. load() finds and reads the asset, then gives its
 * text to parse(), which takes the inputs from the engine's script parser and the settings from
 * readSettings(). Failures return false with a reason, and may leave the output partly filled, so
 * it is to be used only after true.
 */
#include "watch/BWWatchRecording.h"

#include "engine/FileUtils.h"

#include <charconv>

namespace {
// A recording is a short script: a few hundred taps at most.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr int kMostStars = 3;

// The host numbers a dialog's answers 1 positive, 0 negative, 2 third.
int hostAnswerOf(engine::DialogAnswer answer) {
    // No leaves the switch for the shared return, so a value outside the cases also counts as
    // negative.
    switch (answer) {
        case engine::DialogAnswer::Yes:
            return 1;
        case engine::DialogAnswer::Third:
            return 2;
        case engine::DialogAnswer::No:
            break;
    }
    return 0;
}

// The whole text must be a number: "3x" stops the conversion early and fails, as do an empty text
// and one too large for 64 bits.
bool number(const std::string& text, std::uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool levelOf(const std::string& scene, int& pack, int& level) {
    const std::string prefix = "level:";
    // The length is tested before the indexing that relies on it. "level:0:2" has 6 + 3 characters
    // and gives pack 0, level 2.
    if (scene.rfind(prefix, 0) != 0 || scene.size() != prefix.size() + 3 || scene[prefix.size() + 1] != ':') {
        return false;
    }
    const char p = scene[prefix.size()];
    const char l = scene[prefix.size() + 2];
    if (p < '0' || p > '2' || l < '0' || l > '9') {
        return false;
    }
    pack = p - '0';
    level = l - '0';
    return true;
}

// The settings lines ("# seed 3", "# scene level:0:2", ...) with the
// robot's own "# hash" and "# stars"; false names what a watch cannot do without.
bool readSettings(const std::string& text, BWWatchRecording& out, std::string& error) {
    const engine::RecordedSettings settings = engine::readRecordedSettings(text);
    const bool scene = levelOf(settings.scene, out.pack, out.level);
    out.seed = settings.seed.value_or(0);
    out.effects = settings.effects.value_or(true);
    out.frames = settings.frames.value_or(0);
    const auto hash = settings.others.find("hash");
    out.hash = hash == settings.others.end() ? "" : hash->second;
    const auto stars = settings.others.find("stars");
    std::uint64_t n = 0;
    // Stars are optional: a missing, malformed or too large count leaves the 0 set by parse().
    if (stars != settings.others.end() && number(stars->second, n) && n <= kMostStars) {
        out.stars = static_cast<int>(n);
    }
    // The defaults filled in above do not excuse a missing setting; the first one lacking is
    // named.
    if (!settings.seed || !scene || !settings.frames || out.hash.empty()) {
        error = std::string("it lacks its ") + (!settings.seed     ? "seed"
                                                : !scene           ? "level"
                                                : !settings.frames ? "frame count"
                                                                   : "hash");
        return false;
    }
    return true;
}
}  // namespace

std::string BWWatchRecording::assetPath(int pack, int level, bool effects) {
    return "watch/level-" + std::to_string(pack) + "-" + std::to_string(level) + (effects ? "" : "-plain") + ".script";
}

bool BWWatchRecording::exists(int pack, int level, bool effects) {
    return engine::FileUtils::instance().exists(assetPath(pack, level, effects));
}

bool BWWatchRecording::parse(const std::string& text, BWWatchRecording& out, std::string& error) {
    // Clears what an earlier parse left, since the loop below appends.
    out = BWWatchRecording{};
    std::vector<engine::ScriptedInput> script;
    if (!engine::parseInputScript(text, script, error) || !readSettings(text, out, error)) {
        return false;
    }
    for (const engine::ScriptedInput& input : script) {
        // Answers keep their order but lose their frame.
        if (input.kind == engine::ScriptedInput::Kind::Answer) {
            out.answers.push_back(hostAnswerOf(input.answer));
        } else {
            out.inputs.push_back(input);
        }
    }
    return true;
}

bool BWWatchRecording::load(int pack, int level, bool effects, BWWatchRecording& out, std::string& error) {
    const std::string path = assetPath(pack, level, effects);
    const auto bytes = engine::FileUtils::instance().readFile(path, kMostBytes);
    if (!bytes) {
        error = "the recording " + path + " cannot be found or read";
        return false;
    }
    std::string why;
    if (!parse(std::string(bytes->begin(), bytes->end()), out, why)) {
        error = "the recording " + path + " cannot be used: " + why;
        return false;
    }
    // Catches a misnamed file, such as level-0-2.script whose scene line says level:0:3.
    if (out.pack != pack || out.level != level || out.effects != effects) {
        error = "the recording " + path + " is of another level or switch";
        return false;
    }
    return true;
}
