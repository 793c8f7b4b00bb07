// One texture per picture path, loaded on first use and kept until removed.
// Whoever draws with a texture retains it, so removing it from the cache
// never pulls it out from under a sprite.
//
// The backend installs the loader that turns a PNG into a drawable texture,
// in one step or in two: decoding, which may run on any thread, and making
// the texture, which runs on the main thread. With two steps a list of
// pictures loads with its decoding spread over the cores. Without a loader
// (logic tests), textures carry the PNG's size and no pixels.
// A picture that cannot be loaded is reported once, by path, and replaced by
// a placeholder so the game goes on.
#pragma once

#include "engine/Ref.h"
#include "engine/Texture2D.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// A picture decoded by the backend and not yet a texture.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
};

class TextureCache {
public:
    static TextureCache& instance();
    /// Drops every texture and the installed loader.
    static void destroyInstance();

    /// Makes a texture from the file at `fullPath`, or returns null and says why.
    using Loader = std::function<Texture2D*(const std::string& fullPath, const std::string& key, std::string& error)>;
    void setLoader(Loader loader) {
        m_loader = std::move(loader);
        m_decoder = nullptr;
        m_uploader = nullptr;
    }
    /// Decodes the file at `fullPath`, or returns null and says why. Called
    /// on any thread, several at once: it must touch nothing shared.
    using Decoder = std::function<std::unique_ptr<DecodedPicture>(const std::string& fullPath, std::string& error)>;
    /// Makes the texture of a decoded picture (main thread), or returns null and says why.
    using Uploader = std::function<Texture2D*(DecodedPicture& picture, const std::string& key, std::string& error)>;
    void setLoader(Decoder decoder, Uploader uploader) {
        m_loader = nullptr;
        m_decoder = std::move(decoder);
        m_uploader = std::move(uploader);
    }
    /// Makes the texture shown in place of a picture that cannot be loaded.
    void setPlaceholderFactory(std::function<Texture2D*()> factory) { m_placeholderFactory = std::move(factory); }

    /// The texture for a picture path (relative to the search paths), loading it
    /// when needed. Never null: a missing or broken picture gives the placeholder.
    Texture2D* addImage(const std::string& path);
    /// Loads every picture of the list not cached yet, as `addImage` would
    /// one after another (same textures, same messages, same order), with
    /// the decoding spread over the cores when the loader has two steps.
    void addImages(const std::vector<std::string>& paths);
    /// Starts loading every picture of the list not cached yet while the game
    /// runs: decoded on helper threads (one a core but the main thread's),
    /// made into textures on the main thread by `settleBackgroundLoads` (the
    /// director calls it every frame), or at once when `addImage` asks for one
    /// first. So a first scene waits only for its own pictures. With one core
    /// or no threads, `settleBackgroundLoads` decodes one picture a frame
    /// itself. Without a two-step loader the list loads at once as `addImages` does.
    void preloadInBackground(const std::vector<std::string>& paths);
    /// Makes textures of the pictures decoded in the background so far (main
    /// thread); true while some are still to come.
    bool settleBackgroundLoads();
    /// The cached texture, or null; loads nothing.
    Texture2D* textureForKey(const std::string& path) const;
    void addTexture(const std::string& path, Texture2D* texture);
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t count() const { return m_textures.size(); }
    /// Whether the picture was asked for and could not be loaded.
    bool isMissing(const std::string& path) const { return m_failed.count(path) != 0; }
    Texture2D* placeholder();

    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    struct Background;
    /// The texture of a picture of the background list, decoding it here
    /// if no helper has started on it, waiting for the helper if one has.
    Texture2D* settleFromBackground(std::size_t index);
    /// Lets the helpers finish the picture each is on, and forgets the rest.
    void stopBackground();
    Texture2D* load(const std::string& path, std::string& error);
    /// Keeps a loaded texture, or remembers and reports the failure; the texture to use.
    Texture2D* settle(const std::string& path, Texture2D* texture, const std::string& error);

    Loader m_loader;
    Decoder m_decoder;
    Uploader m_uploader;
    std::function<Texture2D*()> m_placeholderFactory;
    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::set<std::string> m_failed;
    RefPtr<Texture2D> m_placeholder;
    std::unique_ptr<Background> m_background;
};

/// The cores this process may run on (its CPU affinity on Linux), at least
/// one: how many threads decode pictures at once.
std::size_t usableCores();

/// Reads the size from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& fullPath, int& width, int& height);

}  // namespace engine
