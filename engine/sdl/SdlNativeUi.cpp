/*
 * Fills the three slots of the shared engine::nativeUi() object with SDL calls, and later swaps
 * them for stubs that report failure. The message box slot captures the window pointer, so
 * removeNativeUi has to run before that window is destroyed.
 */
#include "SdlNativeUi.h"

#include "engine/NativeUi.h"

#include <SDL.h>

namespace engine_sdl {

void installNativeUi(SDL_Window* window) {
    engine::NativeUi& ui = engine::nativeUi();
    ui.showMessageBox = [window](const engine::MessageBox& box) {
        std::vector<SDL_MessageBoxButtonData> buttons;
        std::vector<int> indexOf;
        for (std::size_t i = 0; i < box.buttons.size(); ++i) {
            if (box.buttons[i].empty()) {
                continue;
            }
            SDL_MessageBoxButtonData data{};
            // The id is the index in box.buttons, not in the filtered list: with labels "Yes", "",
            // "No" the ids are 0 and 2, so the caller's indices still fit.
            data.buttonid = static_cast<int>(i);
            data.text = box.buttons[i].c_str();
            if (buttons.empty()) {
                data.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            }
            buttons.push_back(data);
        }
        // Escape goes to the last button shown; a lone button answers to both Return and Escape.
        if (!buttons.empty()) {
            buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        data.window = window;
        data.title = box.title.c_str();
        data.message = box.message.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        // Stays -1 unless SDL reports a button.
        int chosen = -1;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) {
            return -1;
        }
        return chosen;
    };
    ui.setClipboardText = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    ui.openUrl = [](const std::string& url) {
        // Only web links: a store link from a settings file must not start programs.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            return false;
        }
        return SDL_OpenURL(url.c_str()) == 0;
    };
}

// Stubs rather than empty functions, so calling a slot afterwards still works and yields -1 or
// false.
void removeNativeUi() {
    engine::NativeUi& ui = engine::nativeUi();
    ui.showMessageBox = [](const engine::MessageBox&) { return -1; };
    ui.setClipboardText = [](const std::string&) { return false; };
    ui.openUrl = [](const std::string&) { return false; };
}

}  // namespace engine_sdl
