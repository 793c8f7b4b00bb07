/*
 * Steps the running actions of all listed nodes once per frame. Each node owns the list of its
 * actions, while the manager lists the nodes that have some and each node remembers its index
 * there. update() walks a snapshot, so callbacks may add or remove actions in mid-frame, and
 * m_removedFromManager marks the entries dropped since it was taken.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    clear();
}

void ActionManager::addAction(Action* action, Node* target) {
    assert(action && target);
    assert(!action->target() && "runAction: this action is already running; make a new one");
    RefPtr<Action> keep(action);
    action->m_removedFromManager = false;
    target->m_actions.emplace_back(action);
    // A negative index means the node is not listed yet; a second action on it must not list it
    // twice.
    if (target->m_actionTargetIndex < 0) {
        target->m_actionTargetIndex = static_cast<std::ptrdiff_t>(m_targets.size());
        m_targets.push_back(target);
    }
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    Node* target = action ? action->target() : nullptr;
    if (!target) {
        return;
    }
    auto& actions = target->m_actions;
    auto it = std::find_if(actions.begin(), actions.end(), [action](const RefPtr<Action>& a) { return a == action; });
    if (it == actions.end()) {
        return;
    }
    // The node's list may hold the last reference, and the action is still used after the erase.
    RefPtr<Action> keep(action);
    actions.erase(it);
    action->m_removedFromManager = true;
    action->stop();
    if (actions.empty()) {
        forgetTarget(target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<RefPtr<Action>> actions;
    // Emptied before any stop() runs, so code reached from there finds the node without actions.
    actions.swap(target->m_actions);
    forgetTarget(target);
    for (auto& action : actions) {
        action->m_removedFromManager = true;
        if (action->target()) {
            action->stop();
        }
    }
}

void ActionManager::forgetTarget(Node* target) {
    std::ptrdiff_t index = target->m_actionTargetIndex;
    if (index < 0) {
        return;
    }
    // Keep the order of the other targets: it decides the order in which
    // their actions run within a frame.
    m_targets.erase(m_targets.begin() + index);
    // Nodes behind the gap move down by one: after erasing index 1 of four, the nodes at 2 and 3
    // become 1 and 2.
    for (std::size_t i = static_cast<std::size_t>(index); i < m_targets.size(); ++i) {
        m_targets[i]->m_actionTargetIndex = static_cast<std::ptrdiff_t>(i);
    }
    target->m_actionTargetIndex = -1;
}

void ActionManager::clear() {
    // A copy, because forgetTarget() erases from m_targets during the loop.
    std::vector<Node*> targets = m_targets;
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
    m_targets.clear();
}

void ActionManager::update(float dt) {
    // Actions added while stepping are not in the snapshot and wait for the next update().
    m_stepList.clear();
    for (Node* target : m_targets) {
        if (!target->isSchedulerAndActionsPaused()) {
            m_stepList.insert(m_stepList.end(), target->m_actions.begin(), target->m_actions.end());
        }
    }
    for (std::size_t i = 0; i < m_stepList.size(); ++i) {
        Action* action = m_stepList[i].get();
        // An earlier callback this frame may have stopped this action or
        // paused or destroyed its node.
        if (action->m_removedFromManager || !action->target()) {
            continue;
        }
        Node* target = action->target();
        if (target->isSchedulerAndActionsPaused()) {
            continue;
        }
        RefPtr<Node> keepTarget(target);
        action->step(dt);
        // The step may already have removed the action itself.
        if (!action->m_removedFromManager && action->isDone()) {
            removeAction(action);
        }
    }
    m_stepList.clear();
}

}  // namespace engine
