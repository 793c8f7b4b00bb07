/*
 * Gives in-level windows their shared frame, close handling and layout measures. setUpFramedWindow
 * stores the tag and width fraction and builds the header and panel; titles and close buttons are
 * placed from the header, so they must be added after it. The close button and the back key meet
 * in closeBtn_onPress, which hands the window to the HUD to take down. Without a frame, the panel
 * measures fall back to the content size.
 */
#include "gui/BWWindow.h"

#include "battle/BWLevel.h"
#include "gui/BWLevelGui.h"
#include "widgets/BWIconButton.h"

#include <algorithm>

namespace {
constexpr const char* kHeaderPicture = "gui/win_header_bg.png";
constexpr const char* kPanelPicture = "gui/win_content_bg.png";
// The parts of the pictures the frame is cut from.
const engine::Rect kHeaderRegion{0, 0, 185, 92};
const engine::Rect kPanelRegion{0, 0, 340, 148};
// The close button stands this many of its own widths in from the header's right end.
constexpr float kCloseButtonInset = 0.9f;
}  // namespace

BWLevel& BWWindow::battle() {
    return BWLevel::running("a window only opens inside a level");
}

BWLevelGui* BWWindow::hud() {
    return BWLevelGui::of(&battle());
}

BWWindow* BWWindow::create() {
    auto* window = engine::makeAutoreleased<BWWindow>();
    if (!window->init()) {
        return nullptr;  // the pool lets it go
    }
    return window;
}

bool BWWindow::init() {
    if (!Node::init()) {
        return false;
    }
    setBackKeyEnabled(true);
    return true;
}

bool BWWindow::isDeafToBackKey(int tag) {
    return tag == TagVictory || tag == TagDefeat;
}

void BWWindow::onBackKey() {
    if (isDeafToBackKey(tag())) {
        return;
    }
    // The handler reads neither argument, so a null sender does no harm.
    closeBtn_onPress(nullptr, engine::kControlEventTouchUpInside);
}

void BWWindow::closeBtn_onPress(engine::Node*, engine::ControlEvent) {
    if (BWLevelGui* gui = hud()) {
        gui->closeWindow(this, true);
    }
}

void BWWindow::setUpFramedWindow(int tag, float widthFraction, float width, float height) {
    setTag(tag);
    setWidthFraction(widthFraction);
    addStandardFrame(width, height);
}

void BWWindow::addStandardFrame(float width, float height) {
    m_header = engine::Scale9Sprite::create(kHeaderPicture, kHeaderRegion);
    m_header->setPreferredSize({width, kHeaderHeight});
    // The panel's top is at height / 2, so the header's lower edge meets it. For a height of 100
    // the header's centre is at (70 + 100) / 2 = 85 and its edge at 85 - 35 = 50.
    m_header->setPosition(0, (kHeaderHeight + height) / 2);
    addChild(m_header);
    m_panel = engine::Scale9Sprite::create(kPanelPicture, kPanelRegion);
    m_panel->setPreferredSize({width, height});
    // Anchored at its lower left corner, so that its position is the corner panelOrigin returns.
    m_panel->setAnchorPoint({0, 0});
    m_panel->setPosition(-width / 2, -height / 2);
    addChild(m_panel);
    setContentSize({width, height});
}

float BWWindow::heightAbove() const {
    // Starts at the panel's top and rises to the highest part present. With a panel 100 tall and
    // the unscaled header at 85, the result is max(50, 85 + 35) = 120.
    float above = 0.5f * contentSize().height;
    for (const engine::Node* part :
         {static_cast<const engine::Node*>(m_header), static_cast<const engine::Node*>(m_closeButton)}) {
        if (part) {
            above = std::max(above, part->position().y + 0.5f * part->contentSize().height * part->scaleY());
        }
    }
    return above;
}

engine::Vec2 BWWindow::titlePosition() const {
    return {0, m_header ? m_header->position().y : 0};
}

engine::Vec2 BWWindow::closeButtonPosition(float buttonWidth) const {
    const float headerWidth = m_header ? m_header->contentSize().width * m_header->scaleX() : contentSize().width;
    // For a header 500 wide and a button 55 wide, x is 250 - 0.9 * 55 = 200.5.
    return {0.5f * headerWidth - kCloseButtonInset * buttonWidth, titlePosition().y};
}

void BWWindow::addTitle(engine::Node* title) {
    title->setPosition(titlePosition());
    addChild(title);
}

engine::ControlButton* BWWindow::addCloseButton(float size) {
    engine::ControlButton* button = BWLevelGui::createCloseBtn(
        size, [this](engine::Node* sender, engine::ControlEvent event) { closeBtn_onPress(sender, event); });
    if (button) {
        placeAtHeaderEnd(button);
        addChild(button);
    }
    // Kept even when null, which heightAbove takes as no button.
    m_closeButton = button;
    return button;
}

void BWWindow::placeAtHeaderEnd(engine::Node* button) {
    button->setPosition(closeButtonPosition(button->contentSize().width * button->scaleX()));
}

engine::Vec2 BWWindow::panelOrigin() const {
    return m_panel ? m_panel->position() : engine::Vec2(-contentSize().width / 2, -contentSize().height / 2);
}

engine::Size BWWindow::panelSize() const {
    return m_panel ? m_panel->contentSize() : contentSize();
}
