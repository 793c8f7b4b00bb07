// The persistent key-value store: booleans, integers and strings kept in one
// file in the data directory and written by flush().
//
// A flush hands a copy of the values to a writer thread, so no frame waits
// for the disk. The writer puts the new file beside the old one, syncs it and
// renames it over the old one, then does the same for a second copy
// (progress.store.1), syncing the folder after each rename: a process killed
// at any instant leaves two complete files, of the last state or the one
// before, and any one damaged file leaves the other whole. Flushes asked for
// while a save runs are merged into the next one, and destroyInstance() waits
// for the last. A save that fails is counted and said (saveFailing(),
// lastFailure()) and tried again at the next flush; nothing on disk is
// touched by it.
//
// On start a damaged file (cut short, changed, not ours) is moved aside; every
// entry line of it that still reads back whole is kept, and what it lost is
// taken from the second copy. A damaged or unreadable second copy is moved
// aside and saving goes on. A store file that exists but cannot be read, a
// folder that cannot be written and a folder already used by another running
// game are never written to: the game plays on without saving. loadReport()
// says which of these happened, for the player to be told. A store file that
// is a symbolic link is followed: saves replace the file it points to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
        RestoredPrevious,  ///< the file was damaged or missing; what it lost came from the second copy
        PreviousDamaged,   ///< the file read well, its second copy did not: put aside, saving goes on
        Salvaged,          ///< both copies were damaged; `kept` entries were recovered
        Lost,              ///< both copies were damaged and nothing could be recovered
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
    /// Entries recovered by salvage, or read from a damaged file that was mended.
    std::size_t kept = 0;

    bool savesProgress() const {
        return outcome != Outcome::Unreadable && outcome != Outcome::Unwritable && outcome != Outcome::InUse;
    }
};

/// Why a save did not reach the disk.
struct SaveFailure {
    /// The failed step, its file and the system's reason, for the log.
    std::string problem;
    /// The errno of the failed step (ENOSPC for a full disk...), 0 when unknown.
    int error = 0;
};

/// One save the writer finished.
struct StoreSaveResult {
    std::uint64_t ticket = 0;  ///< the newest flush it carried
    bool saved = false;
    SaveFailure failure;  ///< when not saved
    std::string note;     ///< a problem that cost nothing saved (the second copy not written), for the log
};

class KeyValueStore {
public:
    /// Where a save stands, by the ticket of the flush that asked for it.
    enum class SaveState {
        Saved,      ///< on disk, by that save or a later one
        Pending,    ///< not written yet
        Failed,     ///< the last attempt failed; the next flush tries again
        NotSaving,  ///< this store saves nothing (see loadReport)
    };
    /// How a file is replaced with new bytes, atomically: safefile::replaceFile
    /// unless a test puts a failing one in its place. False with the reason in
    /// `problem` and errno set.
    using FileReplacer = std::function<bool(const std::string& path, const std::string& data, std::string& problem)>;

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
    /// The second copy, kept beside the store file.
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
    /// thread; a failure is reported by a later flush(), checkSaves() or
    /// waitForSaves(). Returns false (after a message) when this store does
    /// not save at all.
    bool flush();
    /// Waits until every save asked for is on disk. False when one failed.
    bool waitForSaves();
    /// Called on the main thread after every flush() that handed a save to the
    /// writer. Where saves run inline (the browser build) the file is written
    /// by then, so the browser can copy it to its own storage.
    static void setSavedListener(std::function<void()> listener);
    /// Takes in the saves finished since the last look, without waiting: the
    /// game looks every frame, so a failure is told the moment it happens.
    void checkSaves();
    /// The ticket of the newest values handed to the writer (0: none yet).
    std::uint64_t lastSaveTicket() const { return m_lastTicket; }
    /// Where the save of a ticket stands, as far as checkSaves() knows.
    SaveState saveState(std::uint64_t ticket) const;
    /// The last save that finished failed: what is on disk is older than what is played.
    bool saveFailing() const { return m_failedUpTo > m_savedUpTo; }
    /// Failed saves so far, and why the last one failed.
    std::uint64_t failedSaves() const { return m_failedSaves; }
    const SaveFailure& lastFailure() const { return m_lastFailure; }
    /// For tests: the file replacer of stores made from now on (empty: the real one).
    static void setFileReplacer(FileReplacer replacer);
    /// Stores made from now on save inline, within the flush that asks, as
    /// the browser build always does. A headless run of the program does so,
    /// so that what a given frame shows (a failed save's notice) never
    /// depends on how fast the disk or the machine is.
    static void setSavesInline(bool savesInline);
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
    /// The file saves replace: filePath(), or where it leads when it is a symbolic link.
    std::string targetFilePath() const;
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
    void readDamaged(const safefile::FileRead& current, const std::string& currentProblem,
                     const safefile::FileRead& previous, bool previousGood, const std::string& previousProblem);
    void putPreviousAside(const safefile::FileRead& previous, const std::string& problem);
    bool moveAside(const std::string& path, const safefile::FileRead& file, const std::string& problem);
    void set(const std::string& key, std::string value);
    /// Takes in finished saves and logs the failed ones; true when none failed.
    bool absorb(const std::vector<StoreSaveResult>& results);
    static std::function<void()>& savedListener();

    std::string m_directory;
    std::string m_target;  // the store file, its link followed
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_saving = true;  // false when the files must not be written (see loadReport)
    bool m_toldNotSaving = false;
    int m_lockFd = -1;
    StoreLoadReport m_report;
    std::uint64_t m_lastTicket = 0;
    std::uint64_t m_savedUpTo = 0;
    std::uint64_t m_failedUpTo = 0;
    std::uint64_t m_failedSaves = 0;
    SaveFailure m_lastFailure;
    std::unique_ptr<StoreWriter> m_writer;
    struct SetAside {
        std::map<std::string, std::string> values;
        bool dirty = false;
    };
    std::unique_ptr<SetAside> m_setAside;  // the real values while a scratch store is in use
};

}  // namespace engine
