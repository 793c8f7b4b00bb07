// Timed actions: things that happen to a node over time (move, fade, call
// back, ...). Run one with Node::runAction; the node holds it until it ends.
//
// Every action that takes time maps its elapsed time onto a progress t from
// 0 to 1 and calls update(t). Composite actions (sequence, repeat, spawn)
// drive their parts through update(t) with the time of the whole, so time
// left over when one part ends within a frame carries into the next part.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    /// Binds the action to its node and takes its starting values.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Called once when the action ends or is stopped; unbinds it.
    virtual void stop() { m_target = nullptr; }
    /// Advances by dt seconds of the target's time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;

private:
    friend class ActionManager;
    int m_tag = kNoTag;
    bool m_removedFromManager = false;
};

/// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }
    /// Sets the state for progress t in [0, 1]; t only moves forward.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}
    float m_duration;
};

/// Base of every action that takes time.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double elapsed() const { return m_elapsed; }

    /// Time is compared with this tolerance so that n frames of 1/60 s reach
    /// n/60 s exactly.
    static constexpr double kTimeEpsilon = 1e-5;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration > 0 ? duration : 0) {}

private:
    double m_elapsed = 0;
    bool m_done = false;
};

/// Base of actions that happen at once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool m_done = false;
};

}  // namespace engine
