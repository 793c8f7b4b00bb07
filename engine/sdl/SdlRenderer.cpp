#include "SdlRenderer.h"

#include "SdlTextures.h"
#include "SoftwareQuadPainter.h"
#include "engine/Director.h"
#include "engine/ScreenShape.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TargetSurface target)
    : m_renderer(renderer), m_target(std::move(target)) {
    // Only a software renderer keeps the target lookup. Without it m_frameTarget stays null, which
    // switches off both direct painting and resized copies.
    m_copyQuads = isSoftwareRenderer(renderer);
    if (!m_copyQuads) {
        m_target = nullptr;
    }
}

void SdlRenderer::updateViewport() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    if (m_outputLimit.x > 0 && m_outputLimit.y > 0) {
        outW = std::min(outW, m_outputLimit.x);
        outH = std::min(outH, m_outputLimit.y);
    }
    engine::Size visible = engine::Director::instance().visibleSize();
    m_shownArea = {0, 0, outW, outH};
    if (visible.width <= 0 || visible.height <= 0 || outW <= 0 || outH <= 0) {
        m_scale = 1;
        m_offsetX = m_offsetY = 0;
        m_sceneHeight = visible.height;
        return;
    }
    const engine::Rect shown = engine::letterbox(visible, {static_cast<float>(outW), static_cast<float>(outH)});
    m_scale = std::min(outW / visible.width, outH / visible.height);
    m_offsetX = shown.origin.x;
    m_offsetY = shown.origin.y;
    m_sceneHeight = visible.height;
    m_visibleWidth = visible.width;
    m_shownArea = {static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                   static_cast<int>(shown.size.width), static_cast<int>(shown.size.height)};
}

void SdlRenderer::beginFrame() {
    updateViewport();
    m_calls = 0;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    // The bars stay black: what the scene has past its edges (a background
    // wider than the shape, a shaken field) is cut at them.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    SDL_RenderSetClipRect(m_renderer, &m_shownArea);
    m_frameTarget = m_target ? m_target() : nullptr;
    if (m_frameTarget) {
        SDL_SetClipRect(m_frameTarget, &m_shownArea);
    }
}

void SdlRenderer::endFrame() {
    // The batch must reach SDL before its queue is run, or the frame's last quads would be left
    // out.
    flush();
    // Run the frame's queued commands now: nothing else does off-screen,
    // where no frame is ever presented.
    SDL_RenderFlush(m_renderer);
    m_lastFrameCalls = m_calls;
}

void SdlRenderer::drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) {
    if (!worthDrawing(corners)) {
        return;
    }
    SDL_Texture* sdlTexture = textureOf(texture);
    if (m_copyQuads && sdlTexture) {
        flush();
        SDL_Vertex out[4];
        for (int i = 0; i < 4; ++i) {
            const engine::Vertex& v = corners[i];
            out[i].position.x = m_offsetX + v.x * m_scale;
            out[i].position.y = m_offsetY + (m_sceneHeight - v.y) * m_scale;
            out[i].color = SDL_Color{v.r, v.g, v.b, v.a};
            out[i].tex_coord = {v.u, v.v};
        }
        copyQuad(texture, blend, out);
        return;
    }
    if (m_batchOpen && (sdlTexture != m_batchTexture || blend != m_batchBlend)) {
        flush();
    }
    auto* handle = texture ? static_cast<SdlTextureHandle*>(texture->handle()) : nullptr;
    if (!m_batchOpen) {
        m_batchOpaque = true;
    }
    // Blending an opaque picture drawn unfaded changes nothing but the cost
    // (for a software GL, the whole background's worth of it).
    m_batchOpaque = m_batchOpaque && handle && handle->opaque() && blend == engine::BlendMode::Alpha &&
                    corners[0].a == 255 && corners[1].a == 255 && corners[2].a == 255 && corners[3].a == 255;
    m_batchOpen = true;
    m_batchTexture = sdlTexture;
    m_batchHandle = handle;
    m_batchBlend = blend;
    const int base = static_cast<int>(m_vertices.size());
    // Texture coordinates stay half a texel inside the picture: the software
    // rasteriser reads one texel past an edge sampled at exactly 0 or 1.
    float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
    if (texture && texture->pixelsWide() > 0 && texture->pixelsHigh() > 0) {
        uMin = 0.5f / static_cast<float>(texture->pixelsWide());
        vMin = 0.5f / static_cast<float>(texture->pixelsHigh());
        uMax = 1 - uMin;
        vMax = 1 - vMin;
    }
    for (const engine::Vertex& v : corners) {
        SDL_Vertex out;
        out.position.x = m_offsetX + v.x * m_scale;
        out.position.y = m_offsetY + (m_sceneHeight - v.y) * m_scale;
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = std::clamp(v.u, uMin, uMax);
        out.tex_coord.y = std::clamp(v.v, vMin, vMax);
        m_vertices.push_back(out);
    }
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), quad, quad + 6);
}

namespace {

/// The pixels whose centres fall inside a rectangle given by its edges. Each
/// edge is rounded on its own, never a corner and a size: pictures laid edge
/// to edge (a nine-slice's pieces) then share their edges exactly, with no
/// pixel between them left out or drawn twice, wherever they fall.
SDL_Rect wholePixels(float left, float top, float right, float bottom) {
    const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
    return {x0, y0, static_cast<int>(std::lround(right)) - x0, static_cast<int>(std::lround(bottom)) - y0};
}

}  // namespace

void SdlRenderer::copyQuad(engine::Texture2D* texture, engine::BlendMode blend, const SDL_Vertex (&c)[4]) {
    // Corners: bottom-left, bottom-right, top-right, top-left (on screen, y down).
    const float ax = c[1].position.x - c[0].position.x, ay = c[1].position.y - c[0].position.y;
    const float bx = c[3].position.x - c[0].position.x, by = c[3].position.y - c[0].position.y;
    auto* handle = static_cast<SdlTextureHandle*>(texture->handle());
    SDL_Texture* sdlTexture = handle->texture();
    const bool upright = ay == 0 && bx == 0 && ax > 0 && by < 0 && c[0].tex_coord.x < c[1].tex_coord.x &&
                         c[3].tex_coord.y < c[0].tex_coord.y;
    if (!upright && paintQuad(*handle, blend, c, texture->isSoft())) {
        return;
    }
    SDL_BlendMode mode = blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (upright && mode == SDL_BLENDMODE_BLEND && handle->opaque() && c[0].color.a == 255) {
        // Blending an opaque picture changes nothing but the cost (turned, it
        // would bring the transparent corners of its turned copy along).
        mode = SDL_BLENDMODE_NONE;
    }
    handle->setModulation(c[0].color, mode);
    const float texW = static_cast<float>(texture->pixelsWide()), texH = static_cast<float>(texture->pixelsHigh());
    if (upright) {
        // Upright and unflipped, as most sprites are: a plain copy.
        SDL_Rect source{static_cast<int>(c[0].tex_coord.x * texW + 0.5f),
                        static_cast<int>(c[3].tex_coord.y * texH + 0.5f),
                        std::max(1, static_cast<int>((c[1].tex_coord.x - c[0].tex_coord.x) * texW + 0.5f)),
                        std::max(1, static_cast<int>((c[0].tex_coord.y - c[3].tex_coord.y) * texH + 0.5f))};
        const SDL_Rect target = wholePixels(c[0].position.x, c[3].position.y, c[1].position.x, c[0].position.y);
        if (SDL_Texture* resized = resizedOpaque(*handle, mode, c[0].color, source, target)) {
            const SDL_Rect whole{0, 0, target.w, target.h};
            SDL_RenderCopy(m_renderer, resized, &whole, &target);
        } else {
            SDL_RenderCopy(m_renderer, sdlTexture, &source, &target);
        }
        ++m_calls;
        return;
    }
    const float width = std::sqrt(ax * ax + ay * ay);
    const float height = std::sqrt(bx * bx + by * by);
    if (width < 0.01f || height < 0.01f) {
        return;
    }
    const float cx = (c[0].position.x + c[2].position.x) / 2, cy = (c[0].position.y + c[2].position.y) / 2;
    const double angle = std::atan2(ay, ax) * 57.29577951308232;
    // The picture's top edge must come out at the quad's top: a cross
    // product that says otherwise means the quad was mirrored.
    const bool mirrored = ax * by - ay * bx > 0;
    float u0 = c[0].tex_coord.x, u1 = c[1].tex_coord.x, vTop = c[3].tex_coord.y, vBottom = c[0].tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (u0 > u1) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip |= SDL_FLIP_VERTICAL;
    }
    if (mirrored) {
        flip ^= SDL_FLIP_VERTICAL;
    }
    SDL_Rect source{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(vTop * texH)),
                    std::max(1, static_cast<int>(std::lround((u1 - u0) * texW))),
                    std::max(1, static_cast<int>(std::lround((vBottom - vTop) * texH)))};
    SDL_FRect target{cx - width / 2, cy - height / 2, width, height};
    SDL_RenderCopyExF(m_renderer, sdlTexture, &source, &target, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++m_calls;
}

SDL_Texture* SdlRenderer::resizedOpaque(SdlTextureHandle& handle, SDL_BlendMode mode, SDL_Color color,
                                        const SDL_Rect& source, const SDL_Rect& target) {
    // Scaling a large opaque picture (the background) every frame is a
    // stretch of every pixel; a copy at the drawn size is a plain copy.
    const SDL_Surface* pixels = handle.pixels();
    if (!m_frameTarget || !pixels) {
        return nullptr;
    }
    const int width = target.w, height = target.h;
    const bool plain = mode == SDL_BLENDMODE_NONE && color.r == 255 && color.g == 255 && color.b == 255;
    const bool wholePicture = source.x == 0 && source.y == 0 && source.w == pixels->w && source.h == pixels->h;
    if (!plain || !wholePicture || (width == source.w && height == source.h) || width * height < kSmallestResizedCopy) {
        return nullptr;
    }
    return handle.resizedCopy(m_renderer, width, height);
}

bool SdlRenderer::paintQuad(SdlTextureHandle& handle, engine::BlendMode blend, const SDL_Vertex (&c)[4], bool soft) {
    SDL_Surface* pixels = handle.pixels();
    if (!m_frameTarget || !pixels) {
        return false;
    }
    // What SDL has queued goes first, or the painted quad would end up beneath it.
    SDL_RenderFlush(m_renderer);
    PaintCorner corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {c[i].position.x, c[i].position.y, c[i].tex_coord.x, c[i].tex_coord.y};
    }
    const PaintSource source{static_cast<const std::uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4,
                             handle.visibleColumns().empty() ? nullptr : handle.visibleColumns().data()};
    const PaintStyle style{c[0].color, blend == engine::BlendMode::Additive};
    const bool halved = soft && reachedPixels(c) >= kSmallestHalvedQuad &&
                        engine_sdl::paintQuadAtHalfResolution(m_frameTarget, source, corners, style);
    if (!halved && !engine_sdl::paintQuad(m_frameTarget, source, corners, style)) {
        return false;
    }
    ++m_calls;
    return true;
}

float SdlRenderer::reachedPixels(const SDL_Vertex (&c)[4]) {
    float minX = c[0].position.x, maxX = minX, minY = c[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : c) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return (maxX - minX) * (maxY - minY);
}

bool SdlRenderer::worthDrawing(const engine::Vertex (&corners)[4]) const {
    // Quads wholly off the picture cost time for nothing, and the software
    // rasteriser cannot be trusted with coordinates that are not finite.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vertex& v : corners) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.u) || !std::isfinite(v.v)) {
            return false;
        }
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Compares the bounding box in scene points, before scaling: x from -50 to -10 is dropped, -10
    // to 30 is drawn.
    if (maxX < 0 || maxY < 0 || minX > m_visibleWidth || minY > m_sceneHeight) {
        return false;
    }
    return maxX - minX < kLargestQuad && maxY - minY < kLargestQuad;
}

void SdlRenderer::flush() {
    if (!m_batchOpen || m_vertices.empty()) {
        m_batchOpen = false;
        return;
    }
    SDL_BlendMode mode = m_batchBlend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (m_batchOpaque) {
        mode = SDL_BLENDMODE_NONE;
    }
    if (m_batchTexture) {
        if (m_batchHandle) {
            m_batchHandle->setModulation({255, 255, 255, 255}, mode);
        } else {
            SDL_SetTextureBlendMode(m_batchTexture, mode);
        }
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_calls;
    m_vertices.clear();
    m_indices.clear();
    m_batchOpen = false;
}

}  // namespace engine_sdl
