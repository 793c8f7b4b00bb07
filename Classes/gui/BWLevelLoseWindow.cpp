/*
 * Shows the defeat window in two stages. First it offers a base repair against a countdown run by
 * the window's own actions; accepting closes the window and lets the battle go on. When the
 * countdown reaches zero, the offer is removed, the level is told that it has ended, and the exit
 * buttons appear, with a watch button where a campaign level allows it. Which stage is on can be
 * read from the member pointers: the offer's are nulled as it goes, the buttons' are set
 * afterwards.
 */
#include "gui/BWLevelLoseWindow.h"

#include "battle/BWFreeModeManager.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWSceneFlow.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindowParts.h"
#include "progress/BWPlayerInfo.h"

#include <nlohmann/json.hpp>

namespace {
// Share of the visible width; BWLevelGui::placeWindow scales the window to it unless the height is
// the tighter limit.
constexpr float kWidthFraction = 0.6f;
constexpr float kPanelWidth = 700;
constexpr float kPanelHeight = 150;
constexpr float kTitleHeightShare = 0.4f;  // of the header
// Measured up from the panel's bottom edge: 0.6 of 150 puts the timer 90 above it.
constexpr float kTimerY = 0.6f;            // shares of the panel's height
constexpr float kOfferY = 0.8f;
constexpr float kRepairY = 0.3f;
constexpr float kRepairWidth = 75;
constexpr float kRepairHeight = 50;
constexpr const char* kRepairIcon = "gui/++.png";
// On the 700 wide panel the exit buttons stand 175 apart, which leaves 25 between neighbours 150
// wide.
constexpr engine::Size kButtonSize{150, 100};
// The robot's winning game, offered once the countdown is over: above the
// header, where nothing of the window or the field is.
constexpr engine::Size kWatchButtonSize{220, 50};
constexpr float kWatchGap = 14;  // between the header and the button

using LevelExit = BWWindowParts::LevelExit;
// Along the bottom of the panel; the shares are of its width.
constexpr BWWindowParts::LevelExitButton kButtons[] = {
    {"Restart", BWLevelLoseWindow::TagRestart, LevelExit::Restart, 0.25f},
    {"Levels", BWLevelLoseWindow::TagLevels, LevelExit::LevelSelection, 0.5f},
    {"Main\nmenu", BWLevelLoseWindow::TagMainMenu, LevelExit::MainMenu, 0.75f},
};
}  // namespace

// Null when either step fails; the autoreleased window then needs no clean-up by the caller.
BWLevelLoseWindow* BWLevelLoseWindow::create(int survivalCount) {
    auto* window = engine::makeAutoreleased<BWLevelLoseWindow>();
    return window->init() && window->initWindow(survivalCount) ? window : nullptr;
}

bool BWLevelLoseWindow::initWindow(int survivalCount) {
    // With this tag openWindow takes its default branch: controls, slots and turrets stop taking
    // touches and the field is dimmed.
    setTag(TagDefeat);
    m_countdown = kOfferSeconds;
    m_survivalCount = survivalCount;
    setWidthFraction(kWidthFraction);
    addStandardFrame(kPanelWidth, kPanelHeight);
    m_title = BWWindowParts::label("Your base was destroyed", BWAppSettings::m_fontGlowPath,
                                   kTitleHeightShare * kHeaderHeight);
    addTitle(m_title);

    const engine::Vec2 panel = panelOrigin();
    const engine::Size size = panelSize();
    m_timer = engine::LabelBMFont::create("", BWAppSettings::m_fontPath, 0, engine::TextAlignment::Center);
    m_timer->setPosition(0, panel.y + kTimerY * size.height);
    addChild(m_timer);
    showCountdown();
    m_offer =
        engine::LabelBMFont::create("Restore your base", BWAppSettings::m_fontPath, 0, engine::TextAlignment::Center);
    m_offer->setPosition(panel.x + 0.5f * size.width, panel.y + kOfferY * size.height);
    addChild(m_offer);
    m_repairButton = BWIconButton::create(
        engine::Sprite::create(kRepairIcon), nullptr, kRepairWidth, kRepairHeight,
        [this](engine::Node* sender, engine::ControlEvent event) { healthBtn_onPress(sender, event); });
    if (m_repairButton) {
        m_repairButton->setPosition(panel.x + 0.5f * size.width, panel.y + kRepairY * size.height);
        addChild(m_repairButton);
    }

    // The window's own clock: the level's pause does not hold it.
    std::vector<engine::FiniteTimeAction*> seconds;
    // One wait and one tick for each second, so the last tick is the one that brings m_countdown
    // to zero and ends the offer.
    for (int i = 0; i < kOfferSeconds; ++i) {
        seconds.push_back(engine::DelayTime::create(1));
        seconds.push_back(engine::CallFunc::create([this] { updateTimer(); }));
    }
    runAction(engine::Sequence::create(seconds));
    return true;
}

void BWLevelLoseWindow::showCountdown() {
    // The fixed zero leaves room for a single digit: 5 reads "00:05", so kOfferSeconds must stay
    // below 10.
    m_timer->setString("00:0" + std::to_string(m_countdown));
}

void BWLevelLoseWindow::updateTimer() {
    if (m_countdown <= 0) {
        return;
    }
    m_countdown -= 1;
    if (m_countdown > 0) {
        showCountdown();
        return;
    }
    // The offer is over, so no further tick may run on the labels removed below.
    stopAllActions();
    // Nulling the member along with the removal matters: describeState tests these pointers to
    // tell whether the offer still stands.
    auto takeAway = [this](auto*& offerPart) {
        if (offerPart) {
            removeChild(offerPart);
            offerPart = nullptr;
        }
    };
    takeAway(m_timer);
    takeAway(m_offer);
    takeAway(m_repairButton);
    showButtons();
}

void BWLevelLoseWindow::healthBtn_onPress(engine::Node*, engine::ControlEvent) {
    // Without a repair in stock the tap does nothing and the countdown runs on.
    if (BWPlayerInfo::instance()->healths() < 1) {
        return;
    }
    if (BWLevelGui* gui = hud()) {
        // Closed first, so that the level is running again when the repair is applied. closeWindow
        // keeps the window alive to the end of the frame, which makes the use of this afterwards
        // valid.
        gui->closeWindow(this, true);
    }
    battle().useHealth();
}

void BWLevelLoseWindow::showButtons() {
    // A count of zero means there is no survival score to show, and the defeat title stays.
    if (m_survivalCount != 0) {
        m_title->setString("You score: " + std::to_string(BWFreeModeManager::scoreFor(m_survivalCount)));
    }
    // Reported only now, not when the window opens, because a repair during the countdown would
    // have let the level continue.
    battle().OnLevelEnded();
    const engine::Vec2 panel = panelOrigin();
    const engine::Size size = panelSize();
    for (const BWWindowParts::LevelExitButton& exitButton : kButtons) {
        m_buttons[exitButton.tag] = BWWindowParts::addLevelExitButton(
            this, exitButton, kButtonSize, {panel.x + exitButton.share * size.width, 0},
            [this](engine::Node* sender, engine::ControlEvent event) { btnCallback(sender, event); });
    }
    addWatchButton();
}

void BWLevelLoseWindow::addWatchButton() {
    const BWLevel& level = battle();
    // The free mode is asked for separately, since a survival game may also end with a count of
    // zero.
    if (m_survivalCount != 0 || level.isFreeMode() || !BWSceneFlow::canWatch(level.pack(), level.levelIndex())) {
        return;
    }
    const int pack = level.pack();
    const int index = level.levelIndex();
    // The handler captures the two numbers by value, so it depends on neither the window nor the
    // level when it is tapped.
    m_watchButton = BWWindowParts::textButton("Watch how", kWatchButtonSize.width, kWatchButtonSize.height, TagWatch,
                                              [pack, index](engine::Node*, engine::ControlEvent) {
                                                  // A null scene leaves the player on this window.
                                                  if (engine::Scene* watch = BWSceneFlow::watch(pack, index)) {
                                                      engine::Director::instance().replaceScene(watch);
                                                  }
                                              });
    if (m_watchButton) {
        const engine::Vec2 panel = panelOrigin();
        const engine::Size size = panelSize();
        // The y is the button's centre: 14 of gap plus half of the height 50 puts it 39 above the
        // header's top edge.
        m_watchButton->setPosition(panel.x + 0.5f * size.width,
                                   panel.y + size.height + kHeaderHeight + kWatchGap + kWatchButtonSize.height / 2);
        addChild(m_watchButton);
    }
}

void BWLevelLoseWindow::btnCallback(engine::Node* sender, engine::ControlEvent) {
    // A sender that matches no entry of kButtons gives an empty result and is ignored.
    if (const std::optional<LevelExit> exit = BWWindowParts::exitOf(sender, kButtons)) {
        BWWindowParts::leaveLevel(*exit);
    }
}

// The timer and the repair button are null once the offer is gone, hence the empty text and the
// false. The restart button answers for all three exits, as showButtons adds them together.
nlohmann::ordered_json BWLevelLoseWindow::describeState() const {
    return {{"title", m_title->getString()},
            {"timer", m_timer ? m_timer->getString() : std::string()},
            {"offer", m_repairButton != nullptr},
            {"buttons", m_buttons[TagRestart] != nullptr},
            {"watch", m_watchButton != nullptr}};
}
