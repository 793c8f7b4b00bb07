// A renderer that keeps every quad it is given, for tests that check what a
// node draws without a window.
#pragma once

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <vector>

// Holds the texture as a plain pointer and does not keep it alive, so a test must read it before
// the texture is freed.
struct RecordedQuad {
    engine::Texture2D* texture;
    engine::BlendMode blend;
    engine::Vertex corners[4];

    float minX() const { return std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}); }
    float maxX() const { return std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}); }
    float minY() const { return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}); }
    float maxY() const { return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y}); }
};

class RecordingRenderer : public engine::Renderer {
public:
    // A frame that begins throws away the quads of the one before, so a test that spans several
    // frames must look at the list after each.
    void beginFrame() override { quads.clear(); }
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&corners)[4]) override {
        RecordedQuad quad{texture, blend, {}};
        // The corners arrive as a reference to the caller's array, so their values are copied.
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = corners[i];
        }
        quads.push_back(quad);
    }
    std::vector<RecordedQuad> quads;
};
