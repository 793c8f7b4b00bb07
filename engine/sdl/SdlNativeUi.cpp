/*
 * Connects the clipboard and link hooks to SDL when there is a window, and otherwise to a stub
 * that returns false, so a caller gets a plain refusal.
 */
#include "SdlNativeUi.h"

#include "engine/NativeUi.h"

#include <SDL.h>

namespace engine_sdl {

namespace {
bool unavailable(const std::string&) {
    return false;
}
}  // namespace

void provideNativeUi(engine::Backend& backend, bool hasWindow) {
    if (!hasWindow) {
        backend.setClipboardText = unavailable;
        backend.openUrl = unavailable;
        return;
    }
    backend.setClipboardText = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    backend.openUrl = [](const std::string& url) {
        // Only web links: a store link from a settings file must not start programs.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            return false;
        }
        return SDL_OpenURL(url.c_str()) == 0;
    };
}

void removeNativeUi() {
    engine::NativeUi& ui = engine::nativeUi();
    ui.setClipboardText = unavailable;
    ui.openUrl = unavailable;
}

}  // namespace engine_sdl
