#include "SdlRenderer.h"

#include "SdlTextures.h"
#include "engine/Director.h"

#include <algorithm>

namespace engine_sdl {

void SdlRenderer::updateViewport() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    engine::Size visible = engine::Director::instance().visibleSize();
    if (visible.width <= 0 || visible.height <= 0 || outW <= 0 || outH <= 0) {
        m_scale = 1;
        m_offsetX = m_offsetY = 0;
        m_sceneHeight = visible.height;
        return;
    }
    m_scale = std::min(outW / visible.width, outH / visible.height);
    m_offsetX = (outW - visible.width * m_scale) / 2;
    m_offsetY = (outH - visible.height * m_scale) / 2;
    m_sceneHeight = visible.height;
}

void SdlRenderer::beginFrame() {
    updateViewport();
    m_calls = 0;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::endFrame() {
    flush();
    m_lastFrameCalls = m_calls;
}

void SdlRenderer::drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) {
    SDL_Texture* sdlTexture = textureOf(texture);
    if (m_batchOpen && (sdlTexture != m_batchTexture || blend != m_batchBlend)) {
        flush();
    }
    m_batchOpen = true;
    m_batchTexture = sdlTexture;
    m_batchBlend = blend;
    const int base = static_cast<int>(m_vertices.size());
    for (const engine::Vertex& v : corners) {
        SDL_Vertex out;
        out.position.x = m_offsetX + v.x * m_scale;
        out.position.y = m_offsetY + (m_sceneHeight - v.y) * m_scale;
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        m_vertices.push_back(out);
    }
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), quad, quad + 6);
}

void SdlRenderer::flush() {
    if (!m_batchOpen || m_vertices.empty()) {
        m_batchOpen = false;
        return;
    }
    SDL_BlendMode mode = m_batchBlend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, mode);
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
