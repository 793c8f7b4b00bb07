#include "engine_sdl/OffscreenCanvas.h"

#include "SdlRenderer.h"
#include "SdlTextures.h"
#include "engine/BitmapFont.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace engine_sdl {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

OffscreenCanvas::OffscreenCanvas(engine::Size pixels) : m_impl(std::make_unique<Impl>()) {
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                                                     32, SDL_PIXELFORMAT_RGBA32);
    if (!m_impl->surface) {
        throw std::runtime_error(std::string("cannot make an off-screen canvas: ") + SDL_GetError());
    }
    m_impl->sdlRenderer = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (!m_impl->sdlRenderer) {
        SDL_FreeSurface(m_impl->surface);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    m_impl->renderer = std::make_unique<SdlRenderer>(m_impl->sdlRenderer);
    installTextureLoader(m_impl->sdlRenderer);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The cache's textures belong to this renderer.
    engine::BitmapFont::purgeCache();
    engine::TextureCache::instance().removeAllTextures();
    engine::TextureCache::instance().setLoader(nullptr);
    engine::TextureCache::instance().setPlaceholderFactory(nullptr);
    m_impl->renderer.reset();
    SDL_DestroyRenderer(m_impl->sdlRenderer);
    forgetTextureRenderer();
    SDL_FreeSurface(m_impl->surface);
}

engine::Renderer& OffscreenCanvas::renderer() {
    return *m_impl->renderer;
}
int OffscreenCanvas::width() const {
    return m_impl->surface->w;
}
int OffscreenCanvas::height() const {
    return m_impl->surface->h;
}
void OffscreenCanvas::setBatchedGeometry(bool batched) {
    m_impl->renderer->setBatchedGeometry(batched);
}
int OffscreenCanvas::drawCallsLastFrame() const {
    return m_impl->renderer->drawCallsLastFrame();
}

Pixel OffscreenCanvas::pixel(int x, int y) const {
    SDL_Surface* s = m_impl->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return {0, 0, 0, 0};
    }
    SDL_RenderFlush(m_impl->sdlRenderer);
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

Pixel OffscreenCanvas::pixelAt(engine::Vec2 scenePoint) const {
    m_impl->renderer->updateViewport();
    engine::Vec2 out = m_impl->renderer->sceneToOutput(scenePoint);
    return pixel(static_cast<int>(out.x), static_cast<int>(out.y));
}

void OffscreenCanvas::drawRawQuads(const std::vector<RawQuad>& quads) {
    // What a hand-written sprite loop does on this renderer: one rectangle
    // copy per quad, with the texture's own blending.
    SDL_Renderer* r = m_impl->sdlRenderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const RawQuad& q : quads) {
        SDL_Texture* texture = textureOf(q.texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_FRect target{q.x, q.y, q.w, q.h};
        SDL_RenderCopyF(r, texture, nullptr, &target);
    }
    SDL_RenderFlush(r);
}

engine::Texture2D* OffscreenCanvas::makeTexture(int width, int height, const std::vector<Pixel>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(row, &pixels[static_cast<std::size_t>(y) * width], static_cast<std::size_t>(width) * 4);
    }
    std::string error;
    engine::Texture2D* texture = textureFromSurface(m_impl->sdlRenderer, surface, "<made in memory>", error);
    SDL_FreeSurface(surface);
    return texture;
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    SDL_RenderFlush(m_impl->sdlRenderer);
    if (IMG_SavePNG(m_impl->surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine_sdl
