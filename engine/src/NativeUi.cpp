/*
 * Keeps one shared NativeUi, whose two starting callbacks answer false to everything.
 */
#include "engine/NativeUi.h"

namespace engine {

NativeUi& nativeUi() {
    static NativeUi ui{
        [](const std::string&) { return false; },
        [](const std::string&) { return false; },
    };
    return ui;
}

}  // namespace engine
