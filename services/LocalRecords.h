// Achievements won and best scores, kept on this computer in one small text
// file in the data directory:
//
//     brinewall-services 1
//     achievement 0 1714557600        (index, when it was won: seconds since 1970)
//     best-score 0 48250              (leaderboard index, score)
//     end 2                           (the number of entries above)
//
// Every change rewrites the file atomically (a new file, synced, renamed over
// the old one), so a crash leaves the old records or the new ones. A damaged
// file is moved aside under a new name and reported, and every entry that
// still reads is kept; a file that cannot be read at all (a folder, a pipe,
// no permission) is left alone and the records are not saved over it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace services {

class LocalRecords {
public:
    using Logger = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "game-services.txt";

    /// Reads the file in `directory` (absent: empty records).
    LocalRecords(std::string directory, Logger log);

    bool isUnlocked(int index) const { return m_unlocked.count(index) != 0; }
    /// When the achievement was won (seconds since 1970); nothing while locked.
    std::optional<std::int64_t> unlockedAt(int index) const;
    int unlockedCount() const { return static_cast<int>(m_unlocked.size()); }
    /// Records a first win and saves. False when it was already won.
    bool unlock(int index, std::int64_t when);

    std::optional<int> bestScore(int leaderboard) const;
    /// Keeps the score when it beats the best one and saves. False otherwise.
    bool submitScore(int leaderboard, int score);

    std::string filePath() const;

    struct Data {
        std::map<int, std::int64_t> unlocked;
        std::map<int, int> bestScores;
    };
    static std::string serialize(const Data& data);
    /// False, with the reason in `error`, when the text is not a valid file.
    static bool parse(const std::string& text, Data& data, std::string& error);
    /// Every entry of a damaged text that still reads (the first of repeats).
    static Data salvage(const std::string& text);

private:
    void load();
    bool save();

    std::string m_directory;
    Logger m_log;
    std::map<int, std::int64_t> m_unlocked;
    std::map<int, int> m_bestScores;
    bool m_blocked = false;  // a damaged file could not be moved aside
};

/// Writes `data` to `path` through a synced temporary file and a rename.
/// False, with the reason in `error`, when it failed (the old file is intact).
bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error);

}  // namespace services
