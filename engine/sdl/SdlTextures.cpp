/*
 * Turns PNG files and SDL surfaces into engine textures. Decoding produces packed ARGB8888 pixels
 * without needing the renderer; uploading then makes the SDL texture and wraps it in a handle,
 * which on a software renderer also keeps the pixels for direct painting and resizing. Handles are
 * given a shared flag saying whether the renderer still exists, so provideTextures has to run
 * before textures are made and forgetTextureRenderer has to be called when the renderer goes.
 */
#include "SdlTextures.h"

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine_sdl {

namespace {
// Textures outlive nothing: when the renderer goes, so do they, and the
// handles must not free them twice.
std::shared_ptr<bool>& rendererAlive() {
    // The pointer is handed out by reference so that forgetTextureRenderer can replace it as well
    // as change the bool it points to.
    static std::shared_ptr<bool> alive = std::make_shared<bool>(false);
    return alive;
}

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Returns the argument itself if it already has the right format, otherwise a new surface for the
// caller to free. The input is not freed in either case, so callers compare the two pointers to
// know what they own.
SDL_Surface* toArgb(SDL_Surface* surface, std::string& error) {
    // Never an opaque format either: the software renderer run-length encodes
    // opaque textures, and its triangle drawing then reads the encoded pixels
    // as if they were plain ones.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        error = SDL_GetError();
    }
    return argb;
}

namespace {

// The pitch is in pixels, not bytes, so callers holding an SDL surface divide its pitch by 4.
// Alpha is the top byte of each value, and the scan stops at the first one below 0xFF.
bool everyPixelOpaque(const std::uint32_t* pixels, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

/// A PNG decoded to ARGB8888 pixels, rows packed.
struct DecodedPng : engine::DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<VisibleColumns> visible;
    bool opaque = false;
};

/// Largest side of a picture we agree to decode.
constexpr std::uint32_t kLargestSide = 16384;

// libpng's own reader, not SDL_image's: it keeps nothing shared, so several
// pictures may be decoded at once on different threads.
bool decodePngPixels(const std::vector<std::uint8_t>& bytes, DecodedPng& out, std::string& error) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, since the comparison would run past the end of a shorter buffer.
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) {
        error = "not a PNG picture";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("broken PNG (") + image.message + ")";
        return false;
    }
    // The header alone gives the size, so this test comes before any pixel memory is reserved:
    // 16384 x 16384 pixels at 4 bytes each would already take 1 GiB.
    if (image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        error = "broken PNG (larger than " + std::to_string(kLargestSide) + " pixels a side)";
        return false;
    }
    // ARGB8888 is a 32-bit value: in memory B, G, R, A on little-endian machines.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 asks libpng for tightly packed rows, which is why the width serves as the
    // pitch in both scans below.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = std::string("broken PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    out.opaque = everyPixelOpaque(out.pixels.data(), out.width, out.height, out.width);
    out.visible = visibleColumns(out.pixels.data(), out.width, out.height, out.width);
    return true;
}

std::unique_ptr<engine::DecodedPicture> decodePngFile(const std::string& fullPath, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = std::make_unique<DecodedPng>();
    if (!decodePngPixels(bytes, *picture, error)) {
        return nullptr;
    }
    return picture;
}

// The texture of the picture's ARGB8888 surface. The handle takes the
// picture (its pixels kept on a software renderer, freed otherwise).
engine::Texture2D* textureFromArgb(SDL_Renderer* renderer, SdlTextureHandle::Picture picture, const std::string& key,
                                   std::string& error) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.pixels);
    // The size is read now because the surface may be freed just below.
    const int width = picture.pixels->w, height = picture.pixels->h;
    if (!texture || !isSoftwareRenderer(renderer)) {
        SDL_FreeSurface(picture.pixels);
        // The surface is freed before this drops the vector it may have borrowed its pixels from.
        // The opaque flag is kept, as batched drawing needs it without the pixels.
        picture = {nullptr, {}, {}, picture.opaque};
    }
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return engine::Texture2D::create(
        width, height, std::make_unique<SdlTextureHandle>(texture, rendererAlive(), std::move(picture)), key);
}

engine::Texture2D* uploadDecoded(SDL_Renderer* renderer, engine::DecodedPicture& decoded, const std::string& key,
                                 std::string& error) {
    auto& png = static_cast<DecodedPng&>(decoded);
    // The surface borrows the vector's memory and copies nothing, so the two must stay together.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(png.pixels.data(), png.width, png.height, 32,
                                                              png.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // Moving the vector keeps its buffer at the same address, so the surface's pointer stays
    // valid. The decoded picture is left without pixels and cannot be uploaded again.
    return textureFromArgb(renderer, {surface, std::move(png.pixels), std::move(png.visible), png.opaque}, key, error);
}

}  // namespace

engine::Texture2D* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& key,
                                      std::string& error) {
    SDL_Surface* argb = toArgb(surface, error);
    // The caller keeps its own surface, so one that needed no conversion is duplicated before a
    // handle takes ownership.
    if (argb == surface) {
        argb = SDL_DuplicateSurface(surface);  // the handle owns its copy
        if (!argb) {
            error = SDL_GetError();
        }
    }
    if (!argb) {
        return nullptr;
    }
    const auto* pixels = static_cast<const std::uint32_t*>(argb->pixels);
    const int pitch = argb->pitch / 4;
    // The second member is empty because this surface owns its pixels and borrows from no vector.
    return textureFromArgb(
        renderer,
        {argb, {}, visibleColumns(pixels, argb->w, argb->h, pitch), everyPixelOpaque(pixels, argb->w, argb->h, pitch)},
        key, error);
}

// Builds a copy only when the same size is asked for twice running, so a picture that changes size
// every frame is not resampled for nothing. For a new size of 800 x 600, the first call notes it
// and returns null, the second builds the copy, and later ones return it at once. On null the
// caller scales the original. The handle keeps ownership of the result.
SDL_Texture* SdlTextureHandle::resizedCopy(SDL_Renderer* renderer, int width, int height) {
    if (m_resized.texture && m_resized.width == width && m_resized.height == height) {
        return m_resized.texture;
    }
    const bool askedBefore = m_lastAsked.width == width && m_lastAsked.height == height;
    m_lastAsked = {nullptr, width, height};
    if (!askedBefore || !m_pixels || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (resized && SDL_SoftStretchLinear(m_pixels, nullptr, resized, nullptr) == 0) {
        texture = SDL_CreateTextureFromSurface(renderer, resized);
    }
    // The texture has its own copy of the pixels by now, and SDL_FreeSurface accepts null if the
    // surface could not be made.
    SDL_FreeSurface(resized);
    if (!texture) {
        return nullptr;
    }
    // The previous copy is destroyed only once its replacement exists, so a failed build leaves it
    // usable.
    if (m_resized.texture) {
        SDL_DestroyTexture(m_resized.texture);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    m_resized = {texture, width, height};
    return texture;
}

namespace {
engine::Texture2D* makePlaceholder(SDL_Renderer* renderer) {
    // A loud magenta checkerboard nobody can mistake for real art.
    const int size = 32;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const std::uint32_t magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const std::uint32_t dark = SDL_MapRGBA(surface->format, 40, 0, 40, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by 8 makes squares of 8 pixels: (0, 0) sums to 0 and is magenta, (8, 0) to
            // 1 and is dark, (8, 8) to 2 and is magenta again.
            pixels[y * surface->pitch / 4 + x] = ((x / 8 + y / 8) % 2) ? dark : magenta;
        }
    }
    std::string error;
    engine::Texture2D* texture = textureFromSurface(renderer, surface, "<placeholder>", error);
    // The texture was made from a duplicate, so this surface is freed whether or not that worked.
    SDL_FreeSurface(surface);
    return texture;
}
}  // namespace

// The surface returned owns its pixels, and the caller must free it.
SDL_Surface* decodePng(const std::vector<std::uint8_t>& bytes, std::string& error) {
    DecodedPng png;
    if (!decodePngPixels(bytes, png, error)) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, png.width, png.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // Rows are copied singly because SDL may pad them, making the surface's pitch larger than
    // width * 4.
    for (int y = 0; y < png.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    png.pixels.data() + static_cast<std::size_t>(y) * png.width,
                    static_cast<std::size_t>(png.width) * 4);
    }
    return surface;
}

// The upload and placeholder functions capture the bare renderer pointer, so they must not be
// called once the renderer is destroyed.
void provideTextures(SDL_Renderer* renderer, engine::Backend& backend) {
    *rendererAlive() = true;
    backend.decodePicture = decodePngFile;
    backend.uploadPicture = [renderer](engine::DecodedPicture& decoded, const std::string& key, std::string& error) {
        return uploadDecoded(renderer, decoded, key, error);
    };
    backend.makePlaceholder = [renderer] { return makePlaceholder(renderer); };
}

// The local Backend only carries the functions over to the shared cache, which takes them by move.
void installTextureLoader(SDL_Renderer* renderer) {
    engine::Backend backend;
    provideTextures(renderer, backend);
    auto& cache = engine::TextureCache::instance();
    cache.setLoader(std::move(backend.decodePicture), std::move(backend.uploadPicture));
    cache.setPlaceholderFactory(std::move(backend.makePlaceholder));
}

// Clearing the old flag tells existing handles that their textures went with the renderer.
// Replacing it matters as much: a later provideTextures then sets a new flag, and the old handles
// do not come back to life.
void forgetTextureRenderer() {
    *rendererAlive() = false;
    // Later textures get a fresh flag.
    rendererAlive() = std::make_shared<bool>(false);
}

}  // namespace engine_sdl
