/*
 * Makes textures and sprite frames already handed to the autorelease pool, so a caller that wants
 * to keep one must hold its own reference.
 */
#include "engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle, std::string path) {
    auto* texture = new Texture2D(pixelsWide, pixelsHigh, std::move(handle), std::move(path));
    texture->autorelease();
    return texture;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect) {
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

}  // namespace engine
