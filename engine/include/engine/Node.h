// The scene graph's node: a transform, a colour, ordered children, and the
// hooks through which the director runs it (enter and exit, per-frame update,
// timers, timed actions, touches and the back key).
//
// Ownership: a parent holds one reference to each child, so a node dies with
// its parent unless someone else retains it. Removing a node from its parent
// with cleanup (the default) stops its actions and timers and those of its
// whole subtree.
//
// A node's timers and actions only run while it is running (part of the
// running scene) and not paused; a node that leaves the scene is paused and
// resumed when it enters again.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scheduler;
struct Touch;
enum class Key;

/// What a node's draw() receives: its world transform and the colour and
/// opacity it inherits from ancestors that cascade them.
struct DrawContext {
    AffineTransform transform;
    Color3B color;
    std::uint8_t opacity = 255;
};

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    /// Factories call this once after construction; false means the object
    /// could not be built and the factory returns null.
    virtual bool init() { return true; }

    // ---- tree -------------------------------------------------------------
    void addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kNoTag); }
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kNoTag); }
    virtual void addChild(Node* child, int zOrder, int tag);
    /// Removes a child; with cleanup its actions and timers (and its subtree's) stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Moves a child to a new z-order; it goes behind its new siblings of equal z.
    void reorderChild(Node* child, int zOrder);
    /// The first child with the tag, in child order, or null.
    Node* getChildByTag(int tag) const;
    /// Children sorted by z-order, then by the order in which they were added.
    const std::vector<RefPtr<Node>>& children() const { return m_children; }
    std::size_t childrenCount() const { return m_children.size(); }
    Node* parent() const { return m_parent; }
    /// Called when the node is attached to or detached from a parent.
    virtual void setParent(Node* parent) { m_parent = parent; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int zOrder() const { return m_zOrder; }
    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // ---- life cycle ---------------------------------------------------------
    /// The node joined the running scene; runs for the whole subtree, parents first.
    virtual void onEnter();
    /// The node is leaving the running scene; runs for the whole subtree.
    virtual void onExit();
    /// Stops every action and timer of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- geometry -----------------------------------------------------------
    Vec2 position() const { return m_position; }
    virtual void setPosition(Vec2 position) {
        m_position = position;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    /// Only meaningful when both scales are equal.
    float scale() const { return m_scaleX; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
        m_transformDirty = true;
    }
    void setScaleX(float sx) { setScale(sx, m_scaleY); }
    void setScaleY(float sy) { setScale(m_scaleX, sy); }
    /// Degrees, clockwise.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) {
        m_rotation = degrees;
        m_transformDirty = true;
    }
    /// Fraction of the content size that the position refers to and that
    /// rotation and scale turn around.
    Vec2 anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(Vec2 anchor) {
        m_anchorPoint = anchor;
        m_transformDirty = true;
    }
    Vec2 anchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size) {
        m_contentSize = size;
        m_transformDirty = true;
    }
    /// When set, the position names the node's origin rather than its anchor
    /// point (scenes and layers); rotation and scale still turn around the anchor.
    void setIgnoreAnchorForPosition(bool ignore) {
        m_ignoreAnchorForPosition = ignore;
        m_transformDirty = true;
    }
    bool ignoresAnchorForPosition() const { return m_ignoreAnchorForPosition; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    /// Like convertToNodeSpace, but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const { return convertToNodeSpace(worldPoint) - anchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const { return convertToWorldSpace(nodePoint + anchorPointInPoints()); }
    /// The content rectangle in the parent's space.
    Rect boundingBox() const {
        return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
    }

    // ---- appearance ---------------------------------------------------------
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    Color3B color() const { return m_color; }
    virtual void setColor(Color3B color) { m_color = color; }
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    /// When set, children are drawn with this node's opacity (colour) multiplied in.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Visible itself and all its ancestors.
    bool isVisibleInTree() const;

    // ---- drawing ------------------------------------------------------------
    /// Draws the subtree: children with negative z, the node, the rest.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    /// Draws the node alone. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const DrawContext& context);

    // ---- per-frame update and timers ---------------------------------------
    /// Calls update(dt) every frame, before timers; lower priorities go first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    static constexpr unsigned kRepeatForever = 0xffffffffu;
    /// Calls `callback` every `interval` seconds (every frame when 0), first
    /// after `delay` seconds when given (otherwise after one interval), then
    /// `repeats` more times (forever by default). A key that is already
    /// scheduled on this node is rescheduled with the new settings.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeats = kRepeatForever, float delay = 0);
    /// Calls `callback` once after `delay` seconds.
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Unschedules every timer and the per-frame update.
    void unscheduleAllCallbacks();

    // ---- timed actions ------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    /// Actions still running on this node (an action counts until it is done).
    std::size_t numberOfRunningActions() const { return m_actions.size(); }

    /// Freezes the node's timers, update and actions (time stands still for
    /// them) until resumed. A node off the stage stands still as well, but
    /// entering the stage does not undo a pause asked for before it.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isSchedulerAndActionsPaused() const { return m_paused || !m_running; }

    // ---- input --------------------------------------------------------------
    /// A node with touches enabled is offered each new touch while it runs;
    /// front-most nodes (drawn last) are asked first, lower priorities before
    /// higher. Returning true from onTouchBegan claims the touch: its moves,
    /// end or cancellation go to this node alone.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    int touchPriority() const { return m_touchPriority; }
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    /// A node with the back key enabled hears every press of it while it runs.
    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return m_backKeyEnabled; }
    virtual void onBackKey();

    /// A node with the keyboard enabled hears every press and release of the
    /// keys of engine/Keys.h while it runs. Return true when the press did
    /// something.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }
    virtual bool onKeyPressed(Key key);
    virtual void onKeyReleased(Key key);

private:
    friend class ActionManager;
    friend class Scheduler;

    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void updateInputRegistration();

    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    std::uint64_t m_arrival = 0;  // order of addition among siblings
    int m_tag = kNoTag;
    int m_zOrder = 0;
    void* m_userData = nullptr;

    Vec2 m_position;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchorForPosition = false;
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;

    bool m_visible = true;
    Color3B m_color;
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_paused = false;  // asked for; off the stage counts as paused too

    // Actions live on their target; the action manager keeps the list of
    // targets that have any.
    std::vector<RefPtr<Action>> m_actions;
    std::ptrdiff_t m_actionTargetIndex = -1;
    bool m_hasTimers = false;

    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
    int m_touchPriority = 0;
    bool m_backKeyEnabled = false;
    bool m_backKeyRegistered = false;
    bool m_keyboardEnabled = false;
    bool m_keyboardRegistered = false;
};

}  // namespace engine
