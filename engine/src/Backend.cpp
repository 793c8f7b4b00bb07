/*
 * Checks that a backend is complete, then hands its parts to the engine's singletons: the renderer
 * to the director, the picture functions to the texture cache, sound to the audio engine,
 * clipboard and links to the native UI. The check runs before the first hand-over, so a refused
 * backend changes none of them.
 */
#include "engine/Backend.h"

#include "engine/Director.h"
#include "engine/NativeUi.h"

#include <cstdio>
#include <utility>

namespace engine {

// Reports the first gap in table order; a backend with several gaps names one at a time.
const char* missingBackendSeam(const Backend& backend) {
    struct Seam {
        const char* name;
        bool filled;
    };
    const Seam seams[] = {
        {"renderer", backend.renderer != nullptr},
        {"decodePicture", static_cast<bool>(backend.decodePicture)},
        {"uploadPicture", static_cast<bool>(backend.uploadPicture)},
        {"makePlaceholder", static_cast<bool>(backend.makePlaceholder)},
        {"openAudio", static_cast<bool>(backend.openAudio)},
        {"setClipboardText", static_cast<bool>(backend.setClipboardText)},
        {"openUrl", static_cast<bool>(backend.openUrl)},
    };
    for (const Seam& seam : seams) {
        if (!seam.filled) {
            return seam.name;
        }
    }
    return nullptr;
}

bool installBackend(Backend backend) {
    if (const char* missing = missingBackendSeam(backend)) {
        std::fprintf(stderr, "brinewall: the backend did not provide %s\n", missing);
        return false;
    }
    Director::instance().setRenderer(backend.renderer);
    TextureCache& cache = TextureCache::instance();
    cache.setLoader(std::move(backend.decodePicture), std::move(backend.uploadPicture));
    cache.setPlaceholderFactory(std::move(backend.makePlaceholder));
    // Having openAudio is required, but it may return nothing: the audio engine then keeps what it
    // had and installation still succeeds.
    if (auto audio = backend.openAudio()) {
        AudioEngine::instance().setBackend(std::move(audio));
    }
    NativeUi& ui = nativeUi();
    ui.setClipboardText = std::move(backend.setClipboardText);
    ui.openUrl = std::move(backend.openUrl);
    return true;
}

}  // namespace engine
