// Routes touches and the back key to the nodes that asked for them. Owned by
// the director; nodes register through Node::setTouchEnabled and
// Node::setBackKeyEnabled, and only while they are running.
//
// A new touch is offered to the registered nodes front-most first (the node
// drawn last), lower touch priorities before higher ones. The first node whose
// onTouchBegan returns true claims it; moves and the end go to that node only.
// A claimant that leaves the scene loses its touches silently.
//
// The director's overlay is in front of the running scene. While a node is
// modal (setModal), only it and its descendants hear touches, the back key
// and other keys: a question on screen keeps the game behind it out of reach.
//
// The back key goes to every registered node, in the order they registered.
// A node that registers while the key is being handled hears the next press.
// Other keys (engine/Keys.h) go the same way to the nodes that enabled the
// keyboard, presses and releases alike.
//
// The mouse pointer's place is kept for nodes that react to hovering; it is
// unknown while the pointer is outside the window and on touch screens.
#pragma once

#include "engine/Geometry.h"
#include "engine/Keys.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class Node;

class InputDispatcher {
public:
    InputDispatcher() = default;
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    void registerTouch(Node* node);
    void unregisterTouch(Node* node);
    void registerBackKey(Node* node);
    void unregisterBackKey(Node* node);
    void registerKeys(Node* node);
    void unregisterKeys(Node* node);

    /// Points are in scene coordinates. Returns whether a node claimed the touch.
    bool touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    /// Returns whether any node heard it.
    bool backKey();
    /// A tap on the middle of `target`, made for a keyboard shortcut: it takes
    /// the same way as a finger's (so the button's sounds and refusals are the
    /// same), but only when `target` runs and is shown, and only when the
    /// target (or the menu holding it) is what claims the touch. A tap that
    /// something else would take is called off before it ends. Returns whether
    /// the target took it.
    bool tapOn(Node* target);
    /// The first half of tapOn: the finger goes down on `target` and stays
    /// (a key held down); releaseShortcutPress lifts it, and the target acts
    /// then, as it does when a finger is lifted.
    bool pressOn(Node* target);
    void releaseShortcutPress();
    bool isShortcutPressDown() const { return m_claims.count(kShortcutTouchId) != 0; }
    /// The touch id of tapOn's taps; fingers and the mouse never use it.
    static constexpr int kShortcutTouchId = -1;

    /// Returns whether a node handled the press.
    bool keyPressed(Key key);
    void keyReleased(Key key);
    /// Whether the key is down now (pressed and not yet released).
    bool isKeyDown(Key key) const;
    /// Releases every key that is down (the window lost the keyboard).
    void releaseAllKeys();

    /// Where the mouse pointer is, in scene coordinates; none when unknown.
    void pointerMoved(Vec2 location) {
        if (m_observer) {
            m_observer(Event::Hover, 0, location, std::nullopt);
        }
        m_pointer = location;
    }
    void pointerLeft() {
        if (m_observer) {
            m_observer(Event::Leave, 0, {}, std::nullopt);
        }
        m_pointer.reset();
    }
    std::optional<Vec2> pointerLocation() const { return m_pointer; }

    /// What reached the dispatcher, for a recorder: touch phases and the back key.
    enum class Event { Began, Moved, Ended, BackKey, KeyDown, KeyUp, Hover, Leave };
    /// `key` is set for KeyDown and KeyUp only.
    using Observer = std::function<void(Event event, int id, Vec2 location, std::optional<Key> key)>;
    /// Hears every touch begin, move and end and every back-key press as it
    /// arrives, before it is routed; an empty function stops listening.
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    /// Sees every back-key press, key press and release and keyboard
    /// shortcut press before it is routed, and holds it back by returning
    /// false (a game being shown to the player keeps the player's keys out of
    /// it). Touches are not gated: a node in front can claim them. An empty
    /// function lets everything through.
    using Gate = std::function<bool(Event event, std::optional<Key> key)>;
    void setGate(Gate gate) { m_gate = std::move(gate); }

    /// Only `node` and its descendants hear input from now on (null: everyone
    /// again). Touches already claimed elsewhere are called off.
    void setModal(Node* node);
    Node* modal() const { return m_modal.get(); }

    void clear();
    std::size_t touchListenerCount() const { return m_touchNodes.size(); }
    std::size_t backKeyListenerCount() const { return m_backKeyNodes.size(); }
    std::size_t keyListenerCount() const { return m_keyNodes.size(); }
    std::size_t activeTouchCount() const { return m_claims.size(); }

private:
    struct Claim {
        Node* node;
        Touch touch;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void finishOrMove(int id, Vec2 location, Phase phase);
    std::vector<Node*> touchCandidatesFrontToBack() const;
    template <typename Deliver>
    bool deliverToListeners(const std::vector<Node*>& registered, Deliver deliver) const;
    /// Whether the node may hear input while a node is modal.
    bool reachable(const Node* node) const;

    std::vector<Node*> m_touchNodes;
    std::vector<Node*> m_backKeyNodes;
    std::vector<Node*> m_keyNodes;
    std::vector<Key> m_keysDown;
    std::optional<Vec2> m_pointer;
    std::map<int, Claim> m_claims;
    Observer m_observer;
    RefPtr<Node> m_modal;
    Gate m_gate;
};

}  // namespace engine
