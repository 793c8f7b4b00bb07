// The clipboard and links through SDL, for a windowed run.
#pragma once

namespace engine_sdl {

void installNativeUi();
void removeNativeUi();

}  // namespace engine_sdl
