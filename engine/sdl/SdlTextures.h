// Pictures for the SDL renderer: PNG files decoded by SDL_image into
// textures of one SDL_Renderer, and the magenta placeholder shown for a
// picture that cannot be loaded.
#pragma once

#include "engine/Texture2D.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine_sdl {

/// Installs the PNG loader and the placeholder into the texture cache.
/// Textures made afterwards belong to `renderer`.
void installTextureLoader(SDL_Renderer* renderer);
/// Marks the renderer gone: textures still alive let go of nothing (SDL has
/// already freed them with the renderer).
void forgetTextureRenderer();

inline SDL_Texture* textureOf(engine::Texture2D* texture) {
    return texture && texture->handle() ? static_cast<SDL_Texture*>(texture->handle()->native()) : nullptr;
}

/// A texture of `renderer` holding the surface's pixels; null with a reason on failure.
engine::Texture2D* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& key,
                                      std::string& error);

/// Decodes PNG bytes; null with a reason when they are not a valid PNG.
SDL_Surface* decodePng(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine_sdl
