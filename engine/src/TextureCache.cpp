#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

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

// The machine's count of cores overstates them when the process is pinned
// to a few (taskset, a container's share): threads beyond them only take
// turns on the same cores.
std::size_t usableCores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;  // no threads at all: everything decodes inline
#else
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
#endif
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
    if (m_decoder) {
        std::unique_ptr<DecodedPicture> picture = m_decoder(full, error);
        return picture ? m_uploader(*picture, path, error) : nullptr;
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
    return settle(path, texture, error);
}

Texture2D* TextureCache::settle(const std::string& path, Texture2D* texture, const std::string& error) {
    if (!texture) {
        m_failed.insert(path);
        log("Cannot load picture \"%s\": %s; showing a placeholder instead.", path.c_str(), error.c_str());
        return placeholder();
    }
    m_textures[path] = texture;
    return texture;
}

namespace {

struct Decoding {
    std::string path, fullPath;
    std::unique_ptr<DecodedPicture> picture;
    std::string error;
};

// Decodes every entry, on as many threads as the process has cores (this
// one included); each entry is written by one thread only.
void decodeAll(std::vector<Decoding>& work, const TextureCache::Decoder& decoder) {
    std::atomic<std::size_t> next{0};
    auto decodeSome = [&] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            Decoding& entry = work[i];
            if (entry.fullPath.empty()) {
                entry.error = "file not found";
                continue;
            }
            try {
                entry.picture = decoder(entry.fullPath, entry.error);
            } catch (const std::exception& e) {
                entry.error = e.what();
            }
        }
    };
    const std::size_t cores = usableCores();
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < std::min(cores, work.size()); ++i) {
        helpers.emplace_back(decodeSome);
    }
    decodeSome();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

}  // namespace

void TextureCache::addImages(const std::vector<std::string>& paths) {
    if (!m_decoder) {
        for (const std::string& path : paths) {
            addImage(path);
        }
        return;
    }
    std::vector<Decoding> work;
    std::set<std::string> listed;
    for (const std::string& path : paths) {
        if (!textureForKey(path) && !m_failed.count(path) && listed.insert(path).second) {
            work.push_back({path, FileUtils::instance().fullPathFor(path), nullptr, {}});
        }
    }
    decodeAll(work, m_decoder);
    for (Decoding& entry : work) {
        Texture2D* texture = entry.picture ? m_uploader(*entry.picture, entry.path, entry.error) : nullptr;
        entry.picture.reset();
        settle(entry.path, texture, entry.error);
    }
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
