/*
 * A button that shows one background per state, follows a touch and tells registered handlers
 * about it. The setters for enabled, selected and highlighted store a flag and call needsLayout(),
 * which picks the background from the flags. m_pushed and m_wasInside carry the touch from began
 * through moved to ended or cancelled. Where a touch changes the highlight, that happens before
 * the event is sent, so handlers see the new state.
 */
#include "engine/ControlButton.h"

#include "engine/Actions.h"
#include "engine/Touch.h"

namespace engine {

namespace {
constexpr int kZoomActionTag = 0xC0B0;
constexpr float kZoomedScale = 1.1f;
constexpr float kZoomTime = 0.05f;
}  // namespace

ControlButton::ControlButton() {
    setAnchorPoint({0.5f, 0.5f});
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    auto* button = new ControlButton();
    if (!button->init() || !button->initWithBackground(background)) {
        // The button has not been autoreleased yet, so it is deleted directly on failure.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ControlButton::init() {
    if (!Node::init()) {
        return false;
    }
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool ControlButton::initWithBackground(Scale9Sprite* background) {
    if (!background) {
        return false;
    }
    // All states start out sharing one sprite, so a state change swaps nothing until
    // setBackgroundForState() sets another.
    for (auto& slot : m_backgrounds) {
        slot = background;
    }
    m_preferredSize = background->contentSize();
    needsLayout();
    return true;
}

void ControlButton::setBackgroundForState(Scale9Sprite* background, ControlState state) {
    m_backgrounds[static_cast<int>(state)] = background;
    needsLayout();
}

Scale9Sprite* ControlButton::backgroundForState(ControlState state) const {
    return m_backgrounds[static_cast<int>(state)].get();
}

void ControlButton::setPreferredSize(Size size) {
    m_preferredSize = size;
    needsLayout();
}

ControlState ControlButton::state() const {
    // The order is the priority: a disabled button stays Disabled even while highlighted or
    // selected, and a highlight hides the selection.
    if (!m_enabled) {
        return ControlState::Disabled;
    }
    if (m_highlighted) {
        return ControlState::Highlighted;
    }
    if (m_selected) {
        return ControlState::Selected;
    }
    return ControlState::Normal;
}

void ControlButton::needsLayout() {
    Scale9Sprite* wanted = m_backgrounds[static_cast<int>(state())].get();
    if (!wanted) {
        wanted = m_backgrounds[static_cast<int>(ControlState::Normal)].get();
    }
    if (wanted != m_shown) {
        if (m_shown) {
            m_shown->removeFromParent();
        }
        m_shown = wanted;
        if (wanted) {
            // The sprite may still hang under another parent, so it is detached before being added
            // here.
            wanted->removeFromParent();
            addChild(wanted, -1);
        }
    }
    // Done on every call, not just after a swap, because the preferred size can change while the
    // same background stays.
    if (m_shown) {
        m_shown->setPreferredSize(m_preferredSize);
        m_shown->setAnchorPoint({0.5f, 0.5f});
        m_shown->setPosition(m_preferredSize.width / 2, m_preferredSize.height / 2);
    }
    setContentSize(m_preferredSize);
}

void ControlButton::addTargetWithActionForControlEvents(Handler handler, unsigned events) {
    m_targets.push_back({std::move(handler), events});
}

void ControlButton::sendActionsForControlEvents(unsigned events) {
    // A handler may remove the button or add targets; work on a copy.
    RefPtr<ControlButton> keep(this);
    std::vector<Target> targets = m_targets;
    // Sends one event per set bit, lowest first, so a handler registered for two of the sent bits
    // is called twice. The loop ends at kControlEventTouchCancel; a bit above it would not be
    // sent.
    for (unsigned bit = 1; bit <= kControlEventTouchCancel; bit <<= 1) {
        if (!(events & bit)) {
            continue;
        }
        for (const Target& target : targets) {
            if (target.events & bit) {
                target.handler(this, static_cast<ControlEvent>(bit));
            }
        }
    }
}

void ControlButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    needsLayout();
}

void ControlButton::setSelected(bool selected) {
    m_selected = selected;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    needsLayout();
    if (m_zoomOnTouchDown) {
        // Stopping the earlier zoom by its tag keeps a quick press and release from running two
        // scalings at once. The release ends at scale 1.
        stopActionByTag(kZoomActionTag);
        Action* zoom = ScaleTo::create(kZoomTime, highlighted ? kZoomedScale : 1.0f);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

bool ControlButton::isTouchInside(const Touch& touch) const {
    Vec2 local = convertToNodeSpace(touch.location);
    Size size = contentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool ControlButton::onTouchBegan(Touch& touch) {
    if (!canTakeTouches() || !isTouchInside(touch)) {
        return false;
    }
    m_pushed = true;
    m_wasInside = true;
    setHighlighted(true);
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch& touch) {
    // A button disabled or selected during the touch loses its highlight and sends no drag events.
    if (!m_enabled || !m_pushed || m_selected) {
        if (m_highlighted) {
            setHighlighted(false);
        }
        return;
    }
    bool inside = isTouchInside(touch);
    // The position now and at the last move choose the event: out to in is DragEnter, in to in
    // DragInside, in to out DragExit, out to out DragOutside. Only the two crossings change the
    // highlight.
    if (inside && !m_wasInside) {
        setHighlighted(true);
        sendActionsForControlEvents(kControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(kControlEventTouchDragInside);
    } else if (m_wasInside) {
        setHighlighted(false);
        sendActionsForControlEvents(kControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(kControlEventTouchDragOutside);
    }
    m_wasInside = inside;
}

void ControlButton::onTouchEnded(Touch& touch) {
    m_pushed = false;
    setHighlighted(false);
    // The position is tested afresh, since the touch may end somewhere no move reported.
    sendActionsForControlEvents(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch&) {
    m_pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace engine
