// The game's push button: a nine-slice background (the game's button area,
// or nothing at all when transparent) that fires its action when a finger is
// released on it, and clicks whenever a finger leaves it.
//
// The action hears the touch-up-inside event only. A button takes one finger
// at a time: a second finger that lands while one is down goes elsewhere.
#pragma once

#include "engine/ControlButton.h"
#include "engine/Ref.h"

class BWButton : public engine::ControlButton {
public:
    /// Called with the button and the event; may be empty (a button that only clicks).
    using Action = engine::ControlButton::Handler;

    /// A button of that size; null when its background pictures cannot be made.
    static BWButton* create(float width, float height, Action action, bool transparent = false);

    float verticalMargin() const { return m_verticalMargin; }
    float horizontalMargin() const { return m_horizontalMargin; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWButton() = default;
    virtual bool initButton(float width, float height, Action action, bool transparent);
    /// A finger this button claimed is still down.
    bool isTracking() const { return m_tracking; }
    void setTracking(bool tracking) { m_tracking = tracking; }

    float m_verticalMargin = 7.0f;
    float m_horizontalMargin = 10.0f;

private:
    bool m_tracking = false;
};
