// The sell button of a turret's window: the sell picture in its upper part
// and what the sale brings ("+" amount) at its foot. It is always enabled.
#pragma once

#include "widgets/BWIconButton.h"
#include "widgets/BWPrice.h"

class BWSellButton : public BWIconButton {
public:
    static BWSellButton* create(int amount, float width, float height, Action action);

    int amount() const { return m_amount; }
    BWPrice* priceTag() const { return m_priceTag; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWSellButton() = default;
    virtual bool initSellButton(int amount, float width, float height, Action action);

private:
    int m_amount = 0;
    BWPrice* m_priceTag = nullptr;  // child
};
