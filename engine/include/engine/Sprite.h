// A node that shows a texture, or a rectangle of one. Its content size is the
// rectangle's size; its anchor starts at the centre.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    /// A sprite without a picture (draws nothing until it gets one).
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Looks the picture up in the texture cache (loading it when needed);
    /// a missing picture shows the placeholder.
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, Rect rect);

    bool initWithTexture(Texture2D* texture, Rect rect);

    Texture2D* texture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    /// The part of the texture shown, in texture points, origin top left.
    Rect textureRect() const { return m_textureRect; }
    void setTextureRect(Rect rect);
    void setDisplayFrame(SpriteFrame* frame);
    /// The frame now shown (a new object describing it).
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    Sprite();

private:
    RefPtr<Texture2D> m_texture;
    Rect m_textureRect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
