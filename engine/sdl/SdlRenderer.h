// Draws the scene's quads through SDL_RenderGeometry. Consecutive quads that
// share a texture and blend mode go out in one call; a change of either, or
// the end of the frame, flushes the batch.
//
// On a software renderer quads go out one by one instead: upright ones as
// SDL's rectangle copies, rotated or mirrored ones painted straight into the
// target surface (SDL's own rotated copies are far too slow, and its
// triangles crash on large scaled pictures).
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine_sdl {

class SdlTextureHandle;

class SdlRenderer : public engine::Renderer {
public:
    /// The surface a software renderer draws into, looked up each frame (a
    /// window's surface changes when it is resized); null when there is none.
    using TargetSurface = std::function<SDL_Surface*()>;
    explicit SdlRenderer(SDL_Renderer* renderer, TargetSurface target = {});

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) override;

    /// Recomputes where the scene goes in the output (letterboxed, with even
    /// bars that nothing of the scene is drawn into).
    void updateViewport();
    /// Draws into the top-left `width` x `height` pixels of the output only:
    /// an off-screen canvas made for the largest size a run will take.
    void limitOutput(int width, int height) { m_outputLimit = {width, height}; }
    SDL_Renderer* sdl() const { return m_renderer; }
    /// Where a scene point lands in the output, in pixels from the top left.
    engine::Vec2 sceneToOutput(engine::Vec2 p) const {
        return {m_offsetX + p.x * m_scale, m_offsetY + (m_sceneHeight - p.y) * m_scale};
    }
    int drawCallsLastFrame() const { return m_lastFrameCalls; }
    /// Batched triangles even on a software renderer (tests of the batching,
    /// with pictures small enough for its rasteriser).
    void setBatchedGeometry(bool batched) { m_copyQuads = !batched; }

private:
    void flush();
    bool worthDrawing(const engine::Vertex (&corners)[4]) const;
    /// One textured quad as a rotated, scaled copy of a texture rectangle.
    void copyQuad(engine::Texture2D* texture, engine::BlendMode blend, const SDL_Vertex (&corners)[4]);
    /// A copy of an opaque picture at the size it is drawn, or null.
    SDL_Texture* resizedOpaque(SdlTextureHandle& handle, SDL_BlendMode mode, SDL_Color color, const SDL_Rect& source,
                               const SDL_Rect& target);
    /// The quad painted into the target surface (a large soft picture at half
    /// resolution, magnified); false when it cannot be.
    bool paintQuad(SdlTextureHandle& handle, engine::BlendMode blend, const SDL_Vertex (&corners)[4], bool soft);
    /// The area of the quad's bounding box, in pixels.
    static float reachedPixels(const SDL_Vertex (&corners)[4]);

    // SDL's software triangle rasteriser crashes on some scale ratios of
    // large textures (reading far past the picture); its rectangle copies
    // do not. On a software renderer every quad goes out as a copy.
    bool m_copyQuads = false;

    /// Pixels: below it a soft picture is painted at full resolution (the
    /// half-resolution painting's own set-up would cost more than it saves).
    static constexpr float kSmallestHalvedQuad = 64 * 64;
    /// Pixels: smaller pictures are cheap enough to scale every frame.
    static constexpr int kSmallestResizedCopy = 256 * 256;
    /// Points; nothing the game draws comes near it.
    static constexpr float kLargestQuad = 20000;

    SDL_Renderer* m_renderer;
    TargetSurface m_target;
    SDL_Surface* m_frameTarget = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    SdlTextureHandle* m_batchHandle = nullptr;
    engine::BlendMode m_batchBlend = engine::BlendMode::Alpha;
    bool m_batchOpen = false;
    SDL_Point m_outputLimit{0, 0};
    SDL_Rect m_shownArea{0, 0, 0, 0};
    /// Every quad of the batch shows an opaque picture unfaded: no blending needed.
    bool m_batchOpaque = false;
    float m_scale = 1;
    float m_offsetX = 0;
    float m_offsetY = 0;
    float m_sceneHeight = 0;
    float m_visibleWidth = 0;
    int m_calls = 0;
    int m_lastFrameCalls = 0;
};

}  // namespace engine_sdl
