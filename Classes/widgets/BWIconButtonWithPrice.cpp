#include "widgets/BWIconButtonWithPrice.h"

#include "progress/BWPlayerInfo.h"

BWIconButtonWithPrice* BWIconButtonWithPrice::create(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount,
                                                     float width, float height, Action action) {
    auto* button = engine::makeAutoreleased<BWIconButtonWithPrice>();
    return button->init() &&
                   button->initIconButtonWithPrice(icon, pressedIcon, amount, width, height, std::move(action))
               ? button
               : nullptr;
}

bool BWIconButtonWithPrice::initIconButtonWithPrice(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount,
                                                    float width, float height, Action action) {
    if (!initIconButton(icon, pressedIcon, width, height, std::move(action), false)) {
        return false;
    }
    m_amount = amount;
    m_priceTag = addPriceTag(amount, false);
    if (!m_priceTag) {
        return false;
    }
    // Disabled, it still wears its pressed look, so the player sees why it does not answer.
    setBackgroundForState(backgroundForState(engine::ControlState::Highlighted), engine::ControlState::Disabled);
    if (BWPlayerInfo::instance()->moneyTotal() < amount) {
        setEnabled(false);
        setHighlighted(true);
    }
    return true;
}
