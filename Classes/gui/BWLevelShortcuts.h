// The battle's keyboard shortcuts. A child of the level's HUD that hears the
// keyboard and presses the HUD's own buttons with a tap (InputDispatcher::
// tapOn), so that a key does exactly what the button does: the same sound,
// and nothing when the button would refuse the finger (hidden, disabled, or
// under an open window).
//
// The list of shortcuts is kept here too: --help, the README and the pause
// window show the same lines.
#pragma once

#include "engine/Keys.h"
#include "engine/Node.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class BWLevelGui;

class BWLevelShortcuts : public engine::Node {
public:
    struct Line {
        const char* keys;
        const char* action;
        /// The keys and a few words for the card beside the pause window.
        const char* shortKeys;
        const char* brief;
    };
    /// Every shortcut a player has, in the order they are shown.
    static const std::vector<Line>& lines();
    /// The lines as a block of text: keys in a column, then what they do.
    static std::string text(const std::string& indent);
    /// The lines on a dark card (its lower left corner at its origin), for
    /// the pause window.
    static engine::Node* createKeysCard();

    /// Made by the HUD, which it serves while both run.
    static BWLevelShortcuts* create(BWLevelGui* gui);

    /// Space goes down on the next-wave button and starts the wave when it is
    /// let go, as a finger does (the panel of what comes shows meanwhile);
    /// the other keys tap their button at once.
    bool onKeyPressed(engine::Key key) override;
    void onKeyReleased(engine::Key key) override;

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevelShortcuts() = default;
    /// The HUD's button a key stands for; none when the key is no shortcut.
    engine::Node* buttonFor(engine::Key key) const;
    /// The open window's button a key stands for: a kind in the shop, the
    /// main choice for Enter.
    engine::Node* windowButtonFor(engine::Key key) const;

    BWLevelGui* m_gui = nullptr;  // the parent
    bool m_holdingNextWave = false;
};
