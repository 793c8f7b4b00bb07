// The pieces the pause, end-of-level and super-weapon windows are built
// from: their text buttons, labels sized by their line height, and icons
// cut from the shared 128 x 128 icon sheet.
#pragma once

#include "BWButton.h"
#include "BWTextButton.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <string>

class BWWindow;

class BWWindowParts {
public:
    /// The windows' text button: dark blue-grey title colour, white when pressed.
    static BWTextButton* textButton(const std::string& title, float width, float height, int tag,
                                    BWButton::Action action);
    /// A label whose line is `height` points tall once shown.
    static engine::LabelBMFont* label(const std::string& text, const std::string& font, float height,
                                      engine::TextAlignment alignment = engine::TextAlignment::Center);
    /// The cell of the icon sheet whose top left corner is `cell`, scaled to
    /// `size` points square.
    static engine::Sprite* icon(engine::Vec2 cell, float size);
    /// A plain rectangle in a colour (the white picture tinted), its lower
    /// left corner at the rectangle's origin; an empty node without the picture.
    static engine::Node* filledRect(engine::Rect rect, engine::Color3B colour, std::uint8_t opacity);

    /// Where the buttons that leave or restart a level lead: the running
    /// level again, the level selection, the main menu.
    static void restartLevel();
    static void showLevelSelection();
    static void showMainMenu();

    /// What the open window shows, as JSON members for the level's state
    /// dump ("" for a window without figures of its own).
    static std::string describe(const BWWindow* window);

    static constexpr float kIconCell = 128;
};
