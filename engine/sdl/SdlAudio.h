// Sound through SDL_mixer: effects as chunks kept by path, music streamed.
#pragma once

#include "engine/AudioEngine.h"

#include <memory>
#include <string>

namespace engine_sdl {

/// Opens the audio device; null (after one message) when there is none.
std::unique_ptr<engine::AudioBackend> openMixerBackend();

}  // namespace engine_sdl
