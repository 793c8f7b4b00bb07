#include "watch/BWWatchRecording.h"

#include "engine/FileUtils.h"

#include <charconv>
#include <sstream>

namespace {
constexpr const char* kSettingPrefix = "# ";
// A recording is a short script: a few hundred taps at most.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr int kMostStars = 3;

// The host numbers a dialog's answers 1 positive, 0 negative, 2 third.
int hostAnswerOf(engine::DialogAnswer answer) {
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

bool number(const std::string& text, std::uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool levelOf(const std::string& scene, int& pack, int& level) {
    const std::string prefix = "level:";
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

// The settings lines ("# seed 3", "# scene level:0:2", ...); false names the bad one.
bool readSettings(const std::string& text, BWWatchRecording& out, std::string& error) {
    bool seed = false, scene = false, frames = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(kSettingPrefix, 0) != 0) {
            continue;
        }
        std::istringstream words(line.substr(2));
        std::string name, value;
        words >> name >> value;
        std::uint64_t n = 0;
        if (name == "seed" && number(value, n) && n <= 0x7fffffff) {
            out.seed = static_cast<long>(n);
            seed = true;
        } else if (name == "scene") {
            scene = levelOf(value, out.pack, out.level);
        } else if (name == "effects") {
            out.effects = value != "off";
        } else if (name == "frames" && number(value, n)) {
            out.frames = n;
            frames = true;
        } else if (name == "hash") {
            out.hash = value;
        } else if (name == "stars" && number(value, n) && n <= kMostStars) {
            out.stars = static_cast<int>(n);
        }
    }
    if (!seed || !scene || !frames || out.hash.empty()) {
        error = std::string("it lacks its ") + (!seed ? "seed" : !scene ? "level" : !frames ? "frame count" : "hash");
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
    out = BWWatchRecording{};
    std::vector<engine::ScriptedInput> script;
    if (!engine::parseInputScript(text, script, error) || !readSettings(text, out, error)) {
        return false;
    }
    for (const engine::ScriptedInput& input : script) {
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
    if (out.pack != pack || out.level != level || out.effects != effects) {
        error = "the recording " + path + " is of another level or switch";
        return false;
    }
    return true;
}
