// Routes touches and the back key to the nodes that asked for them. Owned by
// the director; nodes register through Node::setTouchEnabled and
// Node::setBackKeyEnabled, and only while they are running.
//
// A new touch is offered to the registered nodes front-most first (the node
// drawn last), lower touch priorities before higher ones. The first node whose
// onTouchBegan returns true claims it; moves and the end go to that node only.
// A claimant that leaves the scene loses its touches silently.
//
// The back key goes to every registered node, in the order they registered.
// A node that registers while the key is being handled hears the next press.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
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

    /// Points are in scene coordinates. Returns whether a node claimed the touch.
    bool touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    /// Returns whether any node heard it.
    bool backKey();

    /// What reached the dispatcher, for a recorder: touch phases and the back key.
    enum class Event { Began, Moved, Ended, BackKey };
    using Observer = std::function<void(Event event, int id, Vec2 location)>;
    /// Hears every touch begin, move and end and every back-key press as it
    /// arrives, before it is routed; an empty function stops listening.
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    void clear();
    std::size_t touchListenerCount() const { return m_touchNodes.size(); }
    std::size_t backKeyListenerCount() const { return m_backKeyNodes.size(); }
    std::size_t activeTouchCount() const { return m_claims.size(); }

private:
    struct Claim {
        Node* node;
        Touch touch;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void finishOrMove(int id, Vec2 location, Phase phase);
    std::vector<Node*> touchCandidatesFrontToBack() const;

    std::vector<Node*> m_touchNodes;
    std::vector<Node*> m_backKeyNodes;
    std::map<int, Claim> m_claims;
    Observer m_observer;
};

}  // namespace engine
