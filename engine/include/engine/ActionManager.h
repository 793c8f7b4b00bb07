// Steps the timed actions of every node. Owned by the director.
//
// Actions live on their target node (Node::runAction); the manager keeps the
// list of nodes that have any and steps them once a frame, in the order the
// nodes got their first action, each node's actions in the order they were
// run. An action that finishes is stopped and dropped in the same step.
// Callbacks may stop, add or remove anything, including their own node.
#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void clear();

    void update(float dt);

    std::size_t targetCount() const { return m_targets.size(); }

private:
    void forgetTarget(Node* target);

    std::vector<Node*> m_targets;
    std::vector<RefPtr<Action>> m_stepList;  // reused every frame
};

}  // namespace engine
