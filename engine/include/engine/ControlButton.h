// A push button: a nine-slice background per state (normal, highlighted,
// disabled, selected) stretched to its preferred size, and events sent to
// the targets that asked for them.
//
// A touch that begins inside an enabled, visible button whose ancestors are
// all visible is claimed (nothing below it hears the touch); the button is
// highlighted while the finger is down and inside.
#pragma once

#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

#include <functional>
#include <vector>

namespace engine {

enum ControlEvent : unsigned {
    kControlEventTouchDown = 1u << 0,
    kControlEventTouchDragInside = 1u << 1,
    kControlEventTouchDragOutside = 1u << 2,
    kControlEventTouchDragEnter = 1u << 3,
    kControlEventTouchDragExit = 1u << 4,
    kControlEventTouchUpInside = 1u << 5,
    kControlEventTouchUpOutside = 1u << 6,
    kControlEventTouchCancel = 1u << 7,
};

enum class ControlState { Normal, Highlighted, Disabled, Selected };

class ControlButton : public Node {
public:
    using Handler = std::function<void(Node* sender, ControlEvent event)>;

    /// A button with this background in every state.
    static ControlButton* create(Scale9Sprite* background);
    ControlButton();
    bool init() override;
    bool initWithBackground(Scale9Sprite* background);

    void setBackgroundForState(Scale9Sprite* background, ControlState state);
    Scale9Sprite* backgroundForState(ControlState state) const;
    void setPreferredSize(Size size);
    Size preferredSize() const { return m_preferredSize; }
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool zoomOnTouchDown() const { return m_zoomOnTouchDown; }

    /// Calls `handler` for every event in `events` (a mask of ControlEvent).
    void addTargetWithActionForControlEvents(Handler handler, unsigned events);
    void removeAllTargets() { m_targets.clear(); }
    void sendActionsForControlEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// The highlighted look; subclasses follow it to change their own parts.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    /// A finger that began on the button is still down.
    bool isPushed() const { return m_pushed; }
    ControlState state() const;

    /// The point (world space) lies inside the button.
    bool isTouchInside(const Touch& touch) const;
    /// Enabled, visible, and every ancestor visible.
    bool canTakeTouches() const { return m_enabled && isVisibleInTree(); }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

protected:
    void setPushed(bool pushed) { m_pushed = pushed; }
    /// Shows the background of the current state at the preferred size.
    void needsLayout();

private:
    struct Target {
        Handler handler;
        unsigned events;
    };

    RefPtr<Scale9Sprite> m_backgrounds[4];
    Scale9Sprite* m_shown = nullptr;  // child of the button
    Size m_preferredSize;
    std::vector<Target> m_targets;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_pushed = false;
    bool m_wasInside = false;
    bool m_zoomOnTouchDown = true;
};

}  // namespace engine
