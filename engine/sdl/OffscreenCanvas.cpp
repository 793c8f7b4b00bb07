/*
 * Draws a scene without showing a window, either in software into a surface in memory or through
 * GL in a hidden window, and gives the result back as single pixels or a PNG. The constructor
 * opens one of the two targets, wraps its SDL renderer in an SdlRenderer for the scene and
 * installs the texture loader for it; the destructor undoes this in an order that lets textures go
 * before their renderer. Two further methods draw quads straight through SDL, bypassing
 * SdlRenderer's own drawing. Code that reads pixels tells the two targets apart by whether there
 * is a surface.
 */
#include "engine_sdl/OffscreenCanvas.h"

#include "SdlRenderer.h"
#include "SdlTextures.h"
#include "engine/BitmapFont.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine_sdl {

// Has no destructor for its SDL objects: the open functions clean up after their own failures, and
// the canvas destructor does the rest.
struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;  // software drawing only
    SDL_Window* window = nullptr;    // GL only
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    int width = 0, height = 0;

    void openSoftware() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            throw std::runtime_error(std::string("cannot make an off-screen canvas: ") + SDL_GetError());
        }
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        if (!sdlRenderer) {
            // The throw leaves the canvas constructor, so its destructor will not run; the surface
            // has to be freed here.
            SDL_FreeSurface(surface);
            throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
        }
    }

    void openGl() {
        // A hidden window of the off-screen video driver: GL without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("no off-screen video: ") + SDL_GetError());
        }
        window = SDL_CreateWindow("off-screen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        // SDL may hand back a software renderer here, which counts as a failure just like getting
        // none.
        if (!sdlRenderer || isSoftwareRenderer(sdlRenderer)) {
            // Copied before closing, since the SDL calls made there can replace the error text.
            const std::string why = SDL_GetError();
            closeGl();
            throw std::runtime_error("no GL renderer: " + why);
        }
    }

    // Also called when opening failed halfway, hence the null checks. The renderer goes before the
    // window it draws into, and the quit balances the one successful video init.
    void closeGl() {
        if (sdlRenderer) {
            SDL_DestroyRenderer(sdlRenderer);
            sdlRenderer = nullptr;
        }
        if (window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

OffscreenCanvas::OffscreenCanvas(engine::Size pixels, Drawing drawing) : m_impl(std::make_unique<Impl>()) {
    m_impl->width = static_cast<int>(pixels.width);
    m_impl->height = static_cast<int>(pixels.height);
    if (drawing == Drawing::Gl) {
        m_impl->openGl();
    } else {
        m_impl->openSoftware();
    }
    // Null under GL, so the callback given to the renderer then returns null.
    SDL_Surface* target = m_impl->surface;
    m_impl->renderer = std::make_unique<SdlRenderer>(m_impl->sdlRenderer, [target] { return target; });
    installTextureLoader(m_impl->sdlRenderer);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The cache's textures belong to this renderer.
    engine::BitmapFont::purgeCache();
    engine::TextureCache::instance().removeAllTextures();
    // This overload also clears the decoder and uploader, so it undoes either kind of loader.
    engine::TextureCache::instance().setLoader(nullptr);
    engine::TextureCache::instance().setPlaceholderFactory(nullptr);
    // Goes first because it was built on the SDL renderer destroyed just below.
    m_impl->renderer.reset();
    if (m_impl->window) {
        m_impl->closeGl();
    } else {
        SDL_DestroyRenderer(m_impl->sdlRenderer);
    }
    forgetTextureRenderer();
    // Freed after the software renderer that draws into it; under GL it is null, which SDL
    // ignores.
    SDL_FreeSurface(m_impl->surface);
}

engine::Renderer& OffscreenCanvas::renderer() {
    return *m_impl->renderer;
}
int OffscreenCanvas::width() const {
    return m_impl->width;
}
int OffscreenCanvas::height() const {
    return m_impl->height;
}
std::string OffscreenCanvas::rendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_impl->sdlRenderer, &info);
    return info.name ? info.name : "";
}
void OffscreenCanvas::setBatchedGeometry(bool batched) {
    m_impl->renderer->setBatchedGeometry(batched);
}
int OffscreenCanvas::drawCallsLastFrame() const {
    return m_impl->renderer->drawCallsLastFrame();
}

// Outside the canvas the answer is all zeros, fully transparent.
Pixel OffscreenCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) {
        return {0, 0, 0, 0};
    }
    std::uint32_t p = 0;
    if (SDL_Surface* s = m_impl->surface) {
        // SDL queues drawing commands; without the flush the surface could still lack the latest
        // ones.
        SDL_RenderFlush(m_impl->sdlRenderer);
        // The pitch counts bytes, so the row is found with a byte pointer before the cast to
        // 32-bit pixels.
        p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    } else {
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(m_impl->sdlRenderer, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    }
    // The value is ARGB: 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha 0x80.
    auto channel = [p](int shift) { return static_cast<std::uint8_t>((p >> shift) & 0xFF); };
    return {channel(16), channel(8), channel(0), channel(24)};
}

Pixel OffscreenCanvas::pixelAt(engine::Vec2 scenePoint) const {
    m_impl->renderer->updateViewport();
    engine::Vec2 out = m_impl->renderer->sceneToOutput(scenePoint);
    // The fraction is dropped, so 10.7 reads column 10.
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
        // Blend mode and colour stay set on a texture between draws, so each quad sets them anew.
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
        // Copied row by row because the surface's pitch may be wider than four bytes a pixel.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(row, &pixels[static_cast<std::size_t>(y) * width], static_cast<std::size_t>(width) * 4);
    }
    std::string error;
    engine::Texture2D* texture = textureFromSurface(m_impl->sdlRenderer, surface, "<made in memory>", error);
    SDL_FreeSurface(surface);
    return texture;
}

void OffscreenCanvas::finish() {
    // Reading a pixel back forces queued drawing to be carried out, under GL as well.
    pixel(0, 0);
}

void OffscreenCanvas::drawSceneQuadsDirectly(const std::vector<SceneQuad>& quads) {
    SDL_Renderer* r = m_impl->sdlRenderer;
    m_impl->renderer->updateViewport();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const SceneQuad& q : quads) {
        SDL_Texture* texture = textureOf(q.texture);
        if (!texture) {
            continue;
        }
        const engine::Vertex& first = q.corners[0];
        // SDL tints a whole copy with one colour, so the first corner's stands for all four.
        SDL_SetTextureColorMod(texture, first.r, first.g, first.b);
        SDL_SetTextureAlphaMod(texture, first.a);
        SDL_SetTextureBlendMode(texture,
                                q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // Bottom-left, bottom-right and top-left corners give the size, the
        // turn and the flips; the picture rectangle comes from the texture
        // coordinates.
        const engine::Vec2 bl = m_impl->renderer->sceneToOutput({first.x, first.y});
        const engine::Vec2 br = m_impl->renderer->sceneToOutput({q.corners[1].x, q.corners[1].y});
        const engine::Vec2 tr = m_impl->renderer->sceneToOutput({q.corners[2].x, q.corners[2].y});
        const engine::Vec2 tl = m_impl->renderer->sceneToOutput({q.corners[3].x, q.corners[3].y});
        const float width = std::hypot(br.x - bl.x, br.y - bl.y), height = std::hypot(tl.x - bl.x, tl.y - bl.y);
        const float w = static_cast<float>(q.texture->pixelsWide()), h = static_cast<float>(q.texture->pixelsHigh());
        const float u0 = std::min(first.u, q.corners[1].u), u1 = std::max(first.u, q.corners[1].u);
        const float v0 = std::min(first.v, q.corners[3].v), v1 = std::max(first.v, q.corners[3].v);
        // With u from 0.25 to 0.5 on a picture 128 wide, the source starts at 32 and is 32 wide. A
        // side that rounds to zero becomes one pixel.
        SDL_Rect source{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
                        std::max(1, static_cast<int>(std::lround((u1 - u0) * w))),
                        std::max(1, static_cast<int>(std::lround((v1 - v0) * h)))};
        int flip =
            (first.u > q.corners[1].u ? SDL_FLIP_HORIZONTAL : 0) | (q.corners[3].v > first.v ? SDL_FLIP_VERTICAL : 0);
        // Output y grows downward, so an unmirrored quad gives a negative product. Mirrored left
        // to right, the bottom edge points left and the angle is 180 degrees; that turn plus a
        // vertical flip equals the horizontal mirror.
        if ((br.x - bl.x) * (tl.y - bl.y) - (br.y - bl.y) * (tl.x - bl.x) > 0) {
            flip ^= SDL_FLIP_VERTICAL;  // mirrored by a negative scale
        }
        const float cx = (bl.x + tr.x) / 2, cy = (bl.y + tr.y) / 2;
        // The rectangle before turning, around the quad's centre, which is also the point SDL
        // turns it about when given no other.
        SDL_FRect target{cx - width / 2, cy - height / 2, width, height};
        // The fastest call for each quad: SDL's rotated copy (which goes
        // through temporary surfaces in software) only where it is needed.
        const bool upright = br.y == bl.y && tl.x == bl.x && br.x > bl.x;
        if (upright && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(r, texture, &source, &target);
            continue;
        }
        const double degrees = std::atan2(br.y - bl.y, br.x - bl.x) * 180 / M_PI;
        SDL_RenderCopyExF(r, texture, &source, &target, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderFlush(r);
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    SDL_RenderFlush(m_impl->sdlRenderer);
    // In software the canvas's own surface is saved directly; GL needs a temporary copy, which is
    // freed on each way out.
    SDL_Surface* shot = m_impl->surface;
    if (!shot) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, m_impl->width, m_impl->height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot ||
            SDL_RenderReadPixels(m_impl->sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch)) {
            error = SDL_GetError();
            SDL_FreeSurface(shot);
            return false;
        }
    }
    const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) {
        error = IMG_GetError();
    }
    if (shot != m_impl->surface) {
        SDL_FreeSurface(shot);
    }
    return saved;
}

}  // namespace engine_sdl
