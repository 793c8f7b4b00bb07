// A button showing a picture, and optionally a second picture while pressed.
// Icons are centred and shrunk (never grown) to fit 70 % of the button each
// way. A size of 0 or less fits the button around the icon and its margins.
#pragma once

#include "engine/Sprite.h"
#include "widgets/BWButton.h"
#include "widgets/BWPrice.h"

class BWIconButton : public BWButton {
public:
    /// Either icon may be null; the button adopts both as children.
    static BWIconButton* create(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                Action action, bool transparent = false);

    engine::Sprite* icon() const { return m_icon; }
    engine::Sprite* pressedIcon() const { return m_pressedIcon; }

    /// Swaps to the pressed icon while highlighted, when there is one.
    void setHighlighted(bool highlighted) override;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWIconButton() = default;
    virtual bool initIconButton(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                Action action, bool transparent);
    /// Lifts the icons into the upper part of the button and puts a price
    /// tag at its foot; null when the tag cannot be made.
    BWPrice* addPriceTag(int amount, bool plusSign, bool affordable);

    engine::Sprite* m_icon = nullptr;         // child, may be null
    engine::Sprite* m_pressedIcon = nullptr;  // child, may be null
};
