// What the platform offers besides drawing: the clipboard and opening links.
// The SDL backend provides them; without a window (headless runs, tests) the
// calls fail softly and say so through their results. Dialogs are no part of
// it: the game draws its own, which every platform can show.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Replaces the platform's implementation (tests, headless hosts).
struct NativeUi {
    std::function<bool(const std::string&)> setClipboardText;
    std::function<bool(const std::string&)> openUrl;
};

/// The current implementation (the backend installs one at start-up).
NativeUi& nativeUi();

}  // namespace engine
