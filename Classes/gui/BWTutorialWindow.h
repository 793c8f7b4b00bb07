// What the five teaching pages share: one picture, centred on the window,
// and one or two buttons at its foot that lead to the next page, back to the
// one before, or into the battle. The pages keep the engine's no-tag value,
// so the HUD dims the field under them; they have no close button, but the
// back key closes any page (and goes no further: no next page, no banner).
#pragma once

#include "engine/Sprite.h"
#include "gui/BWWindow.h"
#include "widgets/BWTextButton.h"

#include <string>

class BWLevelGui;

class BWTutorialWindow : public BWWindow {
public:
    /// Which of the five pages this is.
    int page() const { return m_page; }
    engine::Sprite* picture() const { return m_picture; }

protected:
    /// Where a button stands on the picture's foot.
    enum class ButtonPlace { LowerRight, LowerLeft, ToBattle, LowerCentre };
    static constexpr float kButtonHeight = 75;
    static constexpr float kButtonWidth = 125;
    static constexpr float kWideButtonWidth = 175;

    BWTutorialWindow() = default;

    /// Makes the page, runs both initialisers and hands it out autoreleased; null when either fails.
    template <class Page>
    static Page* makePage(int page) {
        Page* window = engine::makeAutoreleased<Page>();
        BWTutorialWindow* base = window;
        return base->init() && base->initPage(page) ? window : nullptr;
    }
    /// Shows the page's picture; the window takes the picture's size.
    bool initTutorial(int page);
    /// The subclass adds its buttons here, after the picture.
    virtual bool initPage(int page) { return initTutorial(page); }
    BWTextButton* addButton(const std::string& title, float width, ButtonPlace place, BWButton::Action action);
    /// Every button first takes its own page away (selection cleared); the
    /// HUD that did it, or null when no level is running.
    BWLevelGui* closePage();
    /// Closes the page and opens the one the factory makes in its place.
    template <class Page>
    void turnTo() {
        if (BWLevelGui* gui = closePage()) {
            openInHud(gui, Page::create());
        }
    }
    /// Closes the page, then the level shows its opening banner.
    void closeIntoBattle();

private:
    static void openInHud(BWLevelGui* gui, BWWindow* window);
    engine::Vec2 buttonPosition(ButtonPlace place, engine::Size button) const;

    int m_page = 0;
    engine::Sprite* m_picture = nullptr;  // child
};
