#include "BWLevelShortcuts.h"

#include "BWLevelGui.h"
#include "engine/Director.h"

#include <algorithm>
#include <cstring>

namespace {
const std::vector<BWLevelShortcuts::Line> kLines = {
    {"Space", "start the next wave (hold it to see what the wave brings)"},
    {"F or Tab", "double speed on and off"},
    {"Escape or Backspace", "close the open window, or pause; in menus, go back"},
    {"F11 or Alt+Enter", "fullscreen on and off"},
};
}  // namespace

const std::vector<BWLevelShortcuts::Line>& BWLevelShortcuts::lines() {
    return kLines;
}

std::string BWLevelShortcuts::text(const std::string& indent) {
    std::size_t width = 0;
    for (const Line& line : kLines) {
        width = std::max(width, std::strlen(line.keys));
    }
    std::string text;
    for (const Line& line : kLines) {
        text += indent + line.keys + std::string(width + 2 - std::strlen(line.keys), ' ') + line.action + "\n";
    }
    return text;
}

BWLevelShortcuts* BWLevelShortcuts::create(BWLevelGui* gui) {
    auto* shortcuts = engine::makeAutoreleased<BWLevelShortcuts>();
    if (!shortcuts->init()) {
        return nullptr;
    }
    shortcuts->m_gui = gui;
    shortcuts->setKeyboardEnabled(true);
    return shortcuts;
}

engine::Node* BWLevelShortcuts::buttonFor(engine::Key key) const {
    switch (key) {
        case engine::Key::Space:
            return m_gui->nextWaveButton();
        case engine::Key::F:
        case engine::Key::Tab:
            // One of the two speed buttons shows while a wave runs.
            return m_gui->speedUpButton()->isVisible() ? m_gui->speedUpButton() : m_gui->normalSpeedButton();
        case engine::Key::P:
            return m_gui->pauseButton();
        default:
            return nullptr;
    }
}

bool BWLevelShortcuts::onKeyPressed(engine::Key key) {
    engine::InputDispatcher& input = engine::Director::instance().input();
    engine::Node* button = buttonFor(key);
    if (key == engine::Key::Space) {
        m_holdingNextWave = button && input.pressOn(button);
        return m_holdingNextWave;
    }
    return button && input.tapOn(button);
}

void BWLevelShortcuts::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Space && m_holdingNextWave) {
        m_holdingNextWave = false;
        engine::Director::instance().input().releaseShortcutPress();
    }
}
