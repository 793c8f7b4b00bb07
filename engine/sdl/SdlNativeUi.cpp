#include "SdlNativeUi.h"

#include "engine/NativeUi.h"

#include <SDL.h>

namespace engine_sdl {

void installNativeUi() {
    engine::NativeUi& ui = engine::nativeUi();
    ui.setClipboardText = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    ui.openUrl = [](const std::string& url) {
        // Only web links: a store link from a settings file must not start programs.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            return false;
        }
        return SDL_OpenURL(url.c_str()) == 0;
    };
}

void removeNativeUi() {
    engine::NativeUi& ui = engine::nativeUi();
    ui.setClipboardText = [](const std::string&) { return false; };
    ui.openUrl = [](const std::string&) { return false; };
}

}  // namespace engine_sdl
