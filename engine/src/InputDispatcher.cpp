/*
 * Routes touches, keys and the back key to the nodes registered for them. A touch is offered from
 * front to back until one node claims it, and that claim then receives the finger's moves and its
 * end or cancellation. Keys and the back key go to every reachable listener instead. A modal node
 * narrows both routes to its own subtree. Handlers may change the registrations while they run, so
 * delivery works on retained copies and checks the live lists again before each call.
 */
#include "engine/InputDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Numbers every node of the tree in drawing order: children behind the node
// (negative z) first, then the node, then the rest.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    // Relies on the children being sorted by z: the first loop stops at the first that is not
    // negative. With children at z -1, 0 and 2, all leaves, the numbers are 0 for the first child,
    // 1 for the node, then 2 and 3.
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        numberInDrawingOrder(children[i].get(), order);
    }
    // The size before the insertion is the next free number, so a second tree numbered into the
    // same map continues after the first.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i].get(), order);
    }
}
}  // namespace

void InputDispatcher::registerTouch(Node* node) {
    if (std::find(m_touchNodes.begin(), m_touchNodes.end(), node) == m_touchNodes.end()) {
        m_touchNodes.push_back(node);
    }
}

// Also forgets the fingers this node had claimed. It gets no cancellation for them, and their
// later moves and ends find no claim and are dropped.
void InputDispatcher::unregisterTouch(Node* node) {
    m_touchNodes.erase(std::remove(m_touchNodes.begin(), m_touchNodes.end(), node), m_touchNodes.end());
    for (auto it = m_claims.begin(); it != m_claims.end();) {
        it = it->second.node == node ? m_claims.erase(it) : std::next(it);
    }
}

void InputDispatcher::registerBackKey(Node* node) {
    if (std::find(m_backKeyNodes.begin(), m_backKeyNodes.end(), node) == m_backKeyNodes.end()) {
        m_backKeyNodes.push_back(node);
    }
}

void InputDispatcher::unregisterBackKey(Node* node) {
    m_backKeyNodes.erase(std::remove(m_backKeyNodes.begin(), m_backKeyNodes.end(), node), m_backKeyNodes.end());
}

bool InputDispatcher::tapOn(Node* target) {
    if (!pressOn(target)) {
        return false;
    }
    releaseShortcutPress();
    return true;
}

// Presses the middle of the target through the ordinary touch path, so a node lying in front can
// still take the touch. True only when the target or one of its ancestors claimed it; the press
// then stays down until releaseShortcutPress.
bool InputDispatcher::pressOn(Node* target) {
    if (m_gate && !m_gate(Event::Began, std::nullopt)) {
        return false;
    }
    // All shortcut presses share one touch id, so a second cannot start while one is down.
    if (!target || !target->isRunning() || !target->isVisibleInTree() || isShortcutPressDown()) {
        return false;
    }
    // A handler run by the press may drop the last other reference to the target, which is still
    // needed below.
    RefPtr<Node> keep(target);
    const Size size = target->contentSize();
    const Vec2 middle = target->convertToWorldSpace({size.width / 2, size.height / 2});
    if (!touchBegan(kShortcutTouchId, middle)) {
        return false;
    }
    // touchBegan can succeed without leaving a claim, when the node that took the touch
    // unregistered itself in its handler.
    auto claim = m_claims.find(kShortcutTouchId);
    if (claim == m_claims.end()) {
        return false;
    }
    // A picture inside a button counts as pressed when the button claims the touch, being its
    // ancestor. A panel covering both does not count, and its press is cancelled.
    bool meant = false;
    for (const Node* node = target; node && !meant; node = node->parent()) {
        meant = node == claim->second.node;
    }
    if (!meant) {
        touchCancelled(kShortcutTouchId, middle);
        return false;
    }
    return true;
}

void InputDispatcher::releaseShortcutPress() {
    auto claim = m_claims.find(kShortcutTouchId);
    if (claim != m_claims.end()) {
        // Lifted where it went down: the claimant sees a release inside.
        touchEnded(kShortcutTouchId, claim->second.touch.startLocation);
    }
}

void InputDispatcher::registerKeys(Node* node) {
    if (std::find(m_keyNodes.begin(), m_keyNodes.end(), node) == m_keyNodes.end()) {
        m_keyNodes.push_back(node);
    }
}

void InputDispatcher::unregisterKeys(Node* node) {
    m_keyNodes.erase(std::remove(m_keyNodes.begin(), m_keyNodes.end(), node), m_keyNodes.end());
}

// Nodes outside the running scene and the overlay get no number and are left out, as are those the
// modal node shuts off. Without a living director there are no candidates.
std::vector<Node*> InputDispatcher::touchCandidatesFrontToBack() const {
    std::unordered_map<const Node*, std::size_t> order;
    if (Director* director = Director::instanceIfAlive()) {
        if (Scene* scene = director->runningScene()) {
            numberInDrawingOrder(scene, order);
        }
        // Drawn last, so in front of the whole scene.
        if (Node* overlay = director->overlay()) {
            numberInDrawingOrder(overlay, order);
        }
    }
    std::vector<Node*> candidates;
    for (Node* node : m_touchNodes) {
        if (order.count(node) && reachable(node)) {
            candidates.push_back(node);
        }
    }
    // Lower priority values come first; among equals, the node drawn later. Priority 0 at numbers
    // 3 and 7 and priority -1 at number 1 give the order 1, 7, 3.
    std::stable_sort(candidates.begin(), candidates.end(), [&](Node* a, Node* b) {
        if (a->touchPriority() != b->touchPriority()) {
            return a->touchPriority() < b->touchPriority();
        }
        return order.at(a) > order.at(b);
    });
    return candidates;
}

bool InputDispatcher::touchBegan(int id, Vec2 location) {
    if (m_observer) {
        m_observer(Event::Began, id, location, std::nullopt);
    }
    if (m_claims.count(id)) {
        // A begin for a finger we think is down: the end got lost; start over.
        touchCancelled(id, location);
    }
    Touch touch;
    touch.id = id;
    touch.location = touch.previousLocation = touch.startLocation = location;
    std::vector<Node*> candidates = touchCandidatesFrontToBack();
    // Keeps every candidate alive through the loop, whatever the handlers before it release.
    std::vector<RefPtr<Node>> keep(candidates.begin(), candidates.end());
    for (Node* node : candidates) {
        // An earlier candidate's handler may have taken this one out of play.
        if (std::find(m_touchNodes.begin(), m_touchNodes.end(), node) == m_touchNodes.end()) {
            continue;
        }
        // Each candidate gets a fresh copy, and the claim stores the one its claimant was given.
        Touch offered = touch;
        if (node->onTouchBegan(offered)) {
            // A node that takes the touch and unregisters itself in the same handler leaves no
            // claim behind, but the touch still counts as taken.
            if (std::find(m_touchNodes.begin(), m_touchNodes.end(), node) != m_touchNodes.end()) {
                m_claims[id] = Claim{node, offered};
            }
            return true;
        }
    }
    return false;
}

void InputDispatcher::touchMoved(int id, Vec2 location) {
    if (m_observer) {
        m_observer(Event::Moved, id, location, std::nullopt);
    }
    finishOrMove(id, location, Phase::Moved);
}
void InputDispatcher::touchEnded(int id, Vec2 location) {
    if (m_observer) {
        m_observer(Event::Ended, id, location, std::nullopt);
    }
    finishOrMove(id, location, Phase::Ended);
}
void InputDispatcher::touchCancelled(int id, Vec2 location) {
    finishOrMove(id, location, Phase::Cancelled);
}

// Shared end of moves, lifts and cancellations; a finger nobody claimed is ignored. The stored
// touch is updated first: after a move from x 10 to x 14, previousLocation has 10 and location 14,
// while startLocation stays.
void InputDispatcher::finishOrMove(int id, Vec2 location, Phase phase) {
    auto it = m_claims.find(id);
    if (it == m_claims.end()) {
        return;
    }
    RefPtr<Node> node(it->second.node);
    Touch& stored = it->second.touch;
    stored.previousLocation = stored.location;
    stored.location = location;
    // A copy, since the stored touch goes with its claim, here or through the handler.
    Touch touch = stored;
    // The claim is gone before the handler runs, so a handler that asks for or begins a touch with
    // this id finds the finger already up.
    if (phase != Phase::Moved) {
        m_claims.erase(it);
    }
    switch (phase) {
        case Phase::Moved:
            node->onTouchMoved(touch);
            break;
        case Phase::Ended:
            node->onTouchEnded(touch);
            break;
        case Phase::Cancelled:
            node->onTouchCancelled(touch);
            break;
    }
}

bool InputDispatcher::backKey() {
    if (m_observer) {
        m_observer(Event::BackKey, 0, {}, std::nullopt);
    }
    if (m_gate && !m_gate(Event::BackKey, std::nullopt)) {
        return false;
    }
    return deliverToListeners(m_backKeyNodes, [](Node& node) {
        node.onBackKey();
        return true;
    });
}

// The modal node itself and everything below it are reachable; with no modal node, everything is.
bool InputDispatcher::reachable(const Node* node) const {
    if (!m_modal) {
        return true;
    }
    for (; node; node = node->parent()) {
        if (node == m_modal.get()) {
            return true;
        }
    }
    return false;
}

void InputDispatcher::setModal(Node* node) {
    m_modal = node;
    // Ids are collected first because cancelling erases from m_claims, which would invalidate the
    // loop over it.
    std::vector<int> outside;
    for (const auto& [id, claim] : m_claims) {
        if (!reachable(claim.node)) {
            outside.push_back(id);
        }
    }
    // A finger already down on the game behind must not act when it lifts.
    for (int id : outside) {
        touchCancelled(id, m_claims.at(id).touch.location);
    }
}

// `registered` must be the live member list, not a copy, or the search below would miss nodes
// unregistered during the walk.
template <typename Deliver>
bool InputDispatcher::deliverToListeners(const std::vector<Node*>& registered, Deliver deliver) const {
    // Handlers may register and unregister nodes, or let them die: walk a
    // retained copy and skip the ones that left meanwhile.
    std::vector<RefPtr<Node>> listeners(registered.begin(), registered.end());
    bool heard = false;
    for (auto& node : listeners) {
        if (std::find(registered.begin(), registered.end(), node.get()) != registered.end() && reachable(node.get())) {
            // Delivery stands left of the `||`, so a listener is still called after an earlier one
            // has answered true.
            heard = deliver(*node) || heard;
        }
    }
    return heard;
}

bool InputDispatcher::keyPressed(Key key) {
    if (m_observer) {
        m_observer(Event::KeyDown, 0, {}, key);
    }
    if (m_gate && !m_gate(Event::KeyDown, key)) {
        return false;
    }
    // A repeated press is recorded once but delivered each time. Recording comes before delivery,
    // so isKeyDown is already true inside the handlers.
    if (!isKeyDown(key)) {
        m_keysDown.push_back(key);
    }
    return deliverToListeners(m_keyNodes, [key](Node& node) { return node.onKeyPressed(key); });
}

void InputDispatcher::keyReleased(Key key) {
    if (m_observer) {
        m_observer(Event::KeyUp, 0, {}, key);
    }
    if (m_gate && !m_gate(Event::KeyUp, key)) {
        return;
    }
    m_keysDown.erase(std::remove(m_keysDown.begin(), m_keysDown.end(), key), m_keysDown.end());
    deliverToListeners(m_keyNodes, [key](Node& node) {
        node.onKeyReleased(key);
        return true;
    });
}

void InputDispatcher::releaseAllKeys() {
    // keyReleased erases from m_keysDown, so the loop needs its own copy.
    std::vector<Key> down = m_keysDown;
    for (Key key : down) {
        keyReleased(key);
    }
}

bool InputDispatcher::isKeyDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

void InputDispatcher::clear() {
    m_touchNodes.clear();
    m_backKeyNodes.clear();
    m_keyNodes.clear();
    m_keysDown.clear();
    m_pointer.reset();
    m_claims.clear();
    m_modal = nullptr;
    m_gate = {};
}

}  // namespace engine
