// Every seam a platform backend fills before the game starts. A backend
// builds one Backend, fills each member, and hands it to installBackend; the
// engine core calls the seams from then on. A member left empty is a backend
// bug: installBackend refuses it, naming the seam, before anything runs.
// The tests' headless driver (engine/headless) fills the same members and
// goes through the same check.
//
// Template for a new backend (all on the main thread unless said otherwise):
//
//   engine::Backend backend;
//   backend.renderer = &myRenderer;
//   backend.decodePicture = ...;   backend.uploadPicture = ...;
//   backend.makePlaceholder = ...; backend.openAudio = ...;
//   backend.setClipboardText = ...; backend.openUrl = ...;
//   if (!engine::installBackend(std::move(backend))) return 2;
#pragma once

#include "engine/AudioEngine.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Backend {
    /// Draws the running scene; the director calls it every drawn frame.
    /// The backend keeps it alive until the director is ended.
    Renderer* renderer = nullptr;
    /// Turns a picture file into pixels; the texture cache calls it on any
    /// thread, several at once (preloading), so it must touch nothing shared.
    TextureCache::Decoder decodePicture;
    /// Makes a drawable texture of decoded pixels; the texture cache calls it
    /// on the main thread.
    TextureCache::Uploader uploadPicture;
    /// Makes the texture shown for a missing or broken picture; the texture
    /// cache calls it once, on the main thread, the first time one is needed.
    std::function<Texture2D*()> makePlaceholder;
    /// Opens the sound device; installBackend calls it once. It may return
    /// null (no device, no window): the game then goes on silently.
    std::function<std::unique_ptr<AudioBackend>()> openAudio;
    /// Puts text on the clipboard; the game's menus call it through
    /// nativeUi(). False when the platform cannot.
    std::function<bool(const std::string&)> setClipboardText;
    /// Opens a web link outside the game; called like setClipboardText.
    std::function<bool(const std::string&)> openUrl;
};

/// The name of the first seam left empty, or null when every one is filled.
const char* missingBackendSeam(const Backend& backend);

/// Hands every seam to the engine core (director, texture cache, audio engine,
/// native UI). A missing seam installs nothing and says so in one line on
/// standard error ("brinewall: the backend did not provide SEAM"); the caller
/// then stops with a non-zero status.
bool installBackend(Backend backend);

}  // namespace engine
