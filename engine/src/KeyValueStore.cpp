#include "engine/KeyValueStore.h"

#include "ThreadSupport.h"
#include "engine/Crc32.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Version 2 lines carry their own checksum, so that one damaged line costs
// that line alone. Version 1 files (no line checksums) are still read.
constexpr const char* kHeader = "brinewall-store 2";
constexpr const char* kHeaderV1 = "brinewall-store 1";
constexpr const char* kEndPrefix = "end ";
constexpr std::size_t kChecksumDigits = 8;

std::unique_ptr<KeyValueStore>& storeInstance() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::string& configuredDirectory() {
    static std::string directory;
    return directory;
}

std::uint32_t crc32(const std::string& text) {
    return engine::crc32(text);
}

std::string hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool decodeToken(const std::string& token, std::string& out) {
    if (token.empty() || token[0] != ':') {
        return false;
    }
    out.clear();
    for (std::size_t i = 1; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c <= 0x20 || c >= 0x7f) {
            return false;  // the writer escapes these: not something it wrote
        }
        if (c != '%') {
            out += static_cast<char>(c);
            continue;
        }
        const int high = i + 2 < token.size() ? hexDigit(token[i + 1]) : -1;
        const int low = i + 2 < token.size() ? hexDigit(token[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string entryLine(const std::string& key, const std::string& value) {
    const std::string pair = encodeToken(key) + " " + encodeToken(value);
    return pair + " " + hex8(crc32(pair));
}

bool parseHex8(const std::string& text, std::uint32_t& value) {
    if (text.size() != kChecksumDigits) {
        return false;
    }
    value = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

// One entry line of either version; false when it does not read back whole.
bool parseEntry(const std::string& line, bool withChecksum, std::string& key, std::string& value) {
    const std::size_t first = line.find(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t second = line.find(' ', first + 1);
    std::string pair = line;
    if (withChecksum) {
        std::uint32_t checksum = 0;
        if (second == std::string::npos || !parseHex8(line.substr(second + 1), checksum)) {
            return false;
        }
        pair = line.substr(0, second);
        if (crc32(pair) != checksum) {
            return false;
        }
    } else if (second != std::string::npos) {
        return false;
    }
    return decodeToken(pair.substr(0, first), key) && decodeToken(pair.substr(first + 1), value);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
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

KeyValueStore::FileReplacer& replacerSlot() {
    static KeyValueStore::FileReplacer replacer;
    return replacer;
}

bool& savesInlineSlot() {
    static bool savesInline = false;
    return savesInline;
}

bool replaceWholeFile(const std::string& path, const std::string& data, std::string& problem) {
    return safefile::replaceFile(path, data, problem);
}

// Where a store file that is a symbolic link leads, links after links; a
// link that leads nowhere still names the file saves will create.
fs::path followLinks(const fs::path& path) {
    constexpr int kMostLinks = 40;  // as the system gives up (ELOOP)
    fs::path followed = path;
    std::error_code error;
    for (int i = 0; i < kMostLinks && fs::is_symlink(fs::symlink_status(followed, error)); ++i) {
        const fs::path next = fs::read_symlink(followed, error);
        if (error) {
            break;
        }
        followed = next.is_absolute() ? next : followed.parent_path() / next;
    }
    return followed.lexically_normal();
}

// A file whose line ends were converted reads as the file it was: the writer
// never puts a carriage return in a file (values escape it).
std::string withUnixLineEnds(const std::string& text) {
    if (text.find('\r') == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// ---- the writer thread ----------------------------------------------------

// Saves snapshots of the values, one at a time, off the main thread. It
// touches nothing but its own members and the files: the store hands it a
// copy of the values and never waits for it except in waitIdle().
class StoreWriter {
public:
    StoreWriter(fs::path target, fs::path copy, KeyValueStore::FileReplacer replace, bool savesInline)
        : m_target(std::move(target)),
          m_copy(std::move(copy)),
          m_replace(std::move(replace)),
          m_savesInline(savesInline || !kCanStartThreads) {}

    ~StoreWriter() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    /// Queues a save; one already waiting is replaced, as this one is newer.
    void submit(std::map<std::string, std::string> snapshot, std::uint64_t ticket) {
        if (m_savesInline) {
            saveNow(snapshot, ticket);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending = std::move(snapshot);
            m_pendingTicket = ticket;
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { run(); });
            }
        }
        m_wake.notify_all();
    }

    /// Waits until nothing is queued or being written; returns the saves
    /// finished since the last call.
    std::vector<StoreSaveResult> waitIdle() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
        return std::exchange(m_results, {});
    }

    /// The saves finished so far, without waiting.
    std::vector<StoreSaveResult> takeResults() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_results, {});
    }

private:
    void saveNow(const std::map<std::string, std::string>& snapshot, std::uint64_t ticket) {
        StoreSaveResult result;
        result.ticket = ticket;
        save(KeyValueStore::serialize(snapshot), result);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.push_back(std::move(result));
    }

    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_pending || m_stopping; });
            if (!m_pending) {
                return;  // stopping, and everything asked for is written
            }
            std::map<std::string, std::string> snapshot = std::move(*m_pending);
            StoreSaveResult result;
            result.ticket = m_pendingTicket;
            m_pending.reset();
            m_busy = true;
            lock.unlock();
            save(KeyValueStore::serialize(snapshot), result);
            lock.lock();
            m_busy = false;
            m_results.push_back(std::move(result));
            m_idle.notify_all();
        }
    }

    // The store file first, then its second copy: each is replaced whole, so
    // at every instant both are complete, and after a save both hold it. The
    // copy is written, not linked: one damaged file must leave the other whole.
    void save(const std::string& data, StoreSaveResult& result) {
        if (!m_replace(m_target.string(), data, result.failure.problem)) {
            result.failure.error = errno;
            return;
        }
        result.saved = true;
        std::string copyProblem;
        if (!m_replace(m_copy.string(), data, copyProblem)) {
            result.note = "the second copy was not written: " + copyProblem;
        }
    }

    const fs::path m_target;
    const fs::path m_copy;
    const KeyValueStore::FileReplacer m_replace;
    const bool m_savesInline;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::map<std::string, std::string>> m_pending;
    std::uint64_t m_pendingTicket = 0;
    std::vector<StoreSaveResult> m_results;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// ---- the store ----------------------------------------------------------------

KeyValueStore& KeyValueStore::instance() {
    auto& store = storeInstance();
    if (!store) {
        store.reset(new KeyValueStore(dataDirectory()));
    }
    return *store;
}

void KeyValueStore::destroyInstance() {
    auto& store = storeInstance();
    if (store) {
        store->endScratch();  // what was saved before a scratch game is what stays
        store->flush();
        store->waitForSaves();
        store.reset();
    }
}

void KeyValueStore::setDataDirectory(const std::string& directory) {
    if (configuredDirectory() == directory && storeInstance()) {
        return;
    }
    destroyInstance();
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

KeyValueStore::~KeyValueStore() {
    m_writer.reset();  // finishes the save under way
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
    }
}

void KeyValueStore::setFileReplacer(FileReplacer replacer) {
    replacerSlot() = std::move(replacer);
}

void KeyValueStore::setSavesInline(bool savesInline) {
    savesInlineSlot() = savesInline;
}

std::string KeyValueStore::filePath() const {
    return (fs::path(m_directory) / kFileName).string();
}

std::string KeyValueStore::previousFilePath() const {
    return (fs::path(m_directory) / kPreviousFileName).string();
}

std::string KeyValueStore::targetFilePath() const {
    return m_target.empty() ? filePath() : m_target;
}

void KeyValueStore::load() {
    m_report.path = filePath();
    m_target = followLinks(filePath()).string();
    if (!claimDirectory()) {
        m_saving = false;
    }
    loadGenerations();
    if (m_saving) {
        FileReplacer replace = replacerSlot() ? replacerSlot() : FileReplacer(replaceWholeFile);
        m_writer = std::make_unique<StoreWriter>(m_target, previousFilePath(), std::move(replace), savesInlineSlot());
    }
}

// The folder must exist, be writable and not be in use by another running
// game; the lock is held until this store is released.
bool KeyValueStore::claimDirectory() {
    std::error_code error;
    const fs::path directory(m_directory);
    fs::create_directories(directory, error);
    auto refuse = [&](StoreLoadReport::Outcome outcome, const std::string& problem) {
        m_report.outcome = outcome;
        m_report.path = m_directory;
        m_report.problem = problem;  // said by the first flush, and to the player
        return false;
    };
    if (!fs::is_directory(directory, error)) {
        return refuse(StoreLoadReport::Outcome::Unwritable,
                      error ? "cannot be made (" + error.message() + ")" : "is not a folder");
    }
    if (::access(m_directory.c_str(), W_OK | X_OK) != 0) {
        return refuse(StoreLoadReport::Outcome::Unwritable,
                      std::string("cannot be written (") + std::strerror(errno) + ")");
    }
    // The folder may be ours while the lock file in it is not (left by
    // another user): the message must name the file that is in the way.
    const fs::path lockPath = directory / kLockFileName;
    m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (m_lockFd < 0) {
        return refuse(
            StoreLoadReport::Outcome::Unwritable,
            std::string("has a lock file ") + kLockFileName + " that cannot be opened (" + std::strerror(errno) + ")");
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(m_lockFd);
        m_lockFd = -1;
        return refuse(StoreLoadReport::Outcome::InUse,
                      why == EWOULDBLOCK ? "is in use by another running game"
                                         : std::string("cannot be locked (") + std::strerror(why) + ")");
    }
    return true;
}

void KeyValueStore::loadGenerations() {
    const fs::path current = m_target;
    const fs::path previous = previousFilePath();
    // A file that grew past any store still gives what its start holds.
    FileRead currentFile = safefile::readRegularFileStart(current, file_limits::kStore);
    FileRead previousFile = safefile::readRegularFileStart(previous, file_limits::kStore);
    std::string currentProblem = currentFile.status == FileRead::Status::Missing ? "is missing" : currentFile.problem;
    std::string previousProblem = previousFile.problem;
    const bool currentGood = currentFile.ok() && parse(currentFile.bytes, m_values, currentProblem);
    std::map<std::string, std::string> previousValues;
    const bool previousGood = previousFile.ok() && parse(previousFile.bytes, previousValues, previousProblem);

    if (currentFile.unreadable()) {
        // A store file that cannot be read is nobody's to replace: play on
        // what the second copy holds, without saving.
        if (m_saving) {
            m_saving = false;
            m_report.outcome = StoreLoadReport::Outcome::Unreadable;
            m_report.path = filePath();
            m_report.problem = currentFile.problem;
        }
        log("Saved progress %s %s; it is left as it is and progress will not be saved.", filePath().c_str(),
            currentFile.problem.c_str());
        if (previousGood) {
            m_values = std::move(previousValues);
        }
        return;
    }
    if (currentGood) {
        if (previousFile.status != FileRead::Status::Missing && !previousGood) {
            putPreviousAside(previousFile, previousProblem);
        }
        return;
    }
    if (currentFile.status == FileRead::Status::Missing) {
        if (previousFile.status == FileRead::Status::Missing) {
            return;  // nothing saved yet
        }
        if (previousFile.unreadable()) {
            putPreviousAside(previousFile, previousProblem);
            return;  // nothing that can be read: a new game, saved as usual
        }
    }
    readDamaged(currentFile, currentProblem, previousFile, previousGood, previousProblem);
    if (previousGood) {
        // What the damaged file lost comes from the second copy; every line of
        // it that still reads is newer and wins.
        std::map<std::string, std::string> mended = std::move(previousValues);
        for (auto& [key, value] : m_values) {
            mended[key] = std::move(value);
        }
        m_values = std::move(mended);
    }
}

// The store file is damaged or missing: what of it still reads is kept, the
// file is put aside, and the second copy (when good) fills in the rest.
void KeyValueStore::readDamaged(const FileRead& current, const std::string& currentProblem, const FileRead& previous,
                                bool previousGood, const std::string& previousProblem) {
    m_values = salvage(current.bytes);
    const std::size_t fromCurrent = m_values.size();
    if (!previousGood) {
        for (auto& [key, value] : salvage(previous.bytes)) {
            m_values.emplace(key, std::move(value));  // the store file's own lines are newer
        }
    }
    if (m_saving) {
        using Outcome = StoreLoadReport::Outcome;
        m_report.outcome = previousGood       ? Outcome::RestoredPrevious
                           : m_values.empty() ? Outcome::Lost
                                              : Outcome::Salvaged;
        m_report.path = filePath();
        m_report.problem = currentProblem;
        m_report.kept = previousGood ? fromCurrent : m_values.size();
        // The mended state is saved at the next flush even if nothing
        // changes; otherwise every later start would mend (and tell) again.
        m_dirty = true;
    }
    moveAside(m_target, current, currentProblem);
    if (!previousGood) {
        moveAside(previousFilePath(), previous, previousProblem);
    }
}

// The second copy is damaged or cannot be read while the store file is good:
// it is put aside whole (renaming needs no permission on the file itself),
// and the next save writes a new one.
void KeyValueStore::putPreviousAside(const FileRead& previous, const std::string& problem) {
    if (!m_saving) {
        return;
    }
    std::string why;
    const std::optional<std::string> aside = safefile::moveAside(previousFilePath(), why);
    if (!aside) {
        // Saving would replace it: leave it, and everything, as it is.
        moveAside(previousFilePath(), previous, problem);
        return;
    }
    m_report.outcome = StoreLoadReport::Outcome::PreviousDamaged;
    m_report.path = previousFilePath();
    m_report.problem = problem;
    m_report.keptAs.push_back(*aside);
    m_dirty = true;
    log("Saved progress %s %s; it was kept as %s and a new copy will be saved.", previousFilePath().c_str(),
        problem.c_str(), aside->c_str());
}

// Keeps a damaged file for the player (or us) to look at, under a new name.
bool KeyValueStore::moveAside(const std::string& path, const FileRead& file, const std::string& problem) {
    if (file.status == FileRead::Status::Missing) {
        return true;
    }
    if (!m_saving) {
        log("Saved progress %s %s; it is left as it is.", path.c_str(), problem.c_str());
        return false;
    }
    std::string why;
    const std::optional<std::string> aside = safefile::moveAside(path, why);
    if (!aside) {
        log("Saved progress %s %s and could not be moved aside (%s); it will not be overwritten and progress will "
            "not be saved.",
            path.c_str(), problem.c_str(), why.c_str());
        m_saving = false;
        m_report.outcome = StoreLoadReport::Outcome::Unwritable;
        m_report.path = path;
        m_report.problem = "could not be moved aside (" + why + ")";
        return false;
    }
    m_report.keptAs.push_back(*aside);
    log("Saved progress %s %s; it was kept as %s.", path.c_str(), problem.c_str(), aside->c_str());
    return true;
}

std::string KeyValueStore::serialize(const std::map<std::string, std::string>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        body += entryLine(key, value) + "\n";
    }
    return body + kEndPrefix + std::to_string(values.size()) + " " + hex8(crc32(body)) + "\n";
}

bool KeyValueStore::parse(const std::string& original, std::map<std::string, std::string>& values, std::string& error) {
    values.clear();
    const std::string text = withUnixLineEnds(original);
    const bool current = text.rfind(std::string(kHeader) + "\n", 0) == 0;
    if (!current && text.rfind(std::string(kHeaderV1) + "\n", 0) != 0) {
        error = "is not a saved-progress file";
        return false;
    }
    const std::size_t endLine = text.rfind(std::string("\n") + kEndPrefix);
    if (endLine == std::string::npos || text.empty() || text.back() != '\n') {
        error = "is cut short";
        return false;
    }
    const std::string body = text.substr(0, endLine + 1);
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
    std::vector<std::string> lines = splitLines(body);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string key, value;
        if (!parseEntry(lines[i], current, key, value)) {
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

std::map<std::string, std::string> KeyValueStore::salvage(const std::string& text) {
    std::vector<std::string> lines = splitLines(withUnixLineEnds(text));
    // Which version wrote the lines: the header says, or, when the header is
    // damaged too, any line that passes its own checksum does.
    bool checksummed = !lines.empty() && lines[0] == kHeader;
    if (lines.empty() || (lines[0] != kHeader && lines[0] != kHeaderV1)) {
        std::string key, value;
        for (const std::string& line : lines) {
            checksummed = checksummed || parseEntry(line, true, key, value);
        }
    }
    std::map<std::string, std::string> values;
    for (const std::string& line : lines) {
        std::string key, value;
        if (line.rfind(kEndPrefix, 0) != 0 && parseEntry(line, checksummed, key, value)) {
            values[key] = std::move(value);
        }
    }
    return values;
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

void KeyValueStore::beginScratch() {
    if (m_setAside) {
        return;
    }
    m_setAside = std::make_unique<SetAside>(SetAside{std::move(m_values), m_dirty});
    m_values.clear();
    m_dirty = false;
}

void KeyValueStore::endScratch() {
    if (!m_setAside) {
        return;
    }
    m_values = std::move(m_setAside->values);
    m_dirty = m_setAside->dirty;
    m_setAside.reset();
}

bool KeyValueStore::flush() {
    if (m_setAside) {
        m_dirty = false;  // a scratch store keeps nothing
        return true;
    }
    if (m_writer) {
        absorb(m_writer->takeResults());
    }
    if (!m_dirty) {
        return true;
    }
    if (!m_writer) {
        // Said once: the reason was given when the store was read.
        if (!m_toldNotSaving) {
            log("Progress not saved: %s %s.", m_report.path.c_str(), m_report.problem.c_str());
            m_toldNotSaving = true;
        }
        return false;
    }
    m_writer->submit(m_values, ++m_lastTicket);
    m_dirty = false;
    if (savedListener()) {
        savedListener()();
    }
    return true;
}

std::function<void()>& KeyValueStore::savedListener() {
    static std::function<void()> listener;
    return listener;
}

void KeyValueStore::setSavedListener(std::function<void()> listener) {
    savedListener() = std::move(listener);
}

bool KeyValueStore::waitForSaves() {
    return !m_writer || absorb(m_writer->waitIdle());
}

void KeyValueStore::checkSaves() {
    if (m_writer) {
        absorb(m_writer->takeResults());
    }
}

KeyValueStore::SaveState KeyValueStore::saveState(std::uint64_t ticket) const {
    if (!m_writer) {
        return SaveState::NotSaving;
    }
    if (m_savedUpTo >= ticket) {
        return SaveState::Saved;  // a later save carried the same values too
    }
    return m_failedUpTo >= ticket ? SaveState::Failed : SaveState::Pending;
}

bool KeyValueStore::absorb(const std::vector<StoreSaveResult>& results) {
    bool allSaved = true;
    for (const StoreSaveResult& result : results) {
        if (!result.note.empty()) {
            log("Progress saved, but %s.", result.note.c_str());
        }
        if (result.saved) {
            m_savedUpTo = std::max(m_savedUpTo, result.ticket);
            continue;
        }
        allSaved = false;
        m_failedUpTo = std::max(m_failedUpTo, result.ticket);
        m_lastFailure = result.failure;
        ++m_failedSaves;
        m_dirty = true;  // the next flush tries again
        log("Progress not saved: %s.", result.failure.problem.c_str());
    }
    return allSaved;
}

}  // namespace engine
