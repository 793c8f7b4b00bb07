/*
 * Asks whether a slot should be bought and hands a yes back to the HUD. create() runs the base
 * init and then initConfirm(), which frames the window, builds the header from the level's slot
 * price and adds the two buttons. No money moves here: confirmBtn_onPress() closes the window and
 * calls the HUD's slotBuyConfirmed(), while "No" goes to closeBtn_onPress().
 */
#include "gui/BWSlotBuyConfirmWindow.h"

#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/LabelBMFont.h"
#include "gui/BWLevelGui.h"
#include "progress/BWPlayerInfo.h"
#include "widgets/BWPrice.h"
#include "widgets/BWTextButton.h"

namespace {
constexpr float kWidthFraction = 0.4f;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 200;
constexpr float kTextShareOfHeader = 0.4f;
constexpr float kPriceShareOfHeader = 0.6f;
constexpr float kButtonSide = 150;
const engine::Color3B kButtonTitleColor{78, 79, 115};
const engine::Color3B kButtonPressedTitleColor{255, 255, 255};

float shownWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}
}  // namespace

BWSlotBuyConfirmWindow* BWSlotBuyConfirmWindow::create() {
    auto* window = engine::makeAutoreleased<BWSlotBuyConfirmWindow>();
    if (!window->init() || !window->initConfirm()) {
        return nullptr;  // the pool lets it go
    }
    return window;
}

bool BWSlotBuyConfirmWindow::initConfirm() {
    setUpFramedWindow(TagSlotBuy, kWidthFraction, kPanelWidth, kPanelHeight);
    addHeaderLine(battle().slotPrice());

    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    m_yes = BWTextButton::create(
        "Yes", kButtonSide, kButtonSide,
        [this](engine::Node* sender, engine::ControlEvent event) { confirmBtn_onPress(sender, event); }, 1,
        kButtonTitleColor, kButtonPressedTitleColor);
    m_no = BWTextButton::create(
        "No", kButtonSide, kButtonSide,
        [this](engine::Node* sender, engine::ControlEvent event) { closeBtn_onPress(sender, event); }, 1,
        kButtonTitleColor, kButtonPressedTitleColor);
    // Both buttons are required; if either is missing, create() returns null instead of a window
    // that cannot be answered.
    if (!m_yes || !m_no) {
        return false;
    }
    // x counts from the panel's left edge, but y is in the window's own coordinates. On a panel
    // 500 wide the buttons stand at 150 and 350, equally far from the two sides.
    m_yes->setPosition(origin.x + 0.3f * panel.width, 0);
    m_no->setPosition(origin.x + 0.7f * panel.width, 0);
    addChild(m_yes);
    addChild(m_no);
    return true;
}

// Text and tag are scaled first, because the layout uses their shown widths. With a text 200 wide
// and a tag 80 wide, the text is centred at 100, the tag at 100 + 100 + 40 = 240, and the 280 wide
// line starts at -140, which centres it on x = 0. Without a tag the text alone is centred.
void BWSlotBuyConfirmWindow::addHeaderLine(int price) {
    engine::LabelBMFont* text = engine::LabelBMFont::create("Open slot for ", BWAppSettings::m_fontPath);
    if (text->contentSize().height > 0) {
        text->setScale(kTextShareOfHeader * kHeaderHeight / text->contentSize().height);
    }
    BWPrice* tag = BWPrice::create(price, false, BWPlayerInfo::instance()->canAfford(price));
    if (tag && tag->contentSize().height > 0) {
        tag->setScale(kPriceShareOfHeader * kHeaderHeight / tag->contentSize().height);
    }
    const float textWidth = shownWidth(text);
    const float tagWidth = tag ? shownWidth(tag) : 0;
    m_headerLine = engine::Node::create();
    text->setPosition(textWidth / 2, 0);
    m_headerLine->addChild(text);
    if (tag) {
        tag->setPosition(text->position().x + textWidth / 2 + tagWidth / 2, 0);
        m_headerLine->addChild(tag);
    }
    const float width = textWidth + tagWidth;
    m_headerLine->setContentSize({width, 0});
    m_headerLine->setPosition(-width / 2, titlePosition().y);
    addChild(m_headerLine);
}

void BWSlotBuyConfirmWindow::confirmBtn_onPress(engine::Node*, engine::ControlEvent) {
    BWLevelGui* gui = hud();
    if (!gui) {
        return;
    }
    gui->closeWindow(this, true);
    gui->slotBuyConfirmed();
}
