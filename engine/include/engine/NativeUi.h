// What the platform offers besides drawing: message boxes, the clipboard and
// opening links. The SDL backend provides them; without a window (headless
// runs, tests) the calls fail softly and say so through their results.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MessageBox {
    std::string title;
    std::string message;
    /// Button labels, left to right; empty labels are left out.
    std::vector<std::string> buttons;
};

/// Replaces the platform's implementation (tests, headless hosts).
struct NativeUi {
    /// Shows the box and waits for an answer: the index of the chosen
    /// button, or -1 when the box was closed or could not be shown.
    std::function<int(const MessageBox&)> showMessageBox;
    std::function<bool(const std::string&)> setClipboardText;
    std::function<bool(const std::string&)> openUrl;
};

/// The current implementation (the backend installs one at start-up).
NativeUi& nativeUi();

}  // namespace engine
