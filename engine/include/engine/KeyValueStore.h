// The persistent key-value store: booleans, integers and strings kept in one
// file in the data directory and written by flush().
//
// A flush hands a copy of the values to a writer thread, so no frame waits
// for the disk. The writer puts the new file beside the old one, syncs it,
// keeps the old file as the previous generation (progress.store.1) and
// renames the new one over it, then syncs the folder: a process killed at
// any instant leaves the last or the previous complete state. Flushes asked
// for while a save runs are merged into the next one, and destroyInstance()
// waits for the last.
//
// On start a damaged file (cut short, changed, not ours) is moved aside and
// the previous generation is used; when both are damaged every entry that
// still reads back whole is kept. A file that exists but cannot be read, a
// folder that cannot be written and a folder already used by another running
// game are never written to: the game plays on without saving. loadReport()
// says which of these happened, for the player to be told.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace safefile {
struct FileRead;
}

namespace engine {

class StoreWriter;

/// What happened when the store was read, for the player to be told.
struct StoreLoadReport {
    enum class Outcome {
        Clean,             ///< read as saved, or nothing saved yet
        RestoredPrevious,  ///< the file was damaged; the previous generation was used
        Salvaged,          ///< both generations were damaged; `kept` entries were recovered
        Lost,              ///< both generations were damaged and nothing could be recovered
        Unreadable,        ///< a file exists but cannot be read: left alone, nothing is saved
        Unwritable,        ///< the data folder cannot be written: nothing is saved
        InUse,             ///< another running game uses the data folder: nothing is saved
    };
    Outcome outcome = Outcome::Clean;
    /// The file or folder concerned.
    std::string path;
    /// What is wrong with it, in words ("is cut short", "cannot be read (Permission denied)").
    std::string problem;
    /// Where damaged files were put aside.
    std::vector<std::string> keptAs;
    /// Entries recovered by salvage.
    std::size_t kept = 0;

    bool savesProgress() const {
        return outcome != Outcome::Unreadable && outcome != Outcome::Unwritable && outcome != Outcome::InUse;
    }
};

class KeyValueStore {
public:
    static KeyValueStore& instance();
    /// Flushes what is unsaved, waits for the save, and forgets the instance
    /// (and its hold on the data folder); the next instance() reads the file again.
    static void destroyInstance();

    /// Where the store file lives. Changing it reloads from the new place.
    static void setDataDirectory(const std::string& directory);
    static std::string dataDirectory();
    /// $XDG_DATA_HOME/brinewall, or ~/.local/share/brinewall.
    static std::string defaultDataDirectory();
    static constexpr const char* kFileName = "progress.store";
    /// The previous generation, kept beside the store file.
    static constexpr const char* kPreviousFileName = "progress.store.1";
    /// Held locked (flock) by the running game that owns the folder.
    static constexpr const char* kLockFileName = "progress.lock";

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInteger(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    /// Has the values saved if anything changed. The save runs on the writer
    /// thread; a failure is reported by a later flush() or waitForSaves().
    /// Returns false (after a message) when this store does not save at all.
    bool flush();
    /// Waits until every save asked for is on disk. False when one failed.
    bool waitForSaves();
    bool hasUnsavedChanges() const { return m_dirty; }

    /// Sets every value aside and goes on with an empty store that never
    /// reaches the disk, until endScratch() brings the values back exactly as
    /// they were (unsaved changes included). A game played for show, such as
    /// a recorded game the player watches, runs on it, so nothing it does is
    /// kept. Beginning twice, or ending with none begun, does nothing.
    void beginScratch();
    void endScratch();
    bool isScratch() const { return m_setAside != nullptr; }
    std::string filePath() const;
    std::string previousFilePath() const;
    const StoreLoadReport& loadReport() const { return m_report; }

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The file format, exposed for tests and tools.
    static std::string serialize(const std::map<std::string, std::string>& values);
    /// Returns false and says why in `error` when the text is not a valid store.
    /// Reads both the current format and the one before it.
    static bool parse(const std::string& text, std::map<std::string, std::string>& values, std::string& error);
    /// What can be recovered from a damaged text: every entry line that still
    /// reads back whole (and, where lines carry one, matches its checksum).
    static std::map<std::string, std::string> salvage(const std::string& text);

private:
    explicit KeyValueStore(std::string directory);
    void load();
    bool claimDirectory();
    void loadGenerations();
    void moveAside(const std::string& path, const safefile::FileRead& file, const std::string& problem);
    void set(const std::string& key, std::string value);
    /// Logs failed saves; true when there were none.
    bool reportFailures(const std::vector<std::string>& failures);

    std::string m_directory;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_saving = true;  // false when the files must not be written (see loadReport)
    bool m_toldNotSaving = false;
    int m_lockFd = -1;
    StoreLoadReport m_report;
    std::unique_ptr<StoreWriter> m_writer;
    struct SetAside {
        std::map<std::string, std::string> values;
        bool dirty = false;
    };
    std::unique_ptr<SetAside> m_setAside;  // the real values while a scratch store is in use
};

}  // namespace engine
