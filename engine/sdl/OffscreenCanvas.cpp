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
    SDL_Renderer* r = m_impl->sdlRenderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    SDL_Texture* current = nullptr;
    auto flush = [&] {
        if (!vertices.empty()) {
            SDL_RenderGeometry(r, current, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            vertices.clear();
            indices.clear();
        }
    };
    for (const RawQuad& q : quads) {
        SDL_Texture* texture = textureOf(q.texture);
        if (texture != current) {
            flush();
            current = texture;
        }
        int base = static_cast<int>(vertices.size());
        const SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{q.x, q.y + q.h}, white, {0, 1}});
        vertices.push_back({{q.x + q.w, q.y + q.h}, white, {1, 1}});
        vertices.push_back({{q.x + q.w, q.y}, white, {1, 0}});
        vertices.push_back({{q.x, q.y}, white, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + i);
        }
    }
    flush();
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
