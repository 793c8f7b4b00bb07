/*
 * Builds the paused level's window around one picture, in a single pass through init, and ties its
 * controls to the settings and to the ways out of the level. The picture has to be in place first,
 * because the title, buttons and toggles get their heights from pictureY, which reads m_picture.
 * The exit buttons share btnCallback, which has BWWindowParts work out the exit and carry it out.
 * The toggles keep no settings of their own: showSettings copies them from BWAppSettings in init
 * and again at each opening, so a change made elsewhere in between is shown.
 */
#include "gui/BWLevelPauseWindow.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "gui/BWLevelGui.h"
#include "gui/BWLevelShortcuts.h"
#include "gui/BWWindowParts.h"
#include "widgets/BWIconSheet.h"
#include "widgets/BWSettingSwitch.h"

#include <nlohmann/json.hpp>

namespace {
constexpr float kWidthFraction = 0.35f;
constexpr const char* kPicture = "gui/b_pause.png";
// Shares of the picture's height: on a picture 800 high the title is asked for at a height of 60
// and placed 740 above the lower edge.
constexpr float kTitleHeightShare = 0.075f;
constexpr float kTitleY = 0.925f;
constexpr engine::Size kButtonSize{450, 100};
constexpr float kToggleSize = 100;
constexpr float kTogglesY = 0.15f;
// The outer toggles stand this many toggle widths left and right of the middle one.
constexpr float kToggleSpacing = 1.2f;
constexpr float kKeysCardGap = 30;
// The close button's middle stands this many of its widths in from the picture's top right corner.
constexpr float kCloseButtonInset = 0.6f;

// Cells of the icon sheet: the effects switch's look when on, and when off (pushed).
constexpr engine::Vec2 kEffectsOnCell{512, 128};
constexpr engine::Vec2 kEffectsOffCell{128, 384};

using LevelExit = BWWindowParts::LevelExit;
// A column down the middle of the picture; the shares are of its height.
constexpr BWWindowParts::LevelExitButton kButtons[] = {
    {"Main menu", BWLevelPauseWindow::TagMainMenu, LevelExit::MainMenu, 0.75f},
    {"Levels", BWLevelPauseWindow::TagLevels, LevelExit::LevelSelection, 0.55f},
    {"Restart", BWLevelPauseWindow::TagRestart, LevelExit::Restart, 0.35f},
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

    // The lower left corner goes to minus half the size, so the window's origin is the middle of
    // the picture: one of 600 by 800 reaches from -300 to 300 and from -400 to 400. That is why an
    // x of 0 centres the title and the buttons.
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
        // With a picture of 600 by 800 and a button of 100 by 100 this gives 300 - 60 = 240 and
        // 400 - 60 = 340.
        m_pictureClose->setPosition(m_picture->position().x + size.width - kCloseButtonInset * closeSize.width,
                                    m_picture->position().y + size.height - kCloseButtonInset * closeSize.height);
        addChild(m_pictureClose);
    }
    // The keyboard's shortcuts, on a card right of the picture.
    engine::Node* keys = BWLevelShortcuts::createKeysCard();
    // The card's origin is its lower left corner, so it is lowered by half its height to stand
    // level with the picture's middle.
    keys->setPosition(m_picture->position().x + size.width + kKeysCardGap, -keys->contentSize().height / 2);
    addChild(keys);
    return true;
}

// Turns a share of the picture's height into the window's y: 0 is the lower edge, 1 the upper. On
// a picture 800 high, 0.75 gives -400 + 600 = 200 and 0.15 gives -280.
float BWLevelPauseWindow::pictureY(float share) const {
    return m_picture->position().y + share * m_picture->contentSize().height;
}

void BWLevelPauseWindow::addButtons() {
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        m_buttons[i] = BWWindowParts::addLevelExitButton(
            this, kButtons[i], kButtonSize, {0, pictureY(kButtons[i].share)},
            [this](engine::Node* sender, engine::ControlEvent event) { btnCallback(sender, event); });
    }
}

// Searches by tag because the tags are no indices: TagMainMenu is 4, while the array has three
// places filled in the order of kButtons. Null when no button carries the tag.
BWTextButton* BWLevelPauseWindow::button(ButtonTag tag) const {
    for (BWTextButton* button : m_buttons) {
        if (button && button->tag() == tag) {
            return button;
        }
    }
    return nullptr;
}

// Passes a null toggle straight through, so the member stays null and showSettings and
// describeState step over it.
BWStateIconButton* BWLevelPauseWindow::placeToggle(BWStateIconButton* toggle, float x) {
    if (toggle) {
        toggle->setPosition(x, pictureY(kTogglesY));
        addChild(toggle);
    }
    return toggle;
}

// The step is 1.2 * 100 = 120, so the toggles stand at -120, 0 and 120 with 20 points between
// them. The effects toggle calls back into this window because the level's particles must change
// along with the setting.
void BWLevelPauseWindow::addToggles() {
    const float spacing = kToggleSpacing * kToggleSize;
    m_effectsToggle = placeToggle(
        BWStateIconButton::create(
            BWIconSheet::icon(kEffectsOnCell), BWIconSheet::icon(kEffectsOffCell), kToggleSize, kToggleSize,
            [this](engine::Node* sender, engine::ControlEvent event) { changeEffectsBtnOnPress(sender, event); }),
        -spacing);
    m_soundToggle = placeToggle(BWSettingSwitch::createSoundSwitch(kToggleSize), 0);
    m_musicToggle = placeToggle(BWSettingSwitch::createMusicSwitch(kToggleSize), spacing);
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

// A parent means the window is being opened, null that it is being closed. The back key is given
// up on closing, since the window lives on and would otherwise go on hearing it.
void BWLevelPauseWindow::setParent(engine::Node* parent) {
    BWWindow::setParent(parent);
    setBackKeyEnabled(parent != nullptr);
    if (parent) {
        showSettings();
    }
}

// A sender that matches none of kButtons is ignored. Restart closes this window through the HUD
// before the level is left; without a HUD that step is skipped and the restart still goes ahead.
void BWLevelPauseWindow::btnCallback(engine::Node* sender, engine::ControlEvent) {
    const std::optional<LevelExit> exit = BWWindowParts::exitOf(sender, kButtons);
    if (!exit) {
        return;
    }
    if (*exit == LevelExit::Restart) {
        if (BWLevelGui* gui = hud()) {
            gui->closeWindow(this, true);
        }
    }
    BWWindowParts::leaveLevel(*exit);
}

// Flips the stored setting and does not look at the sender's state, so the setting alone decides
// whether particles are restored or removed.
void BWLevelPauseWindow::changeEffectsBtnOnPress(engine::Node*, engine::ControlEvent) {
    BWAppSettings* settings = BWAppSettings::instance();
    const bool enabled = !settings->isEffectsEnabled();
    // The setting first: the level only restores trails while effects are on.
    settings->setEffectsEnabled(enabled);
    BWLevel& level = battle();
    enabled ? level.restoreParticles() : level.removeParticles();
}

// True stands for a setting that is off. A toggle that could not be made reports false, the same
// as a setting that is on.
nlohmann::ordered_json BWLevelPauseWindow::describeState() const {
    auto pushed = [](const BWStateIconButton* toggle) { return toggle && toggle->isPushed(); };
    return {{"effects_pushed", pushed(m_effectsToggle)},
            {"sound_pushed", pushed(m_soundToggle)},
            {"music_pushed", pushed(m_musicToggle)}};
}
