/*
 * Turns keys into presses on buttons that are already on screen, and lays out the list of
 * shortcuts as text and as a card. A key press goes to buttonFor, which passes it to
 * windowButtonFor while a window is open; the button found is handed to the input dispatcher, and
 * null leaves the key unhandled. The open window is looked up afresh at each press. Space alone
 * spans two events, with m_holdingNextWave linking the press to its release.
 */
#include "gui/BWLevelShortcuts.h"

#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "gui/BWLevelCompleteWindow.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelLoseWindow.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWShopWindow.h"
#include "gui/BWSlotBuyConfirmWindow.h"
#include "gui/BWTurretInfoWindow.h"
#include "gui/BWWindowParts.h"

#include <algorithm>
#include <cstring>

namespace {
// Words for the player only: the lookups do not read this table, so a key changed here must also
// be changed in buttonFor or windowButtonFor. The rows for Escape and F11 have no case in either
// lookup.
const std::vector<BWLevelShortcuts::Line> kLines = {
    {"Space", "start the next wave (hold it to see what the wave brings)", "Space", "next wave"},
    {"F or Tab", "double speed on and off", "F, Tab", "double speed"},
    {"P", "pause, and play on", "P", "pause"},
    {"1 to 6", "in the turret shop: buy laser, plasma, torpedo, beam, flak, shock", "1-6", "buy in the shop"},
    {"M", "meteor strike", "M", "meteor strike"},
    {"N", "lay mines", "N", "mines"},
    {"H", "repair the base", "H", "repair"},
    {"Enter", "the open window's main choice: open the slot, upgrade, next level, play on", "Enter", "main choice"},
    {"Escape or Backspace", "close the open window, or pause; in menus, go back", "Esc", "close, back"},
    {"F11 or Alt+Enter", "fullscreen on and off", "F11", "fullscreen"},
};

// The card of keys beside the pause window, in the window's points.
constexpr float kCardRowHeight = 34;
constexpr float kCardTextHeight = 24;
constexpr float kCardPadding = 18;
// The brief words start at 18 + 130 = 148, which leaves them 234 points before the right padding.
constexpr float kCardKeysWidth = 130;
constexpr float kCardWidth = 400;
constexpr std::uint8_t kCardOpacity = 215;
}  // namespace

const std::vector<BWLevelShortcuts::Line>& BWLevelShortcuts::lines() {
    return kLines;
}

// The longest keys set the column. "Escape or Backspace" has 19 characters, so the actions start
// 21 characters after the indent and "P" is followed by 20 spaces. The width is counted in bytes,
// so the keys must stay plain ASCII to line up.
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

// The height follows the table: ten lines give 2 * 18 + 10 * 34 = 376. The rows then run from y =
// 341 down to 35, the same distance from the upper and the lower edge.
engine::Node* BWLevelShortcuts::createKeysCard() {
    engine::Node* card = engine::Node::create();
    const float height = 2 * kCardPadding + kCardRowHeight * static_cast<float>(kLines.size());
    card->setContentSize({kCardWidth, height});
    card->addChild(BWWindowParts::filledRect({0, 0, kCardWidth, height}, BWWindowParts::kCardColour, kCardOpacity));
    auto text = [card](const char* words, float x, float y, engine::Color3B colour) {
        engine::LabelBMFont* label = BWWindowParts::cardLine(words, kCardTextHeight, colour);
        label->setPosition(x, y);
        card->addChild(label);
    };
    float y = height - kCardPadding - kCardRowHeight / 2;
    for (const Line& line : kLines) {
        text(line.shortKeys, kCardPadding, y, BWWindowParts::kCardHighlight);
        text(line.brief, kCardPadding + kCardKeysWidth, y, engine::Color3B::white());
        y -= kCardRowHeight;
    }
    return card;
}

// The HUD is kept as a plain pointer and used at each key press without a check, so it must not be
// null and must outlive this node. It is set before the keyboard is switched on.
BWLevelShortcuts* BWLevelShortcuts::create(BWLevelGui* gui) {
    auto* shortcuts = engine::makeAutoreleased<BWLevelShortcuts>();
    if (!shortcuts->init()) {
        return nullptr;
    }
    shortcuts->m_gui = gui;
    shortcuts->setKeyboardEnabled(true);
    return shortcuts;
}

// The shop is asked first and answers for all keys while it is open, so P and Enter find nothing
// there. In the other windows P works in the pause window alone, and past that point Enter is the
// one key left.
engine::Node* BWLevelShortcuts::windowButtonFor(engine::Key key) const {
    BWWindow* window = m_gui->currentWindow();
    const int digit = engine::digitOfKey(key);
    if (auto* shop = dynamic_cast<BWShopWindow*>(window)) {
        // The row holds the kinds' buttons in shop order: 1 is the laser.
        const auto& buttons = shop->row()->children();
        // Digits count from 1 and the children from 0, so 1 takes buttons[0]. With six buttons, 7
        // is refused here and never reaches the index.
        return digit >= 1 && static_cast<std::size_t>(digit) <= buttons.size() ? buttons[digit - 1].get() : nullptr;
    }
    if (key == engine::Key::P) {
        // P again plays on, as the pause window's close button does.
        auto* pause = dynamic_cast<BWLevelPauseWindow*>(window);
        return pause ? pause->pictureCloseButton() : nullptr;
    }
    if (key != engine::Key::Return) {
        return nullptr;
    }
    if (auto* slotBuy = dynamic_cast<BWSlotBuyConfirmWindow*>(window)) {
        return slotBuy->yesButton();
    }
    if (auto* sheet = dynamic_cast<BWTurretInfoWindow*>(window)) {
        return sheet->upgradeButton();
    }
    if (auto* pause = dynamic_cast<BWLevelPauseWindow*>(window)) {
        return pause->pictureCloseButton();
    }
    if (auto* victory = dynamic_cast<BWLevelCompleteWindow*>(window)) {
        // The last level has no next one: back to the levels then.
        BWTextButton* next = victory->button(BWLevelCompleteWindow::TagNextLevel);
        return next ? next : victory->button(BWLevelCompleteWindow::TagLevels);
    }
    if (auto* defeat = dynamic_cast<BWLevelLoseWindow*>(window)) {
        // While the repair is offered it is the choice; then playing again.
        engine::Node* repair = defeat->repairButton();
        // Having a parent shows that the repair button is still in the window; the pointer alone
        // would not tell. If the restart button is not there either, the result is null and Enter
        // does nothing.
        return repair && repair->parent() ? repair : defeat->button(BWLevelLoseWindow::TagRestart);
    }
    return nullptr;
}

// Picks a button without asking whether it can be pressed; that is left to the dispatcher. For F
// and Tab the normal speed button is the answer whenever the other is hidden, even if it is hidden
// too.
engine::Node* BWLevelShortcuts::buttonFor(engine::Key key) const {
    if (m_gui->currentWindow()) {
        // An open window has the keys; the HUD's buttons are out of reach under it.
        return windowButtonFor(key);
    }
    switch (key) {
        case engine::Key::Space:
            return m_gui->nextWaveButton();
        case engine::Key::F:
        case engine::Key::Tab:
            // One of the two speed buttons shows while a wave runs.
            return m_gui->speedUpButton()->isVisible() ? m_gui->speedUpButton() : m_gui->normalSpeedButton();
        case engine::Key::P:
            return m_gui->pauseButton();
        case engine::Key::M:
            return m_gui->meteorButton();
        case engine::Key::N:
            return m_gui->mineButton();
        case engine::Key::H:
            return m_gui->repairButton();
        default:
            return nullptr;
    }
}

// Returns whether the key was used. For Space the flag records whether the button really took the
// press, so that a refused press is not followed by a release.
bool BWLevelShortcuts::onKeyPressed(engine::Key key) {
    engine::InputDispatcher& input = engine::Director::instance().input();
    engine::Node* button = buttonFor(key);
    if (key == engine::Key::Space) {
        m_holdingNextWave = button && input.pressOn(button);
        return m_holdingNextWave;
    }
    return button && input.tapOn(button);
}

// The open window is not consulted here: a press that was taken is let go even if a window has
// opened since, so it cannot stay down. The flag is cleared first, so code run by the release
// finds no hold.
void BWLevelShortcuts::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Space && m_holdingNextWave) {
        m_holdingNextWave = false;
        engine::Director::instance().input().releaseShortcutPress();
    }
}
