// What nodes draw through. A renderer receives textured triangles in scene
// coordinates (points, origin bottom left) and is free to batch consecutive
// ones that share a texture and blend mode.
#pragma once

#include <cstdint>

namespace engine {

class Texture2D;

enum class BlendMode { Alpha, Additive };

struct Vertex {
    float x, y;
    float u, v;  // texture coordinates, 0 to 1
    std::uint8_t r, g, b, a;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Called by the director before and after a frame's visit.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    /// Four corners in the order bottom-left, bottom-right, top-right, top-left.
    /// A null texture draws the colour alone.
    virtual void drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&corners)[4]) = 0;
    /// False for a renderer that throws away whatever it is given (a run with
    /// nothing to show): the director then skips the walk over the scene,
    /// which would cost a frame's drawing for nothing.
    virtual bool keepsFrames() const { return true; }
};

}  // namespace engine
