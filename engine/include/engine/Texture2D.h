// A picture loaded for drawing. The pixels live wherever the backend put
// them; the engine only knows the size and the path it came from. Content
// size in points equals the size in pixels.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {

/// The backend's own object behind a texture (a GPU texture, a surface...).
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
    /// The backend's object, for the backend's own renderer.
    virtual void* native() const = 0;
};

class Texture2D : public Ref {
public:
    /// `handle` may be null (headless tests that never draw).
    static Texture2D* create(int pixelsWide, int pixelsHigh, std::unique_ptr<TextureHandle> handle,
                             std::string path = "");

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::string& path() const { return m_path; }
    TextureHandle* handle() const { return m_handle.get(); }
    /// A picture with no sharp detail anywhere (a glow, a light ray): a
    /// renderer drawing in software may paint it at half resolution and
    /// magnify it, which looks the same and costs a quarter of the sampling.
    void setSoft(bool soft) { m_soft = soft; }
    bool isSoft() const { return m_soft; }

private:
    Texture2D(int w, int h, std::unique_ptr<TextureHandle> handle, std::string path)
        : m_width(w), m_height(h), m_handle(std::move(handle)), m_path(std::move(path)) {}
    int m_width;
    int m_height;
    std::unique_ptr<TextureHandle> m_handle;
    std::string m_path;
    bool m_soft = false;
};

/// A rectangle of a texture (points, origin top left of the picture, as image
/// editors show it).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, Rect rect);
    Texture2D* texture() const { return m_texture.get(); }
    Rect rect() const { return m_rect; }
    bool sameAs(const SpriteFrame& other) const {
        return m_texture.get() == other.m_texture.get() && m_rect == other.m_rect;
    }

private:
    SpriteFrame(Texture2D* texture, Rect rect) : m_texture(texture), m_rect(rect) {}
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
};

}  // namespace engine
