#include "WebPage.h"

#include "GameState.h"
#include "engine/KeyValueStore.h"

#include <emscripten.h>

#include <string>

namespace {

// Kept until the next call: the page copies it out at once.
std::string& lastState() {
    static std::string text;
    return text;
}

}  // namespace

extern "C" {

/// The same JSON as --dump-state writes: window.brinewallState() returns it.
EMSCRIPTEN_KEEPALIVE const char* brinewall_state() {
    lastState() = describeGameState();
    return lastState().c_str();
}

/// Saves what is unsaved, when the page is hidden or closed: a tab may be
/// closed at any time and never comes back to the game's next frame, and a
/// hidden one gets no frames at all.
EMSCRIPTEN_KEEPALIVE void brinewall_save_now() {
    engine::KeyValueStore::instance().flush();
}

}  // extern "C"

namespace web {

void connectPage() {
    // The store is written inline in the browser build, so the file is
    // complete when the page is told; the page then writes it through to
    // IndexedDB, where a reload or a new visit finds it.
    engine::KeyValueStore::setSavedListener([] {
        EM_ASM({
            if (Module.brinewallSaved) {
                Module.brinewallSaved();
            }
        });
    });
}

}  // namespace web
