/*
 * Gives the teaching pages their picture, the buttons at its foot and their ways out. The header's
 * makePage runs init and then initPage, where initTutorial must come before addButton, because
 * buttons are placed from the content size the picture sets. A press closes the page through the
 * HUD first, and only when there was a HUD does the next page or the level's banner follow.
 */
#include "gui/BWTutorialWindow.h"

#include "battle/BWLevel.h"
#include "gui/BWLevelGui.h"

namespace {
constexpr float kWidthFraction = 0.5f;
// "To battle" stands this far in from the picture's right edge, besides half its width.
constexpr float kToBattleInset = 60;
const engine::Color3B kTitleColor{78, 79, 115};
const engine::Color3B kPressedTitleColor{255, 255, 255};
constexpr float kTitleSizeFactor = 1;
}  // namespace

bool BWTutorialWindow::initTutorial(int page) {
    m_page = page;
    setTag(TagTutorial);
    setWidthFraction(kWidthFraction);
    // The page number picks the picture, so page 3 loads tutorial_3.png. Without it the page
    // fails, and makePage returns null.
    m_picture = engine::Sprite::create("tutorial_" + std::to_string(page) + ".png");
    if (!m_picture) {
        return false;
    }
    m_picture->setPosition(0, 0);
    addChild(m_picture);
    setContentSize(m_picture->contentSize());
    return true;
}

BWTextButton* BWTutorialWindow::addButton(const std::string& title, float width, ButtonPlace place,
                                          BWButton::Action action) {
    BWTextButton* button = BWTextButton::create(title, width, kButtonHeight, std::move(action), kTitleSizeFactor,
                                                kTitleColor, kPressedTitleColor);
    if (button) {
        button->setPosition(buttonPosition(place, {width, kButtonHeight}));
        addChild(button);
    }
    return button;
}

engine::Vec2 BWTutorialWindow::buttonPosition(ButtonPlace place, engine::Size button) const {
    const engine::Size picture = contentSize();
    // The origin is the picture's centre, so its foot lies at minus half its height. With a
    // picture 400 tall and a 75 button, y is -200 + 75 = -125.
    const float y = -0.5f * picture.height + button.height;
    switch (place) {
        case ButtonPlace::LowerRight:
            return {0.5f * picture.width - button.width, y};
        case ButtonPlace::LowerLeft:
            return {-0.5f * picture.width + button.width, y};
        case ButtonPlace::ToBattle:
            // With a picture 800 wide and a 175 button, x is 400 - 87.5 - 60 = 252.5.
            return {0.5f * picture.width - 0.5f * button.width - kToBattleInset, y};
        case ButtonPlace::LowerCentre:
            break;
    }
    return {0, y};
}

BWLevelGui* BWTutorialWindow::closePage() {
    BWLevelGui* gui = hud();
    if (gui) {
        gui->closeWindow(this, true);
    }
    return gui;
}

// Takes the HUD as an argument and reads no member of the page, which turnTo has already closed by
// then.
void BWTutorialWindow::openInHud(BWLevelGui* gui, BWWindow* window) {
    gui->openWindow(window);
}

void BWTutorialWindow::closeIntoBattle() {
    if (closePage()) {
        battle().showLevelInfoOnStart();
    }
}
