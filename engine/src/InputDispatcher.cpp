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
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        numberInDrawingOrder(children[i].get(), order);
    }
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

std::vector<Node*> InputDispatcher::touchCandidatesFrontToBack() const {
    std::unordered_map<const Node*, std::size_t> order;
    if (Director* director = Director::instanceIfAlive()) {
        if (Scene* scene = director->runningScene()) {
            numberInDrawingOrder(scene, order);
        }
    }
    std::vector<Node*> candidates;
    for (Node* node : m_touchNodes) {
        if (order.count(node)) {
            candidates.push_back(node);
        }
    }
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
        m_observer(Event::Began, id, location);
    }
    if (m_claims.count(id)) {
        // A begin for a finger we think is down: the end got lost; start over.
        touchCancelled(id, location);
    }
    Touch touch;
    touch.id = id;
    touch.location = touch.previousLocation = touch.startLocation = location;
    std::vector<Node*> candidates = touchCandidatesFrontToBack();
    std::vector<RefPtr<Node>> keep(candidates.begin(), candidates.end());
    for (Node* node : candidates) {
        // An earlier candidate's handler may have taken this one out of play.
        if (std::find(m_touchNodes.begin(), m_touchNodes.end(), node) == m_touchNodes.end()) {
            continue;
        }
        Touch offered = touch;
        if (node->onTouchBegan(offered)) {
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
        m_observer(Event::Moved, id, location);
    }
    finishOrMove(id, location, Phase::Moved);
}
void InputDispatcher::touchEnded(int id, Vec2 location) {
    if (m_observer) {
        m_observer(Event::Ended, id, location);
    }
    finishOrMove(id, location, Phase::Ended);
}
void InputDispatcher::touchCancelled(int id, Vec2 location) {
    finishOrMove(id, location, Phase::Cancelled);
}

void InputDispatcher::finishOrMove(int id, Vec2 location, Phase phase) {
    auto it = m_claims.find(id);
    if (it == m_claims.end()) {
        return;
    }
    RefPtr<Node> node(it->second.node);
    Touch& stored = it->second.touch;
    stored.previousLocation = stored.location;
    stored.location = location;
    Touch touch = stored;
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
        m_observer(Event::BackKey, 0, {});
    }
    std::vector<RefPtr<Node>> listeners(m_backKeyNodes.begin(), m_backKeyNodes.end());
    bool heard = false;
    for (auto& node : listeners) {
        if (std::find(m_backKeyNodes.begin(), m_backKeyNodes.end(), node.get()) == m_backKeyNodes.end()) {
            continue;
        }
        heard = true;
        node->onBackKey();
    }
    return heard;
}

void InputDispatcher::clear() {
    m_touchNodes.clear();
    m_backKeyNodes.clear();
    m_claims.clear();
}

}  // namespace engine
