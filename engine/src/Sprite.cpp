/*
 * Shows a rectangle of a texture as a single quad. The static creators pass a new sprite through
 * finish(), which settles who owns it. The texture rectangle decides both the part of the picture
 * shown and the content size, and draw() turns it into texture coordinates and transformed
 * corners.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace engine {

namespace {
// A sprite whose init failed is deleted here and null returned; otherwise it is autoreleased, so
// the caller must take a reference to keep it.
template <class T>
T* finish(T* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Rect rect = texture ? Rect(0, 0, texture->contentSize().width, texture->contentSize().height) : Rect();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init() && sprite->initWithTexture(texture, rect));
}

// A null frame gives no sprite, while a null texture still gives one that draws nothing.
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithTexture(frame->texture(), frame->rect()) : nullptr;
}

Sprite* Sprite::create(const std::string& path) {
    return createWithTexture(TextureCache::instance().addImage(path));
}

Sprite* Sprite::create(const std::string& path, Rect rect) {
    return createWithTexture(TextureCache::instance().addImage(path), rect);
}

bool Sprite::initWithTexture(Texture2D* texture, Rect rect) {
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

// The rectangle and content size stay as they were; a picture of another size needs
// setTextureRect() too.
void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
}

void Sprite::setTextureRect(Rect rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    m_texture = frame->texture();
    setTextureRect(frame->rect());
}

SpriteFrame* Sprite::displayFrame() const {
    // A new frame object each time, so compare with isFrameDisplayed(), not by pointer.
    return SpriteFrame::create(m_texture.get(), m_textureRect);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->texture() == m_texture.get() && frame->rect() == m_textureRect;
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) {
    if (!m_texture || m_textureRect.size.width <= 0 || m_textureRect.size.height <= 0) {
        return;
    }
    const float texW = m_texture->contentSize().width;
    const float texH = m_texture->contentSize().height;
    // A rectangle at x 32, 32 wide, in a texture 128 wide gives u from 0.25 to 0.5.
    float u0 = m_textureRect.minX() / texW, u1 = m_textureRect.maxX() / texW;
    // Texture rectangles are measured from the picture's top edge.
    float vTop = m_textureRect.minY() / texH, vBottom = m_textureRect.maxY() / texH;
    // Flipping swaps texture coordinates only; the quad's corners stay where they are.
    if (m_flipX) {
        std::swap(u0, u1);
    }
    if (m_flipY) {
        std::swap(vTop, vBottom);
    }
    const float w = contentSize().width;
    const float h = contentSize().height;
    // Corners run from the bottom left through bottom right and top right to top left; us and vs
    // must keep that order.
    const Vec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = context.transform.apply(local[i]);
        corners[i] = {p.x, p.y, us[i], vs[i], context.color.r, context.color.g, context.color.b, context.opacity};
    }
    renderer.drawQuad(m_texture.get(), m_blend, corners);
}

}  // namespace engine
