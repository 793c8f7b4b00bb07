/*
 * Turns picture paths into textures and keeps them by path, so that a repeated request gets the
 * stored one. Work is split in two: decoding may run on helper threads, while uploading and the
 * maps of loaded and failed paths stay with the calling thread. A path can be loaded on demand, in
 * a batch that waits for its decoders, or in a background run whose results are collected by
 * calling settleBackgroundLoads again and again until it returns false. These routes end in
 * settle, which records the texture or marks the path as failed and hands out the placeholder.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// A null pointer means no cache exists: instance() fills it on demand, so a call after
// destroyInstance() starts with a new, empty cache.
std::unique_ptr<TextureCache>& cacheInstance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

// Reads just the first 24 bytes: 8 of signature, 4 of chunk length, the type IHDR at 12, then
// width at 16 and height at 20. On false, width and height are left as they were.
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
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 44 give 1 * 256 + 44 =
    // 300 whatever the machine's own byte order.
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    // Sides must lie in 1 to 16384, which also makes the casts to int below lossless.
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
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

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
    // hardware_concurrency() may return 0 when the count is unknown; callers subtract one from the
    // result, so it must be at least 1.
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

struct TextureCache::Background {
    // An entry moves forward only. Whoever changes kWaiting to kDecoding owns its picture and
    // error until kDecoded is set; the step to kSettled is taken by settleFromBackground alone.
    enum State { kWaiting, kDecoding, kDecoded, kSettled };
    struct Entry {
        std::string path, fullPath;
        std::unique_ptr<DecodedPicture> picture;
        std::string error;
        std::atomic<int> state{kWaiting};
    };
    // Entries never move: the helpers hold on to them while they decode.
    std::vector<std::unique_ptr<Entry>> entries;
    // Maps a path to its position in entries, so that addImage can find a picture that is still on
    // its way.
    std::map<std::string, std::size_t> index;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopping{false};
    // Guards the change to kDecoded, so that a wait for it misses no wake-up.
    std::mutex decodedGuard;
    std::condition_variable decodedOne;
    std::vector<std::thread> helpers;
    // Entries before this position are all settled, which spares settleBackgroundLoads from
    // scanning them again.
    std::size_t firstUnsettled = 0;
};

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

// Made once and then reused. It is held apart from m_textures, so removeAllTextures does not drop
// it. A missing factory, or one that returns null, leads to the plain 16 by 16 texture.
Texture2D* TextureCache::placeholder() {
    if (!m_placeholder) {
        m_placeholder = m_placeholderFactory ? m_placeholderFactory() : nullptr;
        if (!m_placeholder) {
            m_placeholder = Texture2D::create(16, 16, nullptr, "<placeholder>");
        }
    }
    return m_placeholder.get();
}

// A decoder takes precedence over a loader. With a decoder installed m_uploader is called too, so
// the two have to be set together.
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
    error = "no picture loader is installed";
    return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) {
        return cached;
    }
    // A failed path is not tried again until removeAllTextures clears the list, so a missing file
    // costs one attempt and one log line rather than one per request.
    if (m_failed.count(path)) {
        return placeholder();
    }
    // The path may already be queued or decoding; joining that entry avoids decoding the same
    // picture twice.
    if (m_background) {
        auto listed = m_background->index.find(path);
        if (listed != m_background->index.end()) {
            return settleFromBackground(listed->second);
        }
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
        // The atomic increment gives each index to one thread. With 3 entries, two threads might
        // take 0 and 1, the first to finish takes 2, and later draws of 3 or more end the loops.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            Decoding& entry = work[i];
            if (entry.fullPath.empty()) {
                entry.error = "file not found";
                continue;
            }
            // An exception that leaves a thread's function ends the process, so it is turned into
            // the entry's error text here.
            try {
                entry.picture = decoder(entry.fullPath, entry.error);
            } catch (const std::exception& e) {
                entry.error = e.what();
            }
        }
    };
    const std::size_t cores = usableCores();
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread decodes as well: 4 cores and 10 pictures
    // give 3 helpers, while a single picture gives none.
    for (std::size_t i = 1; i < std::min(cores, work.size()); ++i) {
        helpers.emplace_back(decodeSome);
    }
    decodeSome();
    // The helpers use next and work by reference, so they must finish before this function
    // returns; the joins also make their results visible to the caller.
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
        // The set drops repeats within the list: "a", "a", "b" makes two entries, so "a" is
        // neither decoded nor uploaded twice.
        if (!textureForKey(path) && !m_failed.count(path) && listed.insert(path).second) {
            work.push_back({path, FileUtils::instance().fullPathFor(path), nullptr, {}});
        }
    }
    decodeAll(work, m_decoder);
    for (Decoding& entry : work) {
        Texture2D* texture = entry.picture ? m_uploader(*entry.picture, entry.path, entry.error) : nullptr;
        // Frees the decoded pixels before the next upload, so memory use falls as the batch is
        // worked through.
        entry.picture.reset();
        settle(entry.path, texture, entry.error);
    }
}

// ---- loading while the game runs ---------------------------------------------------

namespace {

void decodeEntry(TextureCache::Decoder& decoder, const std::string& fullPath, std::unique_ptr<DecodedPicture>& picture,
                 std::string& error) {
    if (fullPath.empty()) {
        error = "file not found";
        return;
    }
    try {
        picture = decoder(fullPath, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
}

// Asks the system to start reading the file now, without waiting for it:
// on a cold start the pictures come off the disk side by side while the
// first ones decode, even with no helper thread to wait for them.
void readAhead(const std::string& fullPath) {
#if defined(__linux__)
    const int file = fullPath.empty() ? -1 : ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        ::posix_fadvise(file, 0, 0, POSIX_FADV_WILLNEED);
        ::close(file);
    }
#else
    (void)fullPath;
#endif
}

}  // namespace

void TextureCache::preloadInBackground(const std::vector<std::string>& paths) {
    if (!m_decoder) {
        addImages(paths);
        return;
    }
    // Only one background run exists at a time. Results of the earlier run that are not settled
    // yet are discarded, and those paths load afresh when they are next asked for.
    stopBackground();
    auto background = std::make_unique<Background>();
    for (const std::string& path : paths) {
        if (!textureForKey(path) && !m_failed.count(path) && !background->index.count(path)) {
            // Taken before the push below, so the current size is exactly the position the new
            // entry will get.
            background->index[path] = background->entries.size();
            auto entry = std::make_unique<Background::Entry>();
            entry->path = path;
            entry->fullPath = FileUtils::instance().fullPathFor(path);
            readAhead(entry->fullPath);
            background->entries.push_back(std::move(entry));
        }
    }
    if (background->entries.empty()) {
        return;
    }
    Background& shared = *background;
    Decoder decoder = m_decoder;
    auto decodeSome = [&shared, decoder]() mutable {
        // The stop flag is checked before an entry is claimed, so stopping lets a decode in
        // progress finish but starts no further one.
        for (std::size_t i = shared.next++; i < shared.entries.size() && !shared.stopping; i = shared.next++) {
            Background::Entry& entry = *shared.entries[i];
            int waiting = Background::kWaiting;
            // settleFromBackground makes the same exchange, and just one side can win it; the
            // loser must not touch the picture.
            if (!entry.state.compare_exchange_strong(waiting, Background::kDecoding)) {
                continue;  // the main thread wanted it first
            }
            decodeEntry(decoder, entry.fullPath, entry.picture, entry.error);
            {
                std::lock_guard<std::mutex> lock(shared.decodedGuard);
                entry.state = Background::kDecoded;
            }
            shared.decodedOne.notify_all();
        }
    };
    // The main thread keeps a core of its own for the frames; alone on one
    // core, it decodes a picture a frame itself (settleBackgroundLoads).
    const std::size_t helpers = kHaveThreads ? std::min(usableCores() - 1, shared.entries.size()) : 0;
    for (std::size_t i = 0; i < helpers; ++i) {
        shared.helpers.emplace_back(decodeSome);
    }
    // Moving the pointer leaves the Background object where it is, so the reference held by the
    // running helpers stays valid.
    m_background = std::move(background);
}

// Gets the entry's texture now: decodes it here if no helper has begun, or waits if one is at
// work. Uploading therefore happens on the calling thread in either case.
Texture2D* TextureCache::settleFromBackground(std::size_t index) {
    Background::Entry& entry = *m_background->entries[index];
    int waiting = Background::kWaiting;
    if (entry.state.compare_exchange_strong(waiting, Background::kDecoding)) {
        decodeEntry(m_decoder, entry.fullPath, entry.picture, entry.error);
        entry.state = Background::kDecoded;
    } else if (entry.state != Background::kSettled) {
        std::unique_lock<std::mutex> lock(m_background->decodedGuard);
        m_background->decodedOne.wait(lock, [&entry] { return entry.state != Background::kDecoding; });
    }
    if (entry.state == Background::kSettled) {
        return addImage(entry.path);
    }
    Texture2D* texture = entry.picture ? m_uploader(*entry.picture, entry.path, entry.error) : nullptr;
    entry.picture.reset();
    entry.state = Background::kSettled;
    return settle(entry.path, texture, entry.error);
}

bool TextureCache::settleBackgroundLoads() {
    if (!m_background) {
        return false;
    }
    Background& background = *m_background;
    // Pictures may finish in any order, so the scan goes past entries that are still decoding
    // instead of stopping at the first.
    for (std::size_t i = background.firstUnsettled; i < background.entries.size(); ++i) {
        if (background.entries[i]->state == Background::kDecoded) {
            settleFromBackground(i);
        }
    }
    if (background.helpers.empty()) {
        // No helpers: the next picture waiting is decoded here, one a frame.
        for (std::size_t i = background.firstUnsettled; i < background.entries.size(); ++i) {
            if (background.entries[i]->state == Background::kWaiting) {
                settleFromBackground(i);
                break;
            }
        }
    }
    // Advances over the settled run at the front only: with entries 0 and 2 settled and 1 still
    // decoding, it stops at 1.
    while (background.firstUnsettled < background.entries.size() &&
           background.entries[background.firstUnsettled]->state == Background::kSettled) {
        ++background.firstUnsettled;
    }
    if (background.firstUnsettled < background.entries.size()) {
        return true;
    }
    stopBackground();
    return false;
}

// Blocks until the helpers have ended. They hold a reference to the Background, and destroying a
// thread that was not joined would end the process, so the joins must come before the reset.
void TextureCache::stopBackground() {
    if (!m_background) {
        return;
    }
    m_background->stopping = true;
    for (std::thread& helper : m_background->helpers) {
        helper.join();
    }
    m_background.reset();
}

TextureCache::~TextureCache() {
    stopBackground();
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

// The same texture may be stored under several paths, so the whole map is searched; erase returns
// the next position, which keeps the loop valid.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    m_textures.erase(path);
}

// The background run is stopped first, or its pictures would later be settled into the emptied
// cache. Clearing the failures gives those paths another try.
void TextureCache::removeAllTextures() {
    stopBackground();
    m_textures.clear();
    m_failed.clear();
}

}  // namespace engine
