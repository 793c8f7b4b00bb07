#include "engine_sdl/OffscreenCanvas.h"

#include "SdlRenderer.h"
#include "SdlTextures.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace engine_sdl {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

OffscreenCanvas::OffscreenCanvas(engine::Size pixels) : m_impl(std::make_unique<Impl>()) {
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.width),
                                                     static_cast<int>(pixels.height), 32, SDL_PIXELFORMAT_RGBA32);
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
    engine::TextureCache::instance().removeAllTextures();
    engine::TextureCache::instance().setLoader(nullptr);
    engine::TextureCache::instance().setPlaceholderFactory(nullptr);
    m_impl->renderer.reset();
    SDL_DestroyRenderer(m_impl->sdlRenderer);
    forgetTextureRenderer();
    SDL_FreeSurface(m_impl->surface);
}

engine::Renderer& OffscreenCanvas::renderer() { return *m_impl->renderer; }
int OffscreenCanvas::width() const { return m_impl->surface->w; }
int OffscreenCanvas::height() const { return m_impl->surface->h; }
int OffscreenCanvas::drawCallsLastFrame() const { return m_impl->renderer->drawCallsLastFrame(); }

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

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    SDL_RenderFlush(m_impl->sdlRenderer);
    if (IMG_SavePNG(m_impl->surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine_sdl
