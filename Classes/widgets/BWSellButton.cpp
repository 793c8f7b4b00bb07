/*
 * Makes an icon button from the sell picture and adds a price tag with a plus sign, which also
 * makes the tag white. The icon is sized by the button's width here, and initIconButton may shrink
 * it again if it is too tall.
 */
#include "widgets/BWSellButton.h"

namespace {
constexpr const char* kSellPicture = "gui/m_sell.png";
constexpr float kIconWidthShare = 0.6f;

engine::Sprite* sellIcon(float buttonWidth) {
    engine::Sprite* icon = engine::Sprite::create(kSellPicture);
    if (icon && buttonWidth > 0 && icon->contentSize().width > 0) {
        // On a button 100 wide, a picture 128 wide gets 60 / 128, about 0.47.
        icon->setScale(kIconWidthShare * buttonWidth / icon->contentSize().width);
    }
    return icon;
}
}  // namespace

BWSellButton* BWSellButton::create(int amount, float width, float height, Action action) {
    auto* button = engine::makeAutoreleased<BWSellButton>();
    return button->init() && button->initSellButton(amount, width, height, std::move(action)) ? button : nullptr;
}

bool BWSellButton::initSellButton(int amount, float width, float height, Action action) {
    // The picture is made twice because both icons become children, and a node has one place in
    // the tree.
    if (!initIconButton(sellIcon(width), sellIcon(width), width, height, std::move(action), false)) {
        return false;
    }
    m_amount = amount;
    m_priceTag = addPriceTag(amount, true, true);
    if (!m_priceTag) {
        return false;
    }
    return true;
}
