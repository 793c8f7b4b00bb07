/*
 * Makes the widgets that level windows share and carries out the exits their buttons stand for.
 * addLevelExitButton puts the exit's tag on the button; after a press, exitOf finds the exit again
 * from the sender's tag, and leaveLevel restarts the level or replaces the scene. The tag is thus
 * the one link between a button and where it leads. Apart from that, describe picks an open
 * window's state by its concrete type.
 */
#include "gui/BWWindowParts.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "core/BWSceneFlow.h"
#include "gui/BWLevelCompleteWindow.h"
#include "gui/BWLevelLoseWindow.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWSuperWeaponShopWindow.h"

#include "engine/BitmapFont.h"
#include "engine/Director.h"

#include <nlohmann/json.hpp>

namespace {
const engine::Color3B kTitleColor{78, 79, 115};
const engine::Color3B kPressedTitleColor{255, 255, 255};
constexpr float kTitleSizeFactor = 1;
}  // namespace

BWTextButton* BWWindowParts::textButton(const std::string& title, float width, float height, int tag,
                                        BWButton::Action action) {
    BWTextButton* button = BWTextButton::create(title, width, height, std::move(action), kTitleSizeFactor, kTitleColor,
                                                kPressedTitleColor);
    if (button) {
        button->setTag(tag);
    }
    return button;
}

engine::LabelBMFont* BWWindowParts::label(const std::string& text, const std::string& font, float height,
                                          engine::TextAlignment alignment) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font, 0, alignment);
    // A font with a 60-point line shown at a height of 30 is scaled by 0.5. The check keeps the
    // division from meeting a missing font or a zero line height; the label then keeps the scale
    // it was made with.
    if (label->font() && label->font()->lineHeight() > 0) {
        label->setScale(height / label->font()->lineHeight());
    }
    return label;
}

engine::LabelBMFont* BWWindowParts::cardLine(const std::string& text, float height, engine::Color3B colour) {
    engine::LabelBMFont* line = label(text, BWAppSettings::m_fontPath, height);
    line->setColor(colour);
    line->setAnchorPoint({0, 0.5f});
    return line;
}

engine::Node* BWWindowParts::filledRect(engine::Rect rect, engine::Color3B colour, std::uint8_t opacity) {
    engine::Sprite* fill = engine::Sprite::create("rect.png");
    // The scaling below divides by the picture's size, so a missing picture has to leave here.
    if (!fill || !fill->texture()) {
        return engine::Node::create();
    }
    fill->setAnchorPoint({0, 0});
    fill->setPosition(rect.origin.x, rect.origin.y);
    // Stretches the picture to the rectangle on each axis: a picture 10 wide is scaled by 20 for a
    // width of 200. As the anchor is the lower left corner, it grows right and up from the
    // rectangle's origin.
    fill->setScale(rect.size.width / fill->contentSize().width, rect.size.height / fill->contentSize().height);
    fill->setColor(colour);
    fill->setOpacity(opacity);
    return fill;
}

// Each result is an object with one member, keyed by the kind of window. A null window fails every
// cast, so it gives the same empty object as a window of another kind.
nlohmann::ordered_json BWWindowParts::describe(const BWWindow* window) {
    if (const auto* pause = dynamic_cast<const BWLevelPauseWindow*>(window)) {
        return {{"pause", pause->describeState()}};
    }
    if (const auto* victory = dynamic_cast<const BWLevelCompleteWindow*>(window)) {
        return {{"victory", victory->describeState()}};
    }
    if (const auto* defeat = dynamic_cast<const BWLevelLoseWindow*>(window)) {
        return {{"defeat", defeat->describeState()}};
    }
    if (const auto* shop = dynamic_cast<const BWSuperWeaponShopWindow*>(window)) {
        return {{"shop", shop->describeState()}};
    }
    return nlohmann::ordered_json::object();
}

BWTextButton* BWWindowParts::addLevelExitButton(engine::Node* window, const LevelExitButton& exitButton,
                                                engine::Size size, engine::Vec2 position, BWButton::Action action) {
    BWTextButton* button = textButton(exitButton.title, size.width, size.height, exitButton.tag, std::move(action));
    if (button) {
        // The button becomes a child of the window, so the position is relative to it.
        button->setPosition(position);
        window->addChild(button);
    }
    return button;
}

std::optional<BWWindowParts::LevelExit> BWWindowParts::exitOf(const engine::Node* sender,
                                                              std::span<const LevelExitButton> buttons) {
    // Without a sender there is no tag to look up, so no exit is chosen.
    if (!sender) {
        return std::nullopt;
    }
    for (const LevelExitButton& button : buttons) {
        // The first match wins, so the tags in one window's list must differ for each button to
        // reach its own exit.
        if (button.tag == sender->tag()) {
            return button.exit;
        }
    }
    return std::nullopt;
}

namespace {
// Every screen a window leads to is registered at start; a build without
// one keeps the level rather than show nothing.
void goTo(engine::Scene* scene) {
    if (scene) {
        engine::Director::instance().replaceScene(scene);
    }
}
}  // namespace

void BWWindowParts::leaveLevel(LevelExit exit) {
    // A restart is left to the running level itself, while the other two exits replace the current
    // scene.
    switch (exit) {
        case LevelExit::Restart:
            BWLevel::running("only a level window offers a restart").restart();
            break;
        case LevelExit::LevelSelection:
            goTo(BWSceneFlow::levelSelection());
            break;
        case LevelExit::MainMenu:
            goTo(BWSceneFlow::mainMenu());
            break;
    }
}
