// A toggle with no background: its icons fill its width, and it stays
// pressed ("pushed", highlighted) from one tap to the next. Both taps fire
// the action; a finger dragged off before release changes nothing for a
// button that was off, and a pushed button stays pushed. It does not click.
#pragma once

#include "widgets/BWIconButton.h"

class BWStateIconButton : public BWIconButton {
public:
    static BWStateIconButton* create(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                     Action action);

    /// Turns the toggle on or off without telling anyone.
    void setPushed(bool pushed);

    bool onTouchBegan(engine::Touch& touch) override;
    /// The finger's path does not matter, only where it is released.
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    /// A lost touch leaves the toggle as it was before the finger came down.
    void onTouchCancelled(engine::Touch& touch) override;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWStateIconButton() = default;
    virtual bool initStateIconButton(engine::Sprite* icon, engine::Sprite* pressedIcon, float width, float height,
                                     Action action);
};
