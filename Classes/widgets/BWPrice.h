// A price tag: the amount followed by a coin. A price the player cannot pay
// is reddish; a gain ("+" amount) is always white. The maker says whether the
// price is affordable (the widgets know nothing of the player's gold), and
// the colour is chosen once, when the tag is made. The tag's contents are
// centred on its position.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class BWPrice : public engine::Node {
public:
    static constexpr engine::Color3B kAffordableColor{255, 255, 255};
    static constexpr engine::Color3B kUnaffordableColor{255, 55, 55};

    static BWPrice* create(int amount, bool plusSign, bool affordable);
    /// A tag for the foot of a button of that size: centred across, no wider
    /// than 80 % of the button, its middle at 70 % of its own height.
    static BWPrice* createForButton(int amount, bool plusSign, bool affordable, engine::Size button);

    engine::LabelBMFont* label() const { return m_label; }
    engine::Sprite* coin() const { return m_coin; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWPrice() = default;
    bool initPrice(int amount, bool plusSign, bool affordable);

private:
    engine::LabelBMFont* m_label = nullptr;  // grandchild, in the inner node
    engine::Sprite* m_coin = nullptr;        // grandchild, in the inner node
};
