/*
 * Builds an icon button with a price tag and, when the price is not affordable, leaves it disabled
 * in its pressed look. The flag is read once during creation and not stored; later changes go
 * through the enabled and highlighted states.
 */
#include "widgets/BWIconButtonWithPrice.h"

BWIconButtonWithPrice* BWIconButtonWithPrice::create(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount,
                                                     bool affordable, float width, float height, Action action) {
    auto* button = engine::makeAutoreleased<BWIconButtonWithPrice>();
    return button->init() && button->initIconButtonWithPrice(icon, pressedIcon, amount, affordable, width, height,
                                                             std::move(action))
               ? button
               : nullptr;
}

bool BWIconButtonWithPrice::initIconButtonWithPrice(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount,
                                                    bool affordable, float width, float height, Action action) {
    if (!initIconButton(icon, pressedIcon, width, height, std::move(action), false)) {
        return false;
    }
    m_amount = amount;
    // Comes after initIconButton, whose size and icons it uses; without a tag the whole creation
    // fails.
    m_priceTag = addPriceTag(amount, false, affordable);
    if (!m_priceTag) {
        return false;
    }
    // Disabled, it still wears its pressed look, so the player sees why it does not answer.
    setBackgroundForState(backgroundForState(engine::ControlState::Highlighted), engine::ControlState::Disabled);
    if (!affordable) {
        setEnabled(false);
        // Goes through the icon button's override, which also swaps in the pressed icon.
        setHighlighted(true);
    }
    return true;
}
