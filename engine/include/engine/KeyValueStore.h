// The persistent key-value store: booleans, integers and strings kept in one
// file in the data directory and written by flush().
//
// A flush writes a new file, syncs it, renames it over the old one and syncs
// the directory, so a process killed at any instant leaves either the old or
// the new state, complete. A file that cannot be read back (damaged, cut
// short, not ours) is moved aside under a new name with a message saying
// where, and the store starts empty; nothing is ever wiped silently.
#pragma once

#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();
    /// Flushes what is unsaved and forgets the instance; the next instance()
    /// reads the file again.
    static void releaseInstance();

    /// Where the store file lives. Changing it reloads from the new place.
    static void setDataDirectory(const std::string& directory);
    static std::string dataDirectory();
    /// $XDG_DATA_HOME/brinewall, or ~/.local/share/brinewall.
    static std::string defaultDataDirectory();
    static constexpr const char* kFileName = "progress.store";

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInteger(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    /// Writes the store to disk if anything changed. Returns false (after a
    /// message) when the file could not be written.
    bool flush();
    bool hasUnsavedChanges() const { return m_dirty; }
    std::string filePath() const;

    /// The file format, exposed for tests and tools.
    static std::string serialize(const std::map<std::string, std::string>& values);
    /// Returns false and says why in `error` when the text is not a valid store.
    static bool parse(const std::string& text, std::map<std::string, std::string>& values, std::string& error);

private:
    explicit KeyValueStore(std::string directory);
    void load();
    void set(const std::string& key, std::string value);

    std::string m_directory;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_blocked = false;  // a damaged file could not be moved aside
};

}  // namespace engine
