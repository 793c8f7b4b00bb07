/*
 * Keeps a toggle's pushed flag and its highlight in step through a touch. The start of a touch
 * only lights an off button; the release decides, from the flag and the finger's place, whether to
 * fire the touch-up action and flip. A cancelled touch takes the highlight back from the flag.
 */
#include "widgets/BWStateIconButton.h"

BWStateIconButton* BWStateIconButton::create(engine::Sprite* icon, engine::Sprite* pressedIcon, float width,
                                             float height, Action action) {
    auto* button = engine::makeAutoreleased<BWStateIconButton>();
    return button->init() && button->initStateIconButton(icon, pressedIcon, width, height, std::move(action)) ? button
                                                                                                              : nullptr;
}

bool BWStateIconButton::initStateIconButton(engine::Sprite* icon, engine::Sprite* pressedIcon, float width,
                                            float height, Action action) {
    if (!initIconButton(icon, pressedIcon, width, height, std::move(action), true)) {
        return false;
    }
    const float buttonWidth = preferredSize().width;
    // The scale goes by width alone, so the height follows the picture: an icon 64 wide on a
    // button 96 wide gets 1.5. A picture without width is skipped, as it would divide by zero.
    for (engine::Sprite* each : {m_icon, m_pressedIcon}) {
        if (each && each->contentSize().width > 0) {
            each->setScale(buttonWidth / each->contentSize().width);
        }
    }
    return true;
}

void BWStateIconButton::setPushed(bool pushed) {
    ControlButton::setPushed(pushed);
    setHighlighted(pushed);
}

bool BWStateIconButton::onTouchBegan(engine::Touch& touch) {
    if (isTracking() || !canTakeTouches() || !isTouchInside(touch)) {
        return false;
    }
    setTracking(true);
    if (!isPushed()) {
        setHighlighted(true);
    }
    sendActionsForControlEvents(engine::kControlEventTouchDown);
    return true;
}

void BWStateIconButton::onTouchMoved(engine::Touch&) {}

void BWStateIconButton::onTouchEnded(engine::Touch& touch) {
    setTracking(false);
    const bool inside = isTouchInside(touch);
    if (isPushed()) {
        if (inside) {
            // Sent before the flag is cleared, so a handler that reads isPushed() sees true on
            // this tap too.
            sendActionsForControlEvents(engine::kControlEventTouchUpInside);
            setPushed(false);
        }
        return;
    }
    if (inside) {
        // The base call is enough here, since onTouchBegan has already lit the button.
        ControlButton::setPushed(true);
        sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    } else {
        setPushed(false);
    }
}

void BWStateIconButton::onTouchCancelled(engine::Touch&) {
    setTracking(false);
    setHighlighted(isPushed());
}
