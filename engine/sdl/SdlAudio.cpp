/*
 * Plays effects and music through SDL_mixer behind the engine's audio interface. openMixerBackend
 * starts SDL's audio subsystem, then the mixer, then the device, undoing the earlier steps if the
 * device will not open; the backend's destructor shuts them down in the opposite order. Effects
 * are loaded on first use and kept by path until unloaded, while one piece of music at most is
 * held at a time.
 */
#include "SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace engine_sdl {

namespace {
class MixerBackend : public engine::AudioBackend {
public:
    // Playback stops before anything is freed, because the mixer may still be reading the samples.
    // Chunks and music go next, while the mixer is still open.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : m_effects) {
            Mix_FreeChunk(chunk);
        }
        if (m_music) {
            Mix_FreeMusic(m_music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool preloadEffect(const std::string& path, std::string& error) override { return chunkFor(path, error); }

    void unloadEffect(const std::string& path) override {
        auto it = m_effects.find(path);
        if (it != m_effects.end()) {
            // This halts every channel, so unloading one effect also cuts short all others playing
            // at that moment.
            Mix_HaltChannel(-1);
            Mix_FreeChunk(it->second);
            m_effects.erase(it);
        }
    }

    bool playEffect(const std::string& path, bool loop, std::string& error) override {
        Mix_Chunk* chunk = chunkFor(path, error);
        if (!chunk) {
            return false;
        }
        // All channels busy is normal in a heavy battle: the shot goes unheard.
        Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        return true;
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

    bool playMusic(const std::string& path, bool loop, std::string& error) override {
        // The old piece is stopped and freed before the new one loads, so a failed load leaves
        // silence, not the previous music.
        stopMusic();
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            error = Mix_GetError();
            return false;
        }
        // Music counts plays where effects count repeats: 1 here and 0 in playEffect both mean
        // once, and -1 loops without end in either.
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
            // The loaded music stays in m_music after a failed start; the next stopMusic or the
            // destructor frees it.
            error = Mix_GetError();
            return false;
        }
        return true;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (m_music) {
            Mix_FreeMusic(m_music);
            m_music = nullptr;
        }
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

private:
    Mix_Chunk* chunkFor(const std::string& path, std::string& error) {
        auto it = m_effects.find(path);
        if (it != m_effects.end()) {
            return it->second;
        }
        if (path.empty()) {
            error = "no such file";
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        // Failures are not remembered, so the next request for this path tries the load again.
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        m_effects[path] = chunk;
        return chunk;
    }

    std::map<std::string, Mix_Chunk*> m_effects;
    Mix_Music* m_music = nullptr;
};
}  // namespace

namespace {
// While the sound device is looked for, the libraries under SDL print their
// own diagnostics on standard error (ALSA's "cannot find card '0'" and a
// dozen more lines on a machine without sound). A player would take them for
// a crash; the one line below says all there is. Developers who switch the
// debug lines on see them all.
class QuietStandardError {
public:
    QuietStandardError() {
        if (engine::isDebugLogging()) {
            return;
        }
        // Text already buffered must reach the real standard error before the descriptor is
        // redirected.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
    }
    ~QuietStandardError() {
        // m_saved is still -1 when debug logging is on or dup failed, and then there is nothing to
        // restore.
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

bool openAudioDevice() {
    // The guard ends with this function, so standard error is back before openMixerBackend logs a
    // failure.
    QuietStandardError quiet;
    return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

bool startAudio() {
    QuietStandardError quiet;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
}  // namespace

std::unique_ptr<engine::AudioBackend> openMixerBackend() {
    if (!startAudio()) {
        engine::log("No audio device (%s); playing without sound.", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (!openAudioDevice()) {
        engine::log("No audio device (%s); playing without sound.", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine_sdl
