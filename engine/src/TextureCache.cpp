#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<TextureCache>& cacheInstance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

bool readPngSize(const std::string& fullPath, int& width, int& height) {
    std::ifstream in(fullPath, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR") {
        return false;
    }
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

TextureCache& TextureCache::instance() {
    auto& cache = cacheInstance();
    if (!cache) {
        cache.reset(new TextureCache());
    }
    return *cache;
}

void TextureCache::destroyInstance() {
    cacheInstance().reset();
}

Texture2D* TextureCache::placeholder() {
    if (!m_placeholder) {
        m_placeholder = m_placeholderFactory ? m_placeholderFactory() : nullptr;
        if (!m_placeholder) {
            m_placeholder = Texture2D::create(16, 16, nullptr, "<placeholder>");
        }
    }
    return m_placeholder.get();
}

Texture2D* TextureCache::load(const std::string& path, std::string& error) {
    std::string full = FileUtils::instance().fullPathFor(path);
    if (full.empty()) {
        error = "file not found";
        return nullptr;
    }
    if (m_loader) {
        return m_loader(full, path, error);
    }
    int width = 0, height = 0;
    if (!readPngSize(full, width, height)) {
        error = "not a PNG picture";
        return nullptr;
    }
    return Texture2D::create(width, height, nullptr, path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) {
        return cached;
    }
    if (m_failed.count(path)) {
        return placeholder();
    }
    std::string error;
    Texture2D* texture = load(path, error);
    if (!texture) {
        m_failed.insert(path);
        log("Cannot load picture \"%s\": %s; showing a placeholder instead.", path.c_str(), error.c_str());
        return placeholder();
    }
    m_textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& path, Texture2D* texture) {
    if (texture) {
        m_textures[path] = texture;
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    m_textures.erase(path);
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_failed.clear();
}

}  // namespace engine
