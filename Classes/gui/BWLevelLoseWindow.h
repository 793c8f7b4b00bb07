// The defeat window. It first offers, for five seconds, to stand the base up
// again with a stored repair; the countdown runs on the window's own clock,
// so it goes on while the level behind it stands still. A repair closes the
// window and the battle goes on. When the time is up the offer gives way to
// the final buttons (restart, the level selection, the main menu) and, in
// survival mode, the score. It ignores the back key.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/LabelBMFont.h"
#include "gui/BWWindow.h"
#include "widgets/BWIconButton.h"
#include "widgets/BWTextButton.h"

class BWLevelLoseWindow : public BWWindow {
public:
    enum ButtonTag : int { TagRestart = 0, TagLevels = 1, TagMainMenu = 2, TagWatch = 3 };
    static constexpr int kOfferSeconds = 5;

    /// `survivalCount`: the seconds survived in survival mode, 0 in a campaign level.
    static BWLevelLoseWindow* create(int survivalCount);

    void btnCallback(engine::Node* sender, engine::ControlEvent event);
    /// Uses a stored repair: the window closes and the battle goes on. Without one it does nothing.
    void healthBtn_onPress(engine::Node* sender, engine::ControlEvent event);
    /// One second of the offer has passed.
    void updateTimer();
    /// The offer is over: the score (survival), the level reported ended, the final buttons.
    void showButtons();

    int countdown() const { return m_countdown; }
    engine::LabelBMFont* titleLabel() const { return m_title; }
    /// Null once the offer is over.
    engine::LabelBMFont* timerLabel() const { return m_timer; }
    engine::LabelBMFont* offerLabel() const { return m_offer; }
    BWIconButton* repairButton() const { return m_repairButton; }
    /// Null until the offer is over.
    BWTextButton* button(ButtonTag tag) const { return tag == TagWatch ? m_watchButton : m_buttons[tag]; }

    /// The window's figures as JSON members, for the level's state dump.
    nlohmann::ordered_json describeState() const;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevelLoseWindow() = default;
    bool initWindow(int survivalCount);

private:
    void showCountdown();
    /// "Watch how", in a campaign level the game has a recorded win of.
    void addWatchButton();

    int m_countdown = kOfferSeconds;
    engine::LabelBMFont* m_title = nullptr;  // children of the window while shown
    engine::LabelBMFont* m_timer = nullptr;
    engine::LabelBMFont* m_offer = nullptr;
    BWIconButton* m_repairButton = nullptr;
    BWTextButton* m_buttons[3] = {};
    BWTextButton* m_watchButton = nullptr;
    int m_survivalCount = 0;
};
