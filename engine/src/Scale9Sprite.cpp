/*
 * Draws a texture region as a grid of nine quads, so that the corners keep their shape while the
 * edges and the middle stretch to the content size. Creation fixes the region and the cap insets,
 * both clipped to what contains them; draw derives the grid afresh from these and the current
 * size. Texture rectangles count y downwards, the node counts it upwards.
 */
#include "engine/Scale9Sprite.h"

#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& path, Rect region, Rect capInsets) {
    return createWithTexture(TextureCache::instance().addImage(path), region, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, Rect region, Rect capInsets) {
    auto* sprite = new Scale9Sprite();
    // A null texture makes initWithTexture fail, and the caller then gets null.
    if (!sprite->init() || !sprite->initWithTexture(texture, region, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, Rect region, Rect capInsets) {
    if (!texture) {
        return false;
    }
    m_texture = texture;
    Size full = texture->contentSize();
    if (region.size.width <= 0 || region.size.height <= 0) {
        region = {0, 0, full.width, full.height};
    }
    // A region reaching outside the picture is clipped to it.
    float x = std::clamp(region.minX(), 0.0f, full.width);
    float y = std::clamp(region.minY(), 0.0f, full.height);
    // In a texture 100 wide, a region at x 80 with width 50 is cut to 100 - 80 = 20.
    region = {x, y, std::clamp(region.size.width, 0.0f, full.width - x),
              std::clamp(region.size.height, 0.0f, full.height - y)};
    m_region = region;
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        // The insets mark the stretching middle, relative to the region's corner. Left empty, they
        // become its middle third: a 90 by 90 region gets {30, 30, 30, 30}.
        capInsets = {region.size.width / 3, region.size.height / 3, region.size.width / 3, region.size.height / 3};
    }
    float cx = std::clamp(capInsets.minX(), 0.0f, region.size.width);
    float cy = std::clamp(capInsets.minY(), 0.0f, region.size.height);
    m_capInsets = {cx, cy, std::clamp(capInsets.size.width, 0.0f, region.size.width - cx),
                   std::clamp(capInsets.size.height, 0.0f, region.size.height - cy)};
    setContentSize(region.size);
    return true;
}

void Scale9Sprite::setPreferredSize(Size size) {
    setContentSize({std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
}

void Scale9Sprite::draw(Renderer& renderer, const DrawContext& context) {
    // A region with area also implies a texture with area, which the divisions by tex below need.
    if (!m_texture || m_region.size.width <= 0 || m_region.size.height <= 0) {
        return;
    }
    const Size tex = m_texture->contentSize();
    const Size size = contentSize();
    const float leftCap = m_capInsets.minX();
    const float rightCap = m_region.size.width - m_capInsets.maxX();
    const float topCap = m_capInsets.minY();
    const float bottomCap = m_region.size.height - m_capInsets.maxY();
    // Smaller than its corners together, the sprite keeps the size it was
    // given: the corners shrink alike in both directions, keeping their shape.
    float cornerScale = 1;
    // With caps of 30 and 30 in a width of 40, the scale is 40 / 60, so both corners become 20
    // wide and the middle column vanishes. The smaller scale of the two directions wins.
    if (leftCap + rightCap > size.width) {
        cornerScale = std::min(cornerScale, size.width / (leftCap + rightCap));
    }
    if (topCap + bottomCap > size.height) {
        cornerScale = std::min(cornerScale, size.height / (topCap + bottomCap));
    }
    const float left = leftCap * cornerScale, right = rightCap * cornerScale;
    const float top = topCap * cornerScale, bottom = bottomCap * cornerScale;
    // Columns and rows in the node (y up) and in the texture (y down).
    const float xs[4] = {0, left, size.width - right, size.width};
    const float ys[4] = {0, bottom, size.height - top, size.height};
    // Uses the unscaled caps, so shrunken corners still show their whole picture instead of a
    // cropped part.
    const float us[4] = {m_region.minX(), m_region.minX() + leftCap, m_region.maxX() - rightCap, m_region.maxX()};
    // Runs from bottom to top to match ys: a region at y 0, 90 high with caps of 30, gives 90, 60,
    // 30, 0.
    const float vs[4] = {m_region.maxY(), m_region.maxY() - bottomCap, m_region.minY() + topCap, m_region.minY()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Drops cells without area, such as those of a zero cap or a squeezed-out middle.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            const Vec2 local[4] = {{xs[column], ys[row]},
                                   {xs[column + 1], ys[row]},
                                   {xs[column + 1], ys[row + 1]},
                                   {xs[column], ys[row + 1]}};
            // Must follow the corner order of local: bottom left, bottom right, top right, top
            // left.
            const float u[4] = {us[column], us[column + 1], us[column + 1], us[column]};
            const float v[4] = {vs[row], vs[row], vs[row + 1], vs[row + 1]};
            Vertex corners[4];
            for (int i = 0; i < 4; ++i) {
                Vec2 p = context.transform.apply(local[i]);
                corners[i] = {p.x,
                              p.y,
                              u[i] / tex.width,
                              v[i] / tex.height,
                              context.color.r,
                              context.color.g,
                              context.color.b,
                              context.opacity};
            }
            renderer.drawQuad(m_texture.get(), BlendMode::Alpha, corners);
        }
    }
}

}  // namespace engine
