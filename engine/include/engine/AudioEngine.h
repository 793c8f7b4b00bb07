// Sound effects and background music. The engine keeps the state (what
// music is playing, whether it is paused) and hands the work to a backend:
// SDL_mixer in the program, none in headless runs and tests. Without a
// backend, or when a file cannot be played, everything goes on silently
// after one message naming the file.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// What a sound backend provides. Paths are full paths.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Loads (and keeps) an effect; false with a reason when it cannot.
    virtual bool preloadEffect(const std::string& path, std::string& error) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual bool playEffect(const std::string& path, bool loop, std::string& error) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool playMusic(const std::string& path, bool loop, std::string& error) = 0;
    /// Stops the music and frees its data.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    /// Stops everything and drops the backend (the engine's shutdown).
    static void destroyInstance();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    bool hasBackend() const { return m_backend != nullptr; }

    void playEffect(const std::string& fullPath, bool loop = false);
    void preloadEffect(const std::string& fullPath);
    void unloadEffect(const std::string& fullPath);
    void stopAllEffects();

    /// Stops the current music, frees it, and plays this one.
    void playBackgroundMusic(const std::string& fullPath, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Music has been started and neither stopped nor paused since.
    bool isBackgroundMusicPlaying() const { return !m_musicPath.empty() && !m_musicPaused; }
    const std::string& backgroundMusicPath() const { return m_musicPath; }

    /// Every request since the last clear, for tests: "play PATH", "preload PATH",
    /// "stop effects", "music PATH", "stop music", "pause music", "resume music".
    const std::vector<std::string>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    AudioEngine() = default;
    void record(std::string request);
    void reportOnce(const std::string& path, const std::string& error);

    std::unique_ptr<AudioBackend> m_backend;
    std::string m_musicPath;
    bool m_musicPaused = false;
    std::vector<std::string> m_requests;
    std::set<std::string> m_reported;
};

}  // namespace engine
