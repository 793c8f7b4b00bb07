#include "BWWindowParts.h"

#include "BWLevel.h"
#include "BWLevelCompleteWindow.h"
#include "BWLevelLoseWindow.h"
#include "BWLevelPauseWindow.h"
#include "BWLevelSelectMenu.h"
#include "BWMainMenu.h"
#include "BWSuperWeaponShopWindow.h"

#include "engine/BitmapFont.h"
#include "engine/Director.h"

namespace {
const engine::Color3B kTitleColor{78, 79, 115};
const engine::Color3B kPressedTitleColor{255, 255, 255};
constexpr float kTitleSizeFactor = 1;
constexpr const char* kIconSheet = "gui/icons128.png";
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
    if (label->font() && label->font()->lineHeight() > 0) {
        label->setScale(height / label->font()->lineHeight());
    }
    return label;
}

engine::Node* BWWindowParts::filledRect(engine::Rect rect, engine::Color3B colour, std::uint8_t opacity) {
    engine::Sprite* fill = engine::Sprite::create("rect.png");
    if (!fill || !fill->texture()) {
        return engine::Node::create();
    }
    fill->setAnchorPoint({0, 0});
    fill->setPosition(rect.origin.x, rect.origin.y);
    fill->setScale(rect.size.width / fill->contentSize().width, rect.size.height / fill->contentSize().height);
    fill->setColor(colour);
    fill->setOpacity(opacity);
    return fill;
}

engine::Sprite* BWWindowParts::icon(engine::Vec2 cell, float size) {
    engine::Sprite* sprite = engine::Sprite::create(kIconSheet, {cell.x, cell.y, kIconCell, kIconCell});
    if (sprite) {
        sprite->setScale(size / kIconCell);
    }
    return sprite;
}

std::string BWWindowParts::describe(const BWWindow* window) {
    if (const auto* pause = dynamic_cast<const BWLevelPauseWindow*>(window)) {
        return pause->describeState();
    }
    if (const auto* victory = dynamic_cast<const BWLevelCompleteWindow*>(window)) {
        return victory->describeState();
    }
    if (const auto* defeat = dynamic_cast<const BWLevelLoseWindow*>(window)) {
        return defeat->describeState();
    }
    if (const auto* shop = dynamic_cast<const BWSuperWeaponShopWindow*>(window)) {
        return shop->describeState();
    }
    return "";
}

void BWWindowParts::restartLevel() {
    BWLevel::running("only a level window offers a restart").restart();
}

void BWWindowParts::showLevelSelection() {
    engine::Director::instance().replaceScene(BWLevelSelectMenu::scene());
}

void BWWindowParts::showMainMenu() {
    engine::Director::instance().replaceScene(BWMainMenu::scene());
}
