// A window of the app's host side, drawn in the in-level windows' look (their
// frame, fonts and buttons): a yes/no dialog, the leaderboard, the list of
// achievements, a notice. It opens over any scene, menus included, through
// BWHostScreens, never through a level's HUD; the back key takes its
// negative way out and Enter presses its main button, as in the level's windows.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include "engine/Keys.h"
#include "gui/BWWindow.h"
#include "widgets/BWTextButton.h"

#include <functional>
#include <string>
#include <vector>

class BWHostWindow : public BWWindow {
public:
    struct Line {
        std::string text;
        engine::Color3B colour = engine::Color3B::white();
    };
    struct Button {
        std::string label;
        std::function<void()> action;
    };
    struct Content {
        /// What the window is, for the state dump ("dialog", "leaderboard", ...).
        std::string kind;
        std::string title;
        std::vector<Line> lines;
        /// Left to right along the panel's foot.
        std::vector<Button> buttons;
        /// The button Enter presses.
        std::size_t mainButton = 0;
        /// The back key; also the header's close button when there is one.
        std::function<void()> back;
        bool closeButton = false;
        /// The panel, in the window's own points (taller when the text needs
        /// it), and each line's height there.
        float width = 0;
        float height = 0;
        float lineHeight = 0;
    };

    /// Null when a part of the frame cannot be made.
    static BWHostWindow* create(Content content);

    void onBackKey() override;
    bool onKeyPressed(engine::Key key) override;

    const std::vector<BWTextButton*>& buttons() const { return m_buttons; }
    const std::string& kind() const { return m_content.kind; }
    /// What it shows, as one JSON object: its kind, title, lines and buttons.
    nlohmann::ordered_json describeState() const;

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWHostWindow() = default;
    bool initHostWindow(Content content);
    /// The text's labels, wrapped to the panel's width, not yet placed.
    std::vector<engine::LabelBMFont*> makeLines() const;
    void addButtons();

    Content m_content;
    std::vector<BWTextButton*> m_buttons;  // children
};
