// A button for something bought: its icon in the upper part and the price
// tag at its foot. When its maker says the price is not affordable (the
// player's gold does not cover it at that moment), it is disabled and shown
// pressed (with its pressed icon, when it has one). Windows that stay open
// while the gold changes re-check it themselves.
#pragma once

#include "widgets/BWIconButton.h"
#include "widgets/BWPrice.h"

class BWIconButtonWithPrice : public BWIconButton {
public:
    static BWIconButtonWithPrice* create(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount, bool affordable,
                                         float width, float height, Action action);

    int amount() const { return m_amount; }
    BWPrice* priceTag() const { return m_priceTag; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWIconButtonWithPrice() = default;
    virtual bool initIconButtonWithPrice(engine::Sprite* icon, engine::Sprite* pressedIcon, int amount, bool affordable,
                                         float width, float height, Action action);

private:
    int m_amount = 0;
    BWPrice* m_priceTag = nullptr;  // child
};
