// Message boxes, clipboard and links through SDL, for a windowed run.
#pragma once

struct SDL_Window;

namespace engine_sdl {

void installNativeUi(SDL_Window* window);
void removeNativeUi();

}  // namespace engine_sdl
