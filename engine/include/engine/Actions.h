// The concrete timed actions. Each is made by its static create(), which
// hands it out autoreleased; run it with Node::runAction or nest it.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

// ---- composites --------------------------------------------------------------

/// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // For lists put together at run time, where an initializer list will not do.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    // The parts arrive autoreleased from their own create(), so the sequence holds references to
    // keep them alive until it has run.
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_starts;
    std::size_t m_current = 0;
    // The index alone cannot tell a first part that is waiting from one that is running, as both
    // have m_current at 0.
    bool m_currentStarted = false;
};

/// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::initializer_list<FiniteTimeAction*> actions);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // Parts can end before the whole does: beside a 3 s action, a 1 s action is through at t = 1/3
    // and has to be left alone from then on.
    std::vector<bool> m_finished;
};

/// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    // Four runs of a 0.5 s action last 2 s; at t = 0.6, 1.2 s have passed, so two runs are
    // complete and the third is 0.2 s in.
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

/// Runs an action again and again until stopped. An inner action that takes
/// no time runs once per frame.
class RepeatForever : public Action {
public:
    // RepeatForever has no duration and is not a FiniteTimeAction, so it cannot be nested in a
    // Sequence, Spawn, Repeat or ease. Run it on the node by itself.
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // The manager drops actions that are done, so this one stays until it is stopped or removed.
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    RefPtr<FiniteTimeAction> m_inner;
    double m_elapsed = 0;
};

// ---- eases -------------------------------------------------------------------

/// Reshapes the progress of the action it wraps.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    EaseAction(FiniteTimeAction* inner, float rate);
    // Maps plain progress to the progress the inner action sees; each subclass supplies only this
    // curve.
    virtual float ease(float t) const = 0;
    RefPtr<FiniteTimeAction> m_inner;
    float m_rate;
};

/// Starts slowly: t^rate.
class EaseIn : public EaseAction {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);

protected:
    using EaseAction::EaseAction;
    // With rate 2, half the time gives 0.5^2 = 0.25 of the way.
    float ease(float t) const override;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseAction {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);

protected:
    using EaseAction::EaseAction;
    // With rate 2, a quarter of the time already gives 0.25^(1/2) = 0.5 of the way. The rate is a
    // divisor here and must not be 0.
    float ease(float t) const override;
};

/// Starts and ends slowly.
class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);

protected:
    using EaseAction::EaseAction;
    float ease(float t) const override;
};

// ---- node properties --------------------------------------------------------

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
    Vec2 m_delta;
    // Taken when the action starts, not when it is created, so a move later in a sequence begins
    // where the earlier ones left the node.
    Vec2 m_start;
};

// A MoveBy whose distance is known only at the start, so the constructor passes an empty delta.
// startWithTarget has to fill m_delta before the inherited update uses it: from (10, 0) to (30, 0)
// it is (20, 0).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 destination);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Vec2 destination) : MoveBy(duration, {}), m_destination(destination) {}
    Vec2 m_destination;
};

/// Turns to an angle the short way round; ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_destination(degrees) {}
    // Kept beside m_delta so the turn can end on the exact angle: from 350 to 10 degrees the short
    // way is +20, and adding that up gives 370, not 10.
    float m_destination;
    float m_start = 0;
    float m_delta = 0;
};

// Takes its amount as given at construction, where RotateTo has to work out its m_delta from the
// node's angle at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
    float m_delta;
    float m_start = 0;
};

// The end scale is fixed at construction and the starting scale is read from the node at the
// start. The end values are protected so that ScaleBy can replace them.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_endX, m_endY;
    float m_startX = 1, m_startY = 1;
};

/// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    // Declaring any create here hides those of ScaleTo, so the version with one scale for both
    // axes has to be repeated.
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    // Turns the factors into end values: a node at scale 0.5 with factor 3 ends at 1.5.
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), m_factorX(sx), m_factorY(sy) {}
    // Kept apart from m_endX and m_endY, which change at each start, so a repeated ScaleBy still
    // knows its plain factors.
    float m_factorX, m_factorY;
};

// Opacity runs from 0 to 255, the range of its 8-bit type.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    std::uint8_t m_end;
    std::uint8_t m_start = 255;
};

// Differs from FadeTo only in create, which takes no opacity from the caller; starting and
// updating are inherited.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    using FadeTo::FadeTo;
};

// Like FadeTo, it holds the end value from construction and takes the start from the node when it
// begins.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
    Color3B m_end;
    Color3B m_start;
};

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    // Nothing changes on the node; the waiting comes from the elapsed time that ActionInterval
    // keeps.
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

// ---- instants ----------------------------------------------------------------

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    // Lives as long as the action does, so whatever the function captures by pointer or reference
    // must still exist when it is called.
    std::function<void()> m_function;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    // Handing over the node spares the callback from capturing a pointer to it.
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    std::function<void(Node*)> m_function;
};

/// Takes the node out of its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    // Can run in the middle of a frame's step, because the manager steps through a list that holds
    // its own references to the actions.
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

// Takes no time in a Sequence, so Show, DelayTime and Hide in a row keep a node visible for just
// the delay.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

}  // namespace engine
