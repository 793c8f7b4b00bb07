#include "engine/KeyValueStore.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "brinewall-store 1";

std::unique_ptr<KeyValueStore>& storeInstance() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::string& configuredDirectory() {
    static std::string directory;
    return directory;
}

std::uint32_t crc32(const std::string& text) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : text) {
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Tokens are ':' followed by the bytes, with anything that is not a visible
// ASCII character (and '%') written as %XX, so that keys and values can hold
// any bytes, spaces and line breaks included, and an empty text is ":".
std::string encodeToken(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = ":";
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool decodeToken(const std::string& token, std::string& out) {
    if (token.empty() || token[0] != ':') {
        return false;
    }
    out.clear();
    for (std::size_t i = 1; i < token.size(); ++i) {
        if (token[i] != '%') {
            out += token[i];
            continue;
        }
        if (i + 2 >= token.size()) {
            return false;
        }
        int value = 0;
        auto [end, error] = std::from_chars(token.data() + i + 1, token.data() + i + 3, value, 16);
        if (error != std::errc() || end != token.data() + i + 3) {
            return false;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

bool parseInt(const std::string& text, int& value) {
    long long parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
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

void syncDirectory(const fs::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    auto& store = storeInstance();
    if (!store) {
        store.reset(new KeyValueStore(dataDirectory()));
    }
    return *store;
}

void KeyValueStore::releaseInstance() {
    auto& store = storeInstance();
    if (store) {
        store->flush();
        store.reset();
    }
}

void KeyValueStore::setDataDirectory(const std::string& directory) {
    if (configuredDirectory() == directory && storeInstance()) {
        return;
    }
    releaseInstance();
    configuredDirectory() = directory;
}

std::string KeyValueStore::dataDirectory() {
    return configuredDirectory().empty() ? defaultDataDirectory() : configuredDirectory();
}

std::string KeyValueStore::defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return (fs::path(xdg) / "brinewall").string();
    }
    const char* home = std::getenv("HOME");
    if (home && home[0]) {
        return (fs::path(home) / ".local" / "share" / "brinewall").string();
    }
    return "brinewall-data";
}

KeyValueStore::KeyValueStore(std::string directory) : m_directory(std::move(directory)) {
    load();
}

std::string KeyValueStore::filePath() const {
    return (fs::path(m_directory) / kFileName).string();
}

void KeyValueStore::load() {
    std::error_code error;
    fs::path path = filePath();
    if (!fs::exists(path, error)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    std::string problem;
    if (!in) {
        problem = "cannot be read";
    } else {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
        if (!parse(text, m_values, problem)) {
            m_values.clear();
        }
    }
    if (problem.empty()) {
        return;
    }
    // Keep the damaged file for the player (or us) to look at; start afresh.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, error)) {
            break;
        }
    }
    fs::rename(path, aside, error);
    if (error) {
        log("Saved progress %s %s and could not be moved aside (%s); starting with default settings, "
            "and it will not be overwritten.",
            path.c_str(), problem.c_str(), error.message().c_str());
        m_blocked = true;
    } else {
        log("Saved progress %s %s; it was kept as %s and the game starts with default settings.", path.c_str(),
            problem.c_str(), aside.c_str());
    }
}

std::string KeyValueStore::serialize(const std::map<std::string, std::string>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        body += encodeToken(key) + " " + encodeToken(value) + "\n";
    }
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end %zu %08x\n", values.size(), crc32(body));
    return body + trailer;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& values, std::string& error) {
    values.clear();
    std::size_t endLine = text.rfind("\nend ");
    if (text.compare(0, std::strlen(kHeader) + 1, std::string(kHeader) + "\n") != 0) {
        error = "is not a saved-progress file";
        return false;
    }
    if (endLine == std::string::npos || text.empty() || text.back() != '\n') {
        error = "is cut short";
        return false;
    }
    std::string body = text.substr(0, endLine + 1);
    std::size_t count = 0;
    unsigned checksum = 0;
    if (std::sscanf(text.c_str() + endLine + 1, "end %zu %8x", &count, &checksum) != 2 ||
        text.find('\n', endLine + 1) != text.size() - 1) {
        error = "has a damaged ending";
        return false;
    }
    if (checksum != crc32(body)) {
        error = "is damaged (checksum mismatch)";
        return false;
    }
    std::istringstream lines(body.substr(std::strlen(kHeader) + 1));
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t space = line.find(' ');
        std::string key, value;
        if (space == std::string::npos || !decodeToken(line.substr(0, space), key) ||
            !decodeToken(line.substr(space + 1), value)) {
            error = "has a damaged entry";
            values.clear();
            return false;
        }
        values[key] = value;
    }
    if (values.size() != count) {
        error = "has a wrong number of entries";
        values.clear();
        return false;
    }
    return true;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    if (it->second == "true" || it->second == "1") {
        return true;
    }
    if (it->second == "false" || it->second == "0") {
        return false;
    }
    return fallback;
}

int KeyValueStore::getInteger(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    int value = 0;
    return (it != m_values.end() && parseInt(it->second, value)) ? value : fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

void KeyValueStore::set(const std::string& key, std::string value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) {
        return;
    }
    m_values[key] = std::move(value);
    m_dirty = true;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}
void KeyValueStore::setInteger(const std::string& key, int value) {
    set(key, std::to_string(value));
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void KeyValueStore::remove(const std::string& key) {
    if (m_values.erase(key)) {
        m_dirty = true;
    }
}

bool KeyValueStore::flush() {
    if (!m_dirty) {
        return true;
    }
    if (m_blocked) {
        log("Progress not saved: %s is damaged and could not be moved aside.", filePath().c_str());
        return false;
    }
    std::error_code error;
    fs::path directory(m_directory);
    fs::create_directories(directory, error);
    fs::path target = filePath();
    fs::path temporary = target;
    temporary += ".tmp";
    std::string data = serialize(m_values);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Progress not saved: cannot write %s (%s).", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        log("Progress not saved: writing %s failed (%s).", target.c_str(), std::strerror(ok ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    m_dirty = false;
    return true;
}

}  // namespace engine
