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
