// Draws the scene's quads through SDL_RenderGeometry. Consecutive quads that
// share a texture and blend mode go out in one call; a change of either, or
// the end of the frame, flushes the batch.
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <vector>

namespace engine_sdl {

class SdlRenderer : public engine::Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) override;

    /// Recomputes where the scene goes in the output (letterboxed).
    void updateViewport();
    SDL_Renderer* sdl() const { return m_renderer; }
    /// Where a scene point lands in the output, in pixels from the top left.
    engine::Vec2 sceneToOutput(engine::Vec2 p) const {
        return {m_offsetX + p.x * m_scale, m_offsetY + (m_sceneHeight - p.y) * m_scale};
    }
    int drawCallsLastFrame() const { return m_lastFrameCalls; }

private:
    void flush();

    SDL_Renderer* m_renderer;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    engine::BlendMode m_batchBlend = engine::BlendMode::Alpha;
    bool m_batchOpen = false;
    float m_scale = 1;
    float m_offsetX = 0;
    float m_offsetY = 0;
    float m_sceneHeight = 0;
    int m_calls = 0;
    int m_lastFrameCalls = 0;
};

}  // namespace engine_sdl
