/*
 * Passes sound requests to an optional backend while keeping its own log of requests and its own
 * music state. With no backend set, requests are still recorded and the music path and pause flag
 * still change, so callers need no check. Backend failures go to reportOnce() and do not reach the
 * caller.
 */
#include "engine/AudioEngine.h"

#include "engine/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& audioInstance() {
    static std::unique_ptr<AudioEngine> audio;
    return audio;
}
// Tests run for long; keep the request log from growing without bound.
constexpr std::size_t kMaxRequests = 4096;
}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& audio = audioInstance();
    if (!audio) {
        audio.reset(new AudioEngine());
    }
    return *audio;
}

void AudioEngine::destroyInstance() {
    auto& audio = audioInstance();
    if (audio) {
        if (audio->m_backend) {
            audio->m_backend->stopAllEffects();
            audio->m_backend->stopMusic();
        }
        audio.reset();
    }
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = std::move(backend);
}

void AudioEngine::record(std::string request) {
    // At 4096 entries the oldest 2048 go and the new one makes 2049, so the cost of shifting the
    // rest is paid once in 2048 calls.
    if (m_requests.size() >= kMaxRequests) {
        m_requests.erase(m_requests.begin(), m_requests.begin() + kMaxRequests / 2);
    }
    m_requests.push_back(std::move(request));
}

void AudioEngine::reportOnce(const std::string& path, const std::string& error) {
    // insert() yields true in second only for a new path. Effects, preloads and music share this
    // set, so a file that failed to preload is not reported again when played.
    if (m_reported.insert(path).second) {
        log("Cannot play sound \"%s\": %s; going on without it.", path.c_str(), error.c_str());
    }
}

void AudioEngine::playEffect(const std::string& fullPath, bool loop) {
    record("play " + fullPath);
    std::string error;
    if (m_backend && !m_backend->playEffect(fullPath, loop, error)) {
        reportOnce(fullPath, error);
    }
}

void AudioEngine::preloadEffect(const std::string& fullPath) {
    record("preload " + fullPath);
    std::string error;
    if (m_backend && !m_backend->preloadEffect(fullPath, error)) {
        reportOnce(fullPath, error);
    }
}

void AudioEngine::unloadEffect(const std::string& fullPath) {
    if (m_backend) {
        m_backend->unloadEffect(fullPath);
    }
}

void AudioEngine::stopAllEffects() {
    record("stop effects");
    if (m_backend) {
        m_backend->stopAllEffects();
    }
}

void AudioEngine::playBackgroundMusic(const std::string& fullPath, bool loop) {
    record("music " + fullPath);
    if (m_backend) {
        m_backend->stopMusic();
    }
    // The path is kept even if the backend then fails to play it, so pause and resume go on
    // tracking this music.
    m_musicPath = fullPath;
    m_musicPaused = false;
    std::string error;
    if (m_backend && !m_backend->playMusic(fullPath, loop, error)) {
        reportOnce(fullPath, error);
    }
}

void AudioEngine::stopBackgroundMusic() {
    record("stop music");
    if (m_backend) {
        m_backend->stopMusic();
    }
    m_musicPath.clear();
    m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pause music");
    if (!m_musicPath.empty()) {
        m_musicPaused = true;
        if (m_backend) {
            m_backend->pauseMusic();
        }
    }
}

void AudioEngine::resumeBackgroundMusic() {
    record("resume music");
    // Only music that was paused is resumed; starting or stopping music clears the flag, so a
    // stray resume does not reach the backend.
    if (!m_musicPath.empty() && m_musicPaused) {
        m_musicPaused = false;
        if (m_backend) {
            m_backend->resumeMusic();
        }
    }
}

}  // namespace engine
