#include "LocalRecords.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace services {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "brinewall-services 1";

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

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    fs::path temporary = target;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + temporary.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::string("cannot write ") + target.string() + " (" + std::strerror(ok ? errno : savedErrno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

LocalRecords::LocalRecords(std::string directory, Logger log)
    : m_directory(std::move(directory)), m_log(std::move(log)) {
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
    if (index < 0 || isUnlocked(index)) {
        return false;
    }
    m_unlocked[index] = when;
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
    if (best && *best >= score) {
        return false;
    }
    m_bestScores[leaderboard] = score;
    save();
    return true;
}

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
        int index = 0;
        if (w.size() == 2 && w[0] == "end") {
            std::size_t count = 0;
            if (!parseNumber(w[1], count) || count != entries || lines.peek() != EOF || text.back() != '\n') {
                error = "has a damaged ending (line " + std::to_string(number) + ")";
                data = Data{};
                return false;
            }
            return true;
        }
        bool good = w.size() == 3 && parseNumber(w[1], index) && index >= 0;
        if (good && w[0] == "achievement") {
            std::int64_t when = 0;
            good = parseNumber(w[2], when) && data.unlocked.emplace(index, when).second;
        } else if (good && w[0] == "best-score") {
            int score = 0;
            good = parseNumber(w[2], score) && data.bestScores.emplace(index, score).second;
        } else {
            good = false;
        }
        if (!good) {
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
    fs::path path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return;
    }
    std::string problem;
    std::ifstream in;
    if (!fs::is_directory(path, ec)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        problem = "cannot be read";
    } else {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        Data data;
        if (parse(buffer.str(), data, problem)) {
            m_unlocked = std::move(data.unlocked);
            m_bestScores = std::move(data.bestScores);
            return;
        }
    }
    in.close();
    // Keep the damaged file for someone to look at, and start afresh.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            break;
        }
    }
    fs::rename(path, aside, ec);
    if (ec) {
        m_blocked = true;
        m_log("Achievements and scores: " + path.string() + " " + problem + " and could not be moved aside (" +
              ec.message() + "); starting without them, and the file will not be overwritten.");
    } else {
        m_log("Achievements and scores: " + path.string() + " " + problem + "; it was kept as " + aside.string() +
              " and the records start empty.");
    }
}

bool LocalRecords::save() {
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
