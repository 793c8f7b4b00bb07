// A nine-slice sprite: a region of a picture cut into a 3x3 grid by its cap
// insets. Stretched to its preferred size, the corners keep their size, the
// edges stretch along one axis and the centre along both. Below the size of
// its corners together, the corners shrink, keeping their shape.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

class Scale9Sprite : public Node {
public:
    /// `region` is the part of the picture used (texture points, origin top
    /// left); `capInsets` is the stretchable centre, relative to the region.
    /// An empty region means the whole picture; empty insets, its middle third.
    static Scale9Sprite* create(const std::string& path, Rect region = {}, Rect capInsets = {});
    static Scale9Sprite* createWithTexture(Texture2D* texture, Rect region = {}, Rect capInsets = {});

    /// The size drawn (the corners shrink to fit a size smaller than they are).
    void setPreferredSize(Size size);
    Size preferredSize() const { return contentSize(); }
    Rect capInsets() const { return m_capInsets; }
    Texture2D* texture() const { return m_texture.get(); }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    bool initWithTexture(Texture2D* texture, Rect region, Rect capInsets);

    RefPtr<Texture2D> m_texture;
    Rect m_region;
    Rect m_capInsets;
};

}  // namespace engine
