// The pause window: restart, the level selection, the main menu, and the
// switches for visual effects, sound and music. The HUD makes one per level
// and opens it again and again, so it hears the back key only while it is
// open (while it has a parent) rather than from the moment it is made.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Sprite.h"
#include "gui/BWWindow.h"
#include "widgets/BWStateIconButton.h"
#include "widgets/BWTextButton.h"

class BWLevelPauseWindow : public BWWindow {
public:
    enum ButtonTag : int { TagRestart = 0, TagLevels = 1, TagMainMenu = 4 };

    static BWLevelPauseWindow* create();

    void setParent(engine::Node* parent) override;
    void btnCallback(engine::Node* sender, engine::ControlEvent event);
    /// Visual effects on or off; the particles on the field follow at once.
    void changeEffectsBtnOnPress(engine::Node* sender, engine::ControlEvent event);

    engine::Sprite* picture() const { return m_picture; }
    BWTextButton* button(ButtonTag tag) const;
    BWStateIconButton* effectsToggle() const { return m_effectsToggle; }
    BWStateIconButton* soundToggle() const { return m_soundToggle; }
    BWStateIconButton* musicToggle() const { return m_musicToggle; }
    /// The close button in the picture's upper right corner.
    engine::ControlButton* pictureCloseButton() const { return m_pictureClose; }

    /// The window's figures as JSON members, for the level's state dump.
    nlohmann::ordered_json describeState() const;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevelPauseWindow() = default;
    bool init() override;

private:
    void addButtons();
    void addToggles();
    /// Each toggle shows pushed exactly when its setting is off.
    void showSettings();
    /// Puts a toggle in the row under the buttons, `x` points from the middle.
    BWStateIconButton* placeToggle(BWStateIconButton* toggle, float x);
    float pictureY(float share) const;

    engine::Sprite* m_picture = nullptr;  // children of the window
    BWTextButton* m_buttons[3] = {};
    BWStateIconButton* m_effectsToggle = nullptr;
    BWStateIconButton* m_soundToggle = nullptr;
    BWStateIconButton* m_musicToggle = nullptr;
    engine::ControlButton* m_pictureClose = nullptr;
};
