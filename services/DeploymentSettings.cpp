/*
 * Builds the release's settings in layers: built-in defaults first, then the lines of each
 * readable file over them, one key at a time. loadDeploymentSettings drives this, reading through
 * safefile with a size cap and passing the text to parseDeploymentSettings, which changes the
 * settings in place. Messages are only ever appended to `problems`, so one list can gather those
 * of several files. A bad file or line costs only itself, and the value set before it stands.
 */
#include "DeploymentSettings.h"

#include "safefile/SafeFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace services {

namespace {

// The blanks include '\r', so files with Windows line ends read the same. Text of blanks alone
// gives an empty string.
std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool isWebLink(const std::string& link) {
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}

bool hasBlankOrControl(const std::string& text) {
    // As unsigned char, the bytes of UTF-8 letters stay above 0x7f and pass; as signed values they
    // would be negative and count as control characters.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// "achievement.7" -> 7; -1 when the key is not an achievement key, -2 when it
// is one with a bad number.
int achievementIndex(const std::string& key) {
    static const std::string prefix = "achievement.";
    if (key.rfind(prefix, 0) != 0) {
        return -1;
    }
    const char* begin = key.data() + prefix.size();
    const char* end = key.data() + key.size();
    int index = 0;
    auto [stop, error] = std::from_chars(begin, end, index);
    // `stop != end` refuses trailing text such as "7x", and 50 is out of range. A parsed -1
    // becomes -2 here, so it is not mistaken for "not an achievement key". Leading zeros are
    // accepted: "07" is 7.
    if (begin == end || error != std::errc() || stop != end || index < 0 || index >= kAchievementCount) {
        return -2;
    }
    return index;
}

}  // namespace

// storeLink is left empty, which means no store page.
DeploymentSettings defaultDeploymentSettings() {
    DeploymentSettings settings;
    settings.gameTitle = "Brinewall";
    settings.storeName = "the store";
    settings.leaderboard = "brinewall.leaderboard.total";
    for (int i = 0; i < kAchievementCount; ++i) {
        char id[40];
        // Keys count from 0 but these identifiers from 1: index 0 gets "01" and index 49 gets
        // "50". The text takes 25 bytes with its terminator, within the 40 of `id`.
        std::snprintf(id, sizeof id, "brinewall.achievement.%02d", i + 1);
        settings.achievements[static_cast<std::size_t>(i)] = id;
    }
    return settings;
}

void parseDeploymentSettings(const std::string& text, const std::string& source, DeploymentSettings& settings,
                             std::vector<std::string>& problems) {
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    // Captures `number` by reference, so a message carries the line being read at that moment.
    auto report = [&](const std::string& what) {
        problems.push_back(source + ":" + std::to_string(number) + ": " + what);
    };
    while (std::getline(lines, raw)) {
        ++number;
        // A UTF-8 byte order mark is not a blank to trim(). Left in place, it would become part of
        // the first key, which would then be ignored as unknown.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) {
            raw.erase(0, 3);
        }
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        // Splits at the first '=', so a value may contain more of them, as a link's query often
        // does.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            report("expected \"key = value\"");
            continue;
        }
        std::string key = trim(line.substr(0, equals));
        std::string value = trim(line.substr(equals + 1));
        // The size test keeps a lone quote from serving as both ends. Quotes go after trimming, so
        // blanks inside them are kept.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (key.empty()) {
            report("a line with no key before '='");
            continue;
        }
        if (key == "game_title" || key == "store_name") {
            if (value.empty()) {
                report(key + " needs a value");
                continue;
            }
            (key == "game_title" ? settings.gameTitle : settings.storeName) = value;
        } else if (key == "store_link") {
            // Empty is accepted here, unlike for the other keys, so a later file can clear a link
            // set by an earlier one.
            if (!value.empty() && (!isWebLink(value) || hasBlankOrControl(value))) {
                report("store_link must be an http:// or https:// link, or empty");
                continue;
            }
            settings.storeLink = value;
        } else if (key == "leaderboard") {
            if (value.empty() || hasBlankOrControl(value)) {
                report("leaderboard needs an identifier without spaces");
                continue;
            }
            settings.leaderboard = value;
        } else if (int index = achievementIndex(key); index != -1) {
            // An index of -1 never enters this branch: such a key is simply unknown and falls
            // through to be ignored.
            if (index == -2) {
                report("\"" + key + "\" is not achievement.0 to achievement." + std::to_string(kAchievementCount - 1));
                continue;
            }
            if (value.empty() || hasBlankOrControl(value)) {
                report(key + " needs an identifier without spaces");
                continue;
            }
            // A key given twice keeps its last usable value, within one file as well as across
            // files.
            settings.achievements[static_cast<std::size_t>(index)] = value;
        }
        // Any other key belongs to a newer or older release: ignored.
    }
}

DeploymentSettings loadDeploymentSettings(const std::vector<std::string>& files, std::vector<std::string>& problems,
                                          std::vector<std::string>* read) {
    DeploymentSettings settings = defaultDeploymentSettings();
    for (const std::string& path : files) {
        if (path.empty()) {
            continue;
        }
        safefile::FileRead file = safefile::readRegularFile(path, safefile::file_limits::kSettings);
        // Settings files are optional, so absence is no problem to report; every other failure is.
        if (file.status == safefile::FileRead::Status::Missing) {
            continue;
        }
        if (!file.ok()) {
            problems.push_back(path + ": " + file.problem + "; its settings were not used");
            continue;
        }
        parseDeploymentSettings(file.bytes, path, settings, problems);
        // Lists each file whose text was obtained, even if some of its lines were reported as
        // unusable.
        if (read) {
            read->push_back(path);
        }
    }
    return settings;
}

}  // namespace services
