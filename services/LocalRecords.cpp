/*
 * Holds achievements and best scores in two maps and mirrors them in a text file. Construction
 * loads the file: parse accepts it whole or not at all, and when it refuses, salvage collects the
 * entries that still read. Each accepted change updates the maps first and then saves all of them
 * through serialize. m_blocked, set during loading, stops later saves from replacing a file that
 * had to stay where it is.
 */
#include "LocalRecords.h"

#include "safefile/SafeFile.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

namespace services {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "brinewall-services 1";

// Accepts the text only if all of it is one number that fits T: "12" passes, while "", "12x",
// "+12" and an overflowing value fail. value may already have been changed when the result is
// false, as with "12x", so use it only on true.
template <typename T>
bool parseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    // A failure to create the directory is not reported above; the replacement then fails too and
    // fills error.
    return safefile::replaceFile(path, data, error);
}

LocalRecords::LocalRecords(std::string directory, Logger log)
    : m_directory(std::move(directory)), m_log(std::move(log)) {
    // Loading can call m_log, so the logger must already work when this object is constructed.
    load();
}

std::string LocalRecords::filePath() const {
    return (fs::path(m_directory) / kFileName).string();
}

std::optional<std::int64_t> LocalRecords::unlockedAt(int index) const {
    auto it = m_unlocked.find(index);
    if (it == m_unlocked.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool LocalRecords::unlock(int index, std::int64_t when) {
    // Negative indexes are refused because the parser rejects them: one such entry would make the
    // whole saved file count as damaged.
    if (index < 0 || isUnlocked(index)) {
        return false;
    }
    m_unlocked[index] = when;
    // The result is ignored: the win stands in memory even if the save fails, and the next
    // successful save writes it too.
    save();
    return true;
}

std::optional<int> LocalRecords::bestScore(int leaderboard) const {
    auto it = m_bestScores.find(leaderboard);
    if (it == m_bestScores.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool LocalRecords::submitScore(int leaderboard, int score) {
    if (leaderboard < 0) {
        return false;
    }
    std::optional<int> best = bestScore(leaderboard);
    // An equal score is no improvement: after 48250, another 48250 changes nothing and 48251 is
    // saved. The first score is accepted whatever its value, even zero or below.
    if (best && *best >= score) {
        return false;
    }
    m_bestScores[leaderboard] = score;
    save();
    return true;
}

// The maps are sorted by index, so equal records give identical text. Empty records give the
// header and "end 0", which parse accepts.
std::string LocalRecords::serialize(const Data& data) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [index, when] : data.unlocked) {
        text += "achievement " + std::to_string(index) + " " + std::to_string(when) + "\n";
    }
    for (const auto& [leaderboard, score] : data.bestScores) {
        text += "best-score " + std::to_string(leaderboard) + " " + std::to_string(score) + "\n";
    }
    text += "end " + std::to_string(data.unlocked.size() + data.bestScores.size()) + "\n";
    return text;
}

namespace {

// One entry line into `data`; false when it is not one (or repeats one).
bool parseEntryLine(const std::string& line, LocalRecords::Data& data) {
    std::vector<std::string> w = words(line);
    int index = 0;
    if (w.size() != 3 || !parseNumber(w[1], index) || index < 0) {
        return false;
    }
    if (w[0] == "achievement") {
        std::int64_t when = 0;
        // emplace leaves an existing entry alone and reports false, so a repeat fails parse, while
        // in salvage the first one wins.
        return parseNumber(w[2], when) && data.unlocked.emplace(index, when).second;
    }
    int score = 0;
    return w[0] == "best-score" && parseNumber(w[2], score) && data.bestScores.emplace(index, score).second;
}

}  // namespace

// The header and the end line have two words each, so the three-word rule of parseEntryLine drops
// them without special handling. The count is not checked, since lost lines are expected here.
LocalRecords::Data LocalRecords::salvage(const std::string& text) {
    Data data;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        parseEntryLine(line, data);  // a damaged line costs that entry alone
    }
    return data;
}

bool LocalRecords::parse(const std::string& text, Data& data, std::string& error) {
    data = Data{};
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        error = "is not a records file of this game";
        return false;
    }
    std::size_t entries = 0;
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> w = words(line);
        if (w.size() == 2 && w[0] == "end") {
            std::size_t count = 0;
            // The end line must name the number of entries read, be the last line and have its
            // line break. The break needs its own test because getline reads an unfinished last
            // line just the same. After two entries only "end 2" passes.
            if (!parseNumber(w[1], count) || count != entries || lines.peek() != EOF || text.back() != '\n') {
                error = "has a damaged ending (line " + std::to_string(number) + ")";
                data = Data{};
                return false;
            }
            return true;
        }
        if (!parseEntryLine(line, data)) {
            error = "has a damaged entry on line " + std::to_string(number);
            data = Data{};
            return false;
        }
        ++entries;
    }
    error = "is cut short";
    data = Data{};
    return false;
}

void LocalRecords::load() {
    const std::string path = filePath();
    safefile::FileRead file = safefile::readRegularFile(path, safefile::file_limits::kRecords);
    if (file.status == safefile::FileRead::Status::Missing) {
        // Saving stays possible, so the first win or score creates the file.
        return;
    }
    if (file.unreadable()) {
        // Not ours to replace: play on without them, and leave it alone.
        m_blocked = true;
        m_log("Achievements and scores: " + path + " " + file.problem +
              "; it is left as it is and the records will not be saved.");
        return;
    }
    // Starts with the reader's reason; if parse runs and fails, it puts its own reason here.
    std::string problem = file.problem;
    Data data;
    if (file.ok() && parse(file.bytes, data, problem)) {
        m_unlocked = std::move(data.unlocked);
        m_bestScores = std::move(data.bestScores);
        return;
    }
    // Keep the damaged file for someone to look at; every entry that still
    // reads is kept, and saved again in a new file.
    data = file.ok() ? salvage(file.bytes) : Data{};
    const std::size_t kept = data.unlocked.size() + data.bestScores.size();
    std::string why;
    // The damaged file must be moved before save below, which writes to the same path and would
    // replace it.
    const std::optional<std::string> aside = safefile::moveAside(path, why);
    m_unlocked = std::move(data.unlocked);
    m_bestScores = std::move(data.bestScores);
    if (!aside) {
        // The recovered entries still count for this session, but later changes stay in memory
        // only.
        m_blocked = true;
        m_log("Achievements and scores: " + path + " " + problem + " and could not be moved aside (" + why + "); " +
              std::to_string(kept) + " entries were read, and the file will not be overwritten.");
        return;
    }
    m_log("Achievements and scores: " + path + " " + problem + "; it was kept as " + *aside + " and " +
          std::to_string(kept) + (kept == 1 ? " entry was" : " entries were") + " recovered.");
    // With nothing recovered no file is written now; the next change creates one.
    if (kept > 0) {
        save();
    }
}

bool LocalRecords::save() {
    // Nothing clears m_blocked, so it holds for the life of the object, and each change made
    // meanwhile logs this again.
    if (m_blocked) {
        m_log("Achievements and scores not saved: " + filePath() + " is damaged and could not be moved aside.");
        return false;
    }
    std::string error;
    if (!writeFileAtomically(filePath(), serialize(Data{m_unlocked, m_bestScores}), error)) {
        m_log("Achievements and scores not saved: " + error + ".");
        return false;
    }
    return true;
}

}  // namespace services
