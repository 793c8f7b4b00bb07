#include "SdlTextures.h"

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace engine_sdl {

namespace {
// Textures outlive nothing: when the renderer goes, so do they, and the
// handles must not free them twice.
std::shared_ptr<bool>& rendererAlive() {
    static std::shared_ptr<bool> alive = std::make_shared<bool>(false);
    return alive;
}

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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
bool everyPixelOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

engine::Texture2D* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& key,
                                      std::string& error) {
    SDL_Surface* argb = toArgb(surface, error);
    if (!argb) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
    if (!texture) {
        error = SDL_GetError();
        if (argb != surface) {
            SDL_FreeSurface(argb);
        }
        return nullptr;
    }
    const bool opaque = everyPixelOpaque(argb);
    SDL_Surface* kept = nullptr;
    if (isSoftwareRenderer(renderer)) {
        kept = argb != surface ? argb : SDL_DuplicateSurface(surface);
    } else if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return engine::Texture2D::create(surface->w, surface->h,
                                     std::make_unique<SdlTextureHandle>(texture, rendererAlive(), kept, opaque), key);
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
            pixels[y * surface->pitch / 4 + x] = ((x / 8 + y / 8) % 2) ? dark : magenta;
        }
    }
    std::string error;
    engine::Texture2D* texture = textureFromSurface(renderer, surface, "<placeholder>", error);
    SDL_FreeSurface(surface);
    return texture;
}
}  // namespace

SDL_Surface* decodePng(const std::vector<std::uint8_t>& bytes, std::string& error) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) {
        error = "not a PNG picture";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        error = std::string("broken PNG (") + IMG_GetError() + ")";
    }
    return surface;
}

void installTextureLoader(SDL_Renderer* renderer) {
    *rendererAlive() = true;
    auto& cache = engine::TextureCache::instance();
    cache.setLoader(
        [renderer](const std::string& fullPath, const std::string& key, std::string& error) -> engine::Texture2D* {
            std::ifstream in(fullPath, std::ios::binary);
            if (!in) {
                error = "cannot be read";
                return nullptr;
            }
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SDL_Surface* surface = decodePng(bytes, error);
            if (!surface) {
                return nullptr;
            }
            engine::Texture2D* texture = textureFromSurface(renderer, surface, key, error);
            SDL_FreeSurface(surface);
            return texture;
        });
    cache.setPlaceholderFactory([renderer] { return makePlaceholder(renderer); });
}

void forgetTextureRenderer() {
    *rendererAlive() = false;
    // Later textures get a fresh flag.
    rendererAlive() = std::make_shared<bool>(false);
}

}  // namespace engine_sdl
