/*
 * Builds an icon button whose tag shows a gain. The base class makes the button and its icons
 * first; the icons are then lifted and the tag added, both measured from the button's final size.
 */
#include "BWSellButton.h"

namespace {
constexpr const char* kSellPicture = "gui/m_sell.png";
constexpr float kIconWidthShare = 0.6f;
// The icon's middle, as a share of the button's height, above the price tag.
constexpr float kIconLift = 0.6f;

// Grows or shrinks the picture to 60 % of the width. With no width given it keeps its own size,
// from which the base class then sizes the button.
engine::Sprite* sellIcon(float buttonWidth) {
    engine::Sprite* icon = engine::Sprite::create(kSellPicture);
    if (icon && buttonWidth > 0 && icon->contentSize().width > 0) {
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
    // Two sprites are made because the base class adopts each as a separate child.
    if (!initIconButton(sellIcon(width), sellIcon(width), width, height, std::move(action), false)) {
        return false;
    }
    const engine::Size size = preferredSize();
    liftIcons(kIconLift * size.height);
    m_amount = amount;
    m_priceTag = BWPrice::createForButton(amount, true, size);
    if (!m_priceTag) {
        return false;
    }
    addChild(m_priceTag);
    return true;
}
