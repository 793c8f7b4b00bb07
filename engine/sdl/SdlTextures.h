// Pictures for the SDL renderer: PNG files decoded by SDL_image into
// textures of one SDL_Renderer, and the magenta placeholder shown for a
// picture that cannot be loaded.
//
// Every picture is ARGB8888, the format SDL's fast blitters serve with
// blending and modulation (the canvases are ARGB8888 too). On a software
// renderer a texture also keeps its pixels, for the quad painter.
#pragma once

#include "SoftwareQuadPainter.h"
#include "engine/Backend.h"
#include "engine/Texture2D.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine_sdl {

/// Installs the PNG loader (decoding on any thread, textures made on the
/// main thread) and the placeholder into the texture cache. Textures made
/// afterwards belong to `renderer`.
void installTextureLoader(SDL_Renderer* renderer);
/// Fills the backend's picture seams (decoder, uploader, placeholder) the same
/// way, for installBackend to hand to the texture cache.
void provideTextures(SDL_Renderer* renderer, engine::Backend& backend);
/// Marks the renderer gone: textures still alive let go of nothing (SDL has
/// already freed them with the renderer).
void forgetTextureRenderer();

/// A texture of the SDL renderer, with the colour, alpha and blend last set
/// on it, so that unchanged settings are not sent again for every quad.
class SdlTextureHandle : public engine::TextureHandle {
public:
    /// What a texture knows of its picture besides the SDL texture.
    struct Picture {
        /// An ARGB8888 copy of the picture (owned, may be null), possibly pointing into `store`.
        SDL_Surface* pixels = nullptr;
        std::vector<std::uint32_t> store;
        /// One entry a row of `pixels`.
        std::vector<VisibleColumns> visible;
        bool opaque = false;
    };
    SdlTextureHandle(SDL_Texture* texture, std::shared_ptr<bool> alive, Picture picture)
        : m_texture(texture),
          m_rendererAlive(std::move(alive)),
          m_pixels(picture.pixels),
          m_store(std::move(picture.store)),
          m_visible(std::move(picture.visible)),
          m_opaque(picture.opaque) {}
    ~SdlTextureHandle() override {
        if (*m_rendererAlive) {
            SDL_DestroyTexture(m_texture);
            if (m_resized.texture) {
                SDL_DestroyTexture(m_resized.texture);
            }
        }
        SDL_FreeSurface(m_pixels);
    }
    SdlTextureHandle(const SdlTextureHandle&) = delete;
    SdlTextureHandle& operator=(const SdlTextureHandle&) = delete;
    void* native() const override { return m_texture; }
    SDL_Texture* texture() const { return m_texture; }
    /// The picture's own pixels, or null (kept only for software renderers).
    SDL_Surface* pixels() const { return m_pixels; }
    /// Where each row of `pixels()` is not transparent.
    const std::vector<VisibleColumns>& visibleColumns() const { return m_visible; }
    /// Every pixel fully opaque: it may be copied without blending.
    bool opaque() const { return m_opaque; }
    /// The whole picture resized to `width` x `height` once, for a picture
    /// drawn at one size frame after frame (a background scaled to the
    /// window): null until that size has been asked for twice in a row, so
    /// that a picture whose scale is animated gets no copies. Needs the
    /// picture's own pixels.
    SDL_Texture* resizedCopy(SDL_Renderer* renderer, int width, int height);

    /// Sets the texture's colour and alpha modulation and blend mode when they differ from the last ones.
    void setModulation(SDL_Color color, SDL_BlendMode blend) {
        if (color.r != m_color.r || color.g != m_color.g || color.b != m_color.b) {
            SDL_SetTextureColorMod(m_texture, color.r, color.g, color.b);
        }
        if (color.a != m_color.a) {
            SDL_SetTextureAlphaMod(m_texture, color.a);
        }
        if (blend != m_blend) {
            SDL_SetTextureBlendMode(m_texture, blend);
        }
        m_color = color;
        m_blend = blend;
    }
    /// Forgets the cached settings (someone else changed them).
    void forgetModulation() {
        m_color = {255, 255, 255, 255};
        m_blend = SDL_BLENDMODE_BLEND;
        SDL_SetTextureColorMod(m_texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_texture, 255);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    }

private:
    SDL_Texture* m_texture;
    std::shared_ptr<bool> m_rendererAlive;
    SDL_Surface* m_pixels;
    std::vector<std::uint32_t> m_store;
    std::vector<VisibleColumns> m_visible;
    bool m_opaque;
    struct Resized {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    Resized m_resized;
    Resized m_lastAsked;
    SDL_Color m_color{255, 255, 255, 255};
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
};

inline SDL_Texture* textureOf(engine::Texture2D* texture) {
    return texture && texture->handle() ? static_cast<SDL_Texture*>(texture->handle()->native()) : nullptr;
}

/// A texture of `renderer` holding the surface's pixels; null with a reason on failure.
engine::Texture2D* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& key,
                                      std::string& error);

/// The picture in ARGB8888 (a new surface, or `surface` itself when it
/// already is), or null with a reason. Safe on any thread.
SDL_Surface* toArgb(SDL_Surface* surface, std::string& error);

/// Whether the renderer draws in software (its textures then keep their pixels).
bool isSoftwareRenderer(SDL_Renderer* renderer);

/// Decodes PNG bytes (ARGB8888); null with a reason when they are not a valid PNG.
SDL_Surface* decodePng(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine_sdl
