#include "BWLevelPauseWindow.h"

#include "BWAppSettings.h"
#include "BWLevel.h"
#include "BWLevelGui.h"
#include "BWLevelShortcuts.h"
#include "BWMainMenu.h"
#include "BWWindowParts.h"

namespace {
constexpr float kWidthFraction = 0.35f;
constexpr const char* kPicture = "gui/b_pause.png";
constexpr float kTitleHeightShare = 0.075f;
constexpr float kTitleY = 0.925f;
constexpr float kButtonWidth = 450;
constexpr float kButtonHeight = 100;
constexpr float kToggleSize = 100;
constexpr float kTogglesY = 0.15f;
// The outer toggles stand this many toggle widths left and right of the middle one.
constexpr float kToggleSpacing = 1.2f;
constexpr float kKeysCardGap = 30;
constexpr float kCloseButtonSize = 75;
// The close button's middle stands this many of its widths in from the picture's top right corner.
constexpr float kCloseButtonInset = 0.6f;

// Cells of the icon sheet: each switch's look when on, and when off (pushed).
constexpr engine::Vec2 kEffectsOnCell{512, 128};
constexpr engine::Vec2 kEffectsOffCell{128, 384};
constexpr engine::Vec2 kSoundOnCell{640, 0};
constexpr engine::Vec2 kSoundOffCell{512, 0};
constexpr engine::Vec2 kMusicOnCell{0, 384};
constexpr engine::Vec2 kMusicOffCell{0, 256};

struct ButtonSpec {
    const char* title;
    BWLevelPauseWindow::ButtonTag tag;
    float y;  // share of the picture's height
};
constexpr ButtonSpec kButtons[] = {
    {"Main menu", BWLevelPauseWindow::TagMainMenu, 0.75f},
    {"Levels", BWLevelPauseWindow::TagLevels, 0.55f},
    {"Restart", BWLevelPauseWindow::TagRestart, 0.35f},
};
}  // namespace

BWLevelPauseWindow* BWLevelPauseWindow::create() {
    auto* window = engine::makeAutoreleased<BWLevelPauseWindow>();
    return window->init() ? window : nullptr;
}

bool BWLevelPauseWindow::init() {
    if (!BWWindow::init()) {
        return false;
    }
    // Made once and kept: it listens only while it is open (setParent).
    setBackKeyEnabled(false);
    setWidthFraction(kWidthFraction);
    setTag(TagPause);

    m_picture = engine::Sprite::create(kPicture);
    const engine::Size size = m_picture->contentSize();
    m_picture->setAnchorPoint({0, 0});
    m_picture->setPosition(-size.width / 2, -size.height / 2);
    addChild(m_picture);
    setContentSize(size);

    engine::LabelBMFont* title =
        BWWindowParts::label("pause", BWAppSettings::m_fontGlowBigPath, kTitleHeightShare * size.height);
    title->setPosition(0, pictureY(kTitleY));
    addChild(title);

    addButtons();
    addToggles();
    showSettings();

    m_pictureClose = BWLevelGui::createCloseBtn(
        kCloseButtonSize,
        [this](engine::Node* sender, engine::ControlEvent event) { closeBtn_onPress(sender, event); });
    if (m_pictureClose) {
        const engine::Size closeSize = m_pictureClose->contentSize();
        m_pictureClose->setPosition(m_picture->position().x + size.width - kCloseButtonInset * closeSize.width,
                                    m_picture->position().y + size.height - kCloseButtonInset * closeSize.height);
        addChild(m_pictureClose);
    }
    // The keyboard's shortcuts, on a card right of the picture.
    engine::Node* keys = BWLevelShortcuts::createKeysCard();
    keys->setPosition(m_picture->position().x + size.width + kKeysCardGap, -keys->contentSize().height / 2);
    addChild(keys);
    return true;
}

float BWLevelPauseWindow::pictureY(float share) const {
    return m_picture->position().y + share * m_picture->contentSize().height;
}

void BWLevelPauseWindow::addButtons() {
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        BWTextButton* button = BWWindowParts::textButton(
            kButtons[i].title, kButtonWidth, kButtonHeight, kButtons[i].tag,
            [this](engine::Node* sender, engine::ControlEvent event) { btnCallback(sender, event); });
        if (button) {
            button->setPosition(0, pictureY(kButtons[i].y));
            addChild(button);
        }
        m_buttons[i] = button;
    }
}

BWTextButton* BWLevelPauseWindow::button(ButtonTag tag) const {
    for (BWTextButton* button : m_buttons) {
        if (button && button->tag() == tag) {
            return button;
        }
    }
    return nullptr;
}

BWStateIconButton* BWLevelPauseWindow::addToggle(engine::Vec2 cell, engine::Vec2 pushedCell, float x,
                                                 engine::ControlButton::Handler action) {
    BWStateIconButton* toggle =
        BWStateIconButton::create(BWWindowParts::icon(cell, kToggleSize), BWWindowParts::icon(pushedCell, kToggleSize),
                                  kToggleSize, kToggleSize, std::move(action));
    if (toggle) {
        toggle->setPosition(x, pictureY(kTogglesY));
        addChild(toggle);
    }
    return toggle;
}

void BWLevelPauseWindow::addToggles() {
    const float spacing = kToggleSpacing * kToggleSize;
    m_effectsToggle =
        addToggle(kEffectsOnCell, kEffectsOffCell, -spacing,
                  [this](engine::Node* sender, engine::ControlEvent event) { changeEffectsBtnOnPress(sender, event); });
    m_soundToggle = addToggle(kSoundOnCell, kSoundOffCell, 0,
                              [](engine::Node*, engine::ControlEvent) { BWMainMenu::soundCallback(); });
    m_musicToggle = addToggle(kMusicOnCell, kMusicOffCell, spacing,
                              [](engine::Node*, engine::ControlEvent) { BWMainMenu::musicCallback(); });
}

void BWLevelPauseWindow::showSettings() {
    const BWAppSettings* settings = BWAppSettings::instance();
    const std::pair<BWStateIconButton*, bool> toggles[] = {{m_effectsToggle, settings->isEffectsEnabled()},
                                                           {m_soundToggle, settings->isSoundEnabled()},
                                                           {m_musicToggle, settings->isMusicEnabled()}};
    for (const auto& [toggle, on] : toggles) {
        if (toggle) {
            toggle->setPushed(!on);
        }
    }
}

void BWLevelPauseWindow::setParent(engine::Node* parent) {
    BWWindow::setParent(parent);
    setBackKeyEnabled(parent != nullptr);
    if (parent) {
        showSettings();
    }
}

void BWLevelPauseWindow::btnCallback(engine::Node* sender, engine::ControlEvent) {
    if (!sender) {
        return;
    }
    switch (sender->tag()) {
        case TagRestart:
            if (BWLevelGui* gui = hud()) {
                gui->closeWindow(this, true);
            }
            BWWindowParts::restartLevel();
            break;
        case TagLevels:
            BWWindowParts::showLevelSelection();
            break;
        case TagMainMenu:
            BWWindowParts::showMainMenu();
            break;
        default:
            break;
    }
}

void BWLevelPauseWindow::changeEffectsBtnOnPress(engine::Node*, engine::ControlEvent) {
    BWAppSettings* settings = BWAppSettings::instance();
    const bool enabled = !settings->isEffectsEnabled();
    // The setting first: the level only restores trails while effects are on.
    settings->setEffectsEnabled(enabled);
    BWLevel& level = battle();
    enabled ? level.restoreParticles() : level.removeParticles();
}

std::string BWLevelPauseWindow::describeState() const {
    auto pushed = [](const BWStateIconButton* toggle) { return toggle && toggle->isPushed() ? "true" : "false"; };
    return std::string("\"pause\": {\"effects_pushed\": ") + pushed(m_effectsToggle) +
           ", \"sound_pushed\": " + pushed(m_soundToggle) + ", \"music_pushed\": " + pushed(m_musicToggle) + "}";
}
