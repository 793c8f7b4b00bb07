// The pieces the pause, end-of-level and super-weapon windows are built
// from: their text buttons, labels sized by their line height, plain
// rectangles, and the buttons that leave or restart the level.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "widgets/BWButton.h"
#include "widgets/BWTextButton.h"

#include <cstdint>
#include <optional>
#include <span>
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
    /// A line of one of the HUD's cards in the body font, `height` points
    /// tall, starting at its position (anchored at its left middle).
    static engine::LabelBMFont* cardLine(const std::string& text, float height,
                                         engine::Color3B colour = engine::Color3B::white());
    /// The cards' dark sea blue, and the gold of what stands out on them.
    static constexpr engine::Color3B kCardColour{8, 22, 36};
    static constexpr engine::Color3B kCardHighlight{255, 214, 120};

    /// A plain rectangle in a colour (the white picture tinted), its lower
    /// left corner at the rectangle's origin; an empty node without the picture.
    static engine::Node* filledRect(engine::Rect rect, engine::Color3B colour, std::uint8_t opacity);

    /// Where a button that leaves or restarts a level leads: the running
    /// level again, the level selection, the main menu.
    enum class LevelExit { Restart, LevelSelection, MainMenu };
    /// One such button of a window: its title, its tag, where it leads, and
    /// where it stands as a share of the window along its row or column.
    struct LevelExitButton {
        const char* title;
        int tag;
        LevelExit exit;
        float share;
    };
    /// Adds the exit button to `window` at `position`, with the windows' look;
    /// a press runs `action` (the window's own callback, which finds where
    /// the button leads with `exitOf`).
    static BWTextButton* addLevelExitButton(engine::Node* window, const LevelExitButton& exitButton, engine::Size size,
                                            engine::Vec2 position, BWButton::Action action);
    /// Where `sender` leads when it is one of `buttons` (by its tag); nothing otherwise.
    static std::optional<LevelExit> exitOf(const engine::Node* sender, std::span<const LevelExitButton> buttons);
    /// Goes there (a restart only inside a level).
    static void leaveLevel(LevelExit exit);

    /// What the open window shows, as JSON members for the level's state
    /// dump ("" for a window without figures of its own).
    static nlohmann::ordered_json describe(const BWWindow* window);
};
