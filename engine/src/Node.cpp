/*
 * Keeps a tree of nodes in which a parent owns its children through counted references, sorted by
 * draw order, while a child's pointer to its parent owns nothing. Entering and leaving the running
 * state passes down the tree and switches input registration on or off. Timers and actions live
 * with the Director's services and stay in place on exit, until cleanup or another call removes
 * them. Drawing walks the same sorted lists, passing transform, colour and opacity down in a
 * context.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Breaks ties between equal z orders, so that siblings keep the order in which they were inserted.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// A failed node is deleted directly, as no pool knows it yet. On success its first reference goes
// to the current pool, so a caller must retain the node or add it to a parent before that pool
// drains.
Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A node can be destroyed after the Director, and then has nothing left to unregister from.
    if (Director* director = Director::instanceIfAlive()) {
        if (!m_actions.empty() || m_actionTargetIndex >= 0) {
            director->actionManager().removeAllActionsFromTarget(this);
        }
        if (m_hasTimers) {
            director->scheduler().unscheduleAll(this);
        }
        if (m_touchRegistered) {
            director->input().unregisterTouch(this);
        }
        if (m_backKeyRegistered) {
            director->input().unregisterBackKey(this);
        }
        if (m_keyboardRegistered) {
            director->input().unregisterKeys(this);
        }
    }
    // A child that is also referenced elsewhere survives this node, so its back pointer must not
    // dangle.
    for (auto& child : m_children) {
        child->m_parent = nullptr;
    }
}

// ---- tree ----------------------------------------------------------------------

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    if (child->m_parent) {
        // A node has one parent; adding it elsewhere is a bug in the caller.
        assert(!"addChild: the node already has a parent; remove it first");
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
    child->setParent(this);
    // The parent is set by now, so the child's onEnter can reach its ancestors. Under a node that
    // is not running, the child waits for that node's own onEnter.
    if (m_running) {
        child->onEnter();
    }
}

// The fresh arrival number is the highest so far, so the child lands behind its equals: among z
// orders 0, 0, 1 a new 0 goes to index 2. The drawing loops in visit depend on this sorting.
void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    child->m_arrival = nextArrival();
    auto position =
        std::upper_bound(m_children.begin(), m_children.end(), child, [](const Node* a, const RefPtr<Node>& b) {
            if (a->m_zOrder != b->m_zOrder) {
                return a->m_zOrder < b->m_zOrder;
            }
            return a->m_arrival < b->m_arrival;
        });
    m_children.insert(position, RefPtr<Node>(child));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it is fully detached, whatever its handlers do.
    RefPtr<Node> keep(child);
    if (child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Looked up only now, because the handlers above may have changed the list.
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != m_children.end()) {
        m_children.erase(it);
    }
    child->setParent(nullptr);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Walks a copy, since exit and cleanup handlers may change m_children. The parent check skips
    // a child they have already removed.
    std::vector<RefPtr<Node>> old = m_children;
    for (auto& child : old) {
        if (child->m_parent == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) {
        return;
    }
    RefPtr<Node> keep(child);
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [child](const RefPtr<Node>& c) { return c.get() == child; });
    m_children.erase(it);
    // The new arrival number moves the child behind its equals even if zOrder is unchanged. It
    // stays running throughout, without onExit or onEnter.
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : m_children) {
        if (child->m_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

// ---- life cycle -------------------------------------------------------------------

void Node::onEnter() {
    // Set first, because updateInputRegistration reads it and addChild uses it to enter children
    // that handlers add during the loop.
    m_running = true;
    updateInputRegistration();
    std::vector<RefPtr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared first, so that input is unregistered and addChild stops entering new children.
    m_running = false;
    updateInputRegistration();
    std::vector<RefPtr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

// Clears the whole subtree, running or not. Removing a child with cleanup false skips this, so its
// timers and actions remain.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children = m_children;
    for (auto& child : children) {
        child->cleanup();
    }
}

// ---- geometry -----------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (!m_transformDirty) {
        return m_transform;
    }
    Vec2 anchor = anchorPointInPoints();
    // With the flag set, the position names the lower-left corner of the unturned, unscaled node,
    // yet the anchor remains the pivot.
    Vec2 origin = m_ignoreAnchorForPosition ? m_position + anchor : m_position;
    // Clockwise rotation in a y-up space.
    float radians = -degreesToRadians(m_rotation);
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    // Translate so that the anchor lands on the origin.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Ancestors multiply from the left, so a point goes through this node's own transform
        // first and the root's last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible) {
            return false;
        }
    }
    return true;
}

// ---- drawing -------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    if (!m_visible) {
        return;
    }
    DrawContext context;
    context.transform = parent.transform * nodeToParentTransform();
    context.opacity = m_opacity;
    context.color = m_color;
    DrawContext forChildren = parent;
    forChildren.transform = context.transform;
    // Without cascading, children still inherit what came from above, just not this node's share.
    // With 128 from the parent and 128 here, this node draws at 128 * 128 / 255 = 64; its children
    // get 64 with cascading and 128 without.
    if (m_cascadeOpacity) {
        forChildren.opacity = static_cast<std::uint8_t>(parent.opacity * m_opacity / 255);
    }
    if (m_cascadeColor) {
        forChildren.color = {static_cast<std::uint8_t>(parent.color.r * m_color.r / 255),
                             static_cast<std::uint8_t>(parent.color.g * m_color.g / 255),
                             static_cast<std::uint8_t>(parent.color.b * m_color.b / 255)};
    }
    // What this node inherits from its ancestors multiplies its own colour.
    context.opacity = static_cast<std::uint8_t>(parent.opacity * m_opacity / 255);
    context.color = {static_cast<std::uint8_t>(parent.color.r * m_color.r / 255),
                     static_cast<std::uint8_t>(parent.color.g * m_color.g / 255),
                     static_cast<std::uint8_t>(parent.color.b * m_color.b / 255)};

    // Stops at the first z order of 0 or more, which the sorting makes the right place for this
    // node: children at -1, 0 and 2 draw as -1, this node, 0, 2.
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(renderer, forChildren);
    }
    draw(renderer, context);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, forChildren);
    }
}

void Node::draw(Renderer&, const DrawContext&) {}

// ---- scheduling -------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // Means that timers may exist, not that they do: removing a single timer leaves it set, as
    // others may remain.
    m_hasTimers = true;
    Director::instance().scheduler().scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    if (m_hasTimers) {
        Director::instance().scheduler().unscheduleUpdate(this);
    }
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeats,
                    float delay) {
    m_hasTimers = true;
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, repeats, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (m_hasTimers) {
        Director::instance().scheduler().unschedule(this, key);
    }
}

bool Node::isScheduled(const std::string& key) const {
    return m_hasTimers && Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (m_hasTimers) {
        Director::instance().scheduler().unscheduleAll(this);
        m_hasTimers = false;
    }
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    Director::instance().actionManager().addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    // Keeps a node from stopping an action that runs on another one.
    if (action && action->target() == this) {
        Director::instance().actionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) {
        stopAction(action);
    }
}

void Node::stopAllActions() {
    if (!m_actions.empty()) {
        Director::instance().actionManager().removeAllActionsFromTarget(this);
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& action : m_actions) {
        if (action->tag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

void Node::pauseSchedulerAndActions() {
    // Timers and actions stay registered, and the children's flags are untouched.
    m_paused = true;
}
void Node::resumeSchedulerAndActions() {
    m_paused = false;
}

// ---- input ------------------------------------------------------------------------------------

void Node::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    updateInputRegistration();
}

void Node::setBackKeyEnabled(bool enabled) {
    m_backKeyEnabled = enabled;
    updateInputRegistration();
}

void Node::setKeyboardEnabled(bool enabled) {
    m_keyboardEnabled = enabled;
    updateInputRegistration();
}

// Compares what is wanted, enabled and running, with what is registered, and acts only on a
// difference. Touch enabled before onEnter changes nothing yet; onEnter makes wantTouch true and
// registers the node once.
void Node::updateInputRegistration() {
    Director* director = Director::instanceIfAlive();
    if (!director) {
        return;
    }
    bool wantTouch = m_touchEnabled && m_running;
    if (wantTouch != m_touchRegistered) {
        // Recorded before the call, so that a nested update would not repeat it.
        m_touchRegistered = wantTouch;
        wantTouch ? director->input().registerTouch(this) : director->input().unregisterTouch(this);
    }
    bool wantBack = m_backKeyEnabled && m_running;
    if (wantBack != m_backKeyRegistered) {
        m_backKeyRegistered = wantBack;
        wantBack ? director->input().registerBackKey(this) : director->input().unregisterBackKey(this);
    }
    bool wantKeys = m_keyboardEnabled && m_running;
    if (wantKeys != m_keyboardRegistered) {
        m_keyboardRegistered = wantKeys;
        wantKeys ? director->input().registerKeys(this) : director->input().unregisterKeys(this);
    }
}

bool Node::onTouchBegan(Touch&) {
    return false;
}
void Node::onTouchMoved(Touch&) {}
void Node::onTouchEnded(Touch&) {}
void Node::onTouchCancelled(Touch&) {}
void Node::onBackKey() {}
bool Node::onKeyPressed(Key) {
    return false;
}
void Node::onKeyReleased(Key) {}

}  // namespace engine
