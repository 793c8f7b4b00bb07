// The window protocol, all of it: opening a window (closing the one open
// before it, disabling what its tag says, dimming, pausing the level,
// placing it), closing it (undoing all that) and the windows the HUD opens
// itself (pause, super-weapon shop, the end of the level).
#include "gui/BWLevelGui.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "gui/BWLevelCompleteWindow.h"
#include "gui/BWLevelLoseWindow.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWSuperWeaponShopWindow.h"
#include "gui/BWWindow.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWIconSheet.h"

#include <algorithm>

namespace {
// Windows and their backgrounds stand in front of every control.
constexpr int kWindowZ = 10;
// The most of the screen's height a window may take.
constexpr float kWindowHeightShare = 0.96f;
constexpr std::uint8_t kDimmingOpacity = 120;
constexpr engine::Vec2 kCloseIconCell{512, 256};
constexpr float kPressedCloseIconShare = 0.8f;
}  // namespace

BWIconButton* BWLevelGui::createCloseBtn(float size, engine::ControlButton::Handler action) {
    return BWIconButton::create(BWIconSheet::icon(kCloseIconCell, size),
                                BWIconSheet::icon(kCloseIconCell, kPressedCloseIconShare * size), size, size,
                                std::move(action), true);
}

engine::Node* BWLevelGui::createDimmingBackground() {
    // Three times the tallest scene across, centred on it: the dimming still
    // covers the whole picture after the window changes shape, and the
    // drawing stops it at the picture's edges.
    const engine::Size reach{BWAppSettings::visibleSize().width, BWAppSettings::tallestHeight()};
    engine::Node* background = engine::Node::create();
    background->setAnchorPoint({0, 0});
    engine::Sprite* shade = engine::Sprite::create("rect.png");
    shade->setAnchorPoint({0, 0});
    shade->setPosition(-reach.width, -reach.height);
    const engine::Size picture = shade->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        shade->setScale(3 * reach.width / picture.width, 3 * reach.height / picture.height);
    }
    shade->setColor({0, 0, 0});
    shade->setOpacity(kDimmingOpacity);
    background->addChild(shade);
    return background;
}

void BWLevelGui::openWindow(BWWindow* window) {
    if (!window) {
        return;
    }
    engine::RefPtr<BWWindow> keep(window);
    if (BWWindow* open = m_currentWindow.get()) {
        // Closing the old window must not undo what the caller prepared for the new one.
        const SlotMode mode = m_slotMode;
        BWTurret* selected = m_selectedTurret.get();
        closeWindow(open, true);
        m_slotMode = mode;
        m_selectedTurret = selected;
    }
    switch (window->tag()) {
        case BWWindow::TagTurretInfo:
            disableActiveElements(true, true);
            break;
        case BWWindow::TagTurretMove:
            disableActiveElements(false, false);
            break;
        default:
            disableActiveElements(true, true);
            m_currentBackground = createDimmingBackground();
            break;
    }
    if (!m_currentBackground) {
        m_currentBackground = engine::Node::create();
    }
    addChild(m_currentBackground.get(), kWindowZ);
    m_level.pause();
    placeWindow(window);
    addChild(window, kWindowZ);
    m_currentWindow = window;
    window->setBackground(m_currentBackground.get());
    m_currentBackground = nullptr;
}

void BWLevelGui::placeWindow(BWWindow* window) const {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float contentWidth = window->contentSize().width;
    if (contentWidth > 0) {
        // On a screen wider than the game's shape the width alone would make
        // a window taller than the screen, its header and close button out of
        // reach: it then fits the height instead.
        const float widthScale = visible.width * window->widthFraction() / contentWidth;
        const float reach = std::max(window->heightAbove(), window->heightBelow());
        const float heightScale = reach > 0 ? kWindowHeightShare * visible.height / (2 * reach) : widthScale;
        window->setScale(std::min(widthScale, heightScale));
    }
    window->setPosition(visible.width / 2, visible.height / 2);
}

void BWLevelGui::closeWindow(BWWindow* window, bool clearSelection) {
    if (!window) {
        return;
    }
    // The window may be closing from one of its own buttons: it lives on to the end of the frame.
    window->retain();
    window->autorelease();
    window->setBackKeyEnabled(false);
    if (window->tag() == BWWindow::TagTurretMove) {
        updateSlots(BWTurretSlot::Recompute);
    }
    if (clearSelection) {
        m_selectedTurret = nullptr;
    }
    if (window->parent() == this) {
        if (engine::Node* background = window->background()) {
            removeChild(background);
        }
        window->setBackground(nullptr);
        removeChild(window);
    }
    // A level being left (a window's way out) stays as it is: resuming it
    // would give its HUD the back key over the next scene's.
    if (m_level.isCurrent()) {
        m_level.resume();
    }
    m_slotMode = SlotIdle;
    enableActiveElements();
    if (m_currentWindow.get() == window) {
        m_currentWindow = nullptr;
    }
}

void BWLevelGui::disableActiveElements(bool slots, bool turrets) {
    m_menu->setEnabled(false);
    m_pauseButton->setEnabled(false);
    if (slots) {
        for (const auto& slot : *m_slots) {
            slot->area()->setTouchEnabled(false);
        }
    }
    if (turrets) {
        m_level.disableTurretsTouch();
    }
}

void BWLevelGui::enableActiveElements() {
    m_menu->setEnabled(true);
    m_pauseButton->setEnabled(true);
    for (const auto& slot : *m_slots) {
        slot->area()->setTouchEnabled(true);
    }
    // Reached from closeWindow, also on the way out (see there).
    if (m_level.isCurrent()) {
        m_level.enableTurretsTouch();
    }
}

BWLevelPauseWindow* BWLevelGui::GetPauseWindow() {
    if (!m_pauseWindow) {
        m_pauseWindow = BWLevelPauseWindow::create();
        if (!m_pauseWindow) {
            return nullptr;
        }
        m_pauseWindow->retain();
        const engine::Size visible = BWAppSettings::visibleSize();
        m_pauseWindow->setPosition(visible.width / 2, visible.height / 2);
    }
    return m_pauseWindow;
}

void BWLevelGui::openPauseWindow() {
    openWindow(GetPauseWindow());
}

void BWLevelGui::showSuperWeaponShop() {
    openWindow(BWSuperWeaponShopWindow::create());
}

void BWLevelGui::showLevelFinalScreen(float killed, float health, int gold) {
    openWindow(BWLevelCompleteWindow::create(killed, health, gold));
}

void BWLevelGui::showLevelLoseWindow(int count) {
    openWindow(BWLevelLoseWindow::create(count));
}
