/*
 * Implements the composite, easing, property and instant actions, which are started on a node, fed
 * progress from 0 to 1 and then stopped. Composites turn their progress back into seconds and
 * start, update and stop their parts themselves, without the manager. Property actions read the
 * node's value at the start and compute each new value from it, so uneven frames add up no error.
 * An update may run a callback that stops the whole action, so composites compare m_target with
 * the node they began with and return at once if it has changed.
 */
#include "engine/Actions.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kEps = ActionInterval::kTimeEpsilon;

// Gives up the reference made by new, so create() calls can be nested; whoever wants to keep the
// result has to hold its own reference.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Sums in double and narrows once, so many short parts do not pile up float rounding. Null entries
// count as zero, in line with the Sequence constructor, which skips them.
float durationOf(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (auto* action : actions) {
        total += action ? action->duration() : 0;
    }
    return static_cast<float>(total);
}

// The difference is taken in float, so it may be negative: from 200 to 100 at t = 0.25 gives 175.
// Progress has to stay within 0 to 1, as a result outside the byte range would wrap.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

// ---- Sequence ----------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(durationOf(actions)) {
    double start = 0;
    for (auto* action : actions) {
        if (!action) {
            continue;
        }
        // Both vectors grow together, so m_starts[i] is the offset in seconds of m_actions[i].
        // Durations of 1, 0 and 2 give the starts 0, 1 and 1.
        m_actions.emplace_back(action);
        m_starts.push_back(start);
        start += action->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // At most one part is in progress; earlier ones were stopped in update() and later ones have
    // not been started.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_actions[m_current]->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

// Runs through as many parts as the progress covers, so a long frame skips none. With parts of 1
// and 2 seconds, t = 0.5 gives now = 1.5: the first part gets its closing update(1) and is
// stopped, then the second starts and receives (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    Node* target = m_target;
    const double now = static_cast<double>(t) * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        if (!m_currentStarted) {
            // Started only when its turn comes, so a property action picks up the value that the
            // earlier parts left on the node.
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        const double start = m_starts[m_current];
        const double length = action->duration();
        // At t = 1 the remaining parts all finish, whatever rounding did to now. A part of zero
        // length also ends here, which keeps the division below away from a zero length.
        if (t >= 1.0f || now + kEps >= start + length) {
            action->update(1.0f);
            // The part's callback may have stopped this sequence.
            if (m_target != target) {
                return;
            }
            action->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        action->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        return;
    }
}

// ---- Spawn ------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(std::initializer_list<FiniteTimeAction*> actions) : ActionInterval(0) {
    float longest = 0;
    for (auto* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            longest = std::max(longest, action->duration());
        }
    }
    // Known only after the loop, hence the 0 passed to the base. The longest part sets the
    // duration.
    m_duration = longest;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per part, reset on each start so that the action can run again inside a repeat.
    m_finished.assign(m_actions.size(), false);
    for (auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Parts that ended early were already stopped by update() and must not be stopped a second
        // time.
        if (!m_finished[i]) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Node* target = m_target;
    const double now = static_cast<double>(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        const double length = m_actions[i]->duration();
        // Each part runs on its own length, not on that of the whole. With parts of 1 and 4
        // seconds, t = 0.5 gives now = 2: the first ends with update(1), the second receives 2 / 4
        // = 0.5.
        bool ends = t >= 1.0f || now + kEps >= length;
        m_actions[i]->update(ends ? 1.0f : static_cast<float>(now / length));
        // The callback's stop() has already dealt with the remaining parts.
        if (m_target != target) {
            return;
        }
        if (ends) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
}

// ---- Repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action ? action->duration() * static_cast<float>(times) : 0), m_inner(action), m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_inner->stop();
        m_innerRunning = false;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!m_inner) {
        return;
    }
    Node* target = m_target;
    const double now = static_cast<double>(t) * m_duration;
    const double length = m_inner->duration();
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
            m_innerRunning = true;
        }
        const double start = length * m_completed;
        if (t >= 1.0f || now + kEps >= start + length) {
            m_inner->update(1.0f);
            if (m_target != target) {
                return;
            }
            m_inner->stop();
            m_innerRunning = false;
            ++m_completed;
            continue;
        }
        m_inner->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        return;
    }
}

// ---- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    if (m_inner) {
        m_inner->startWithTarget(target);
    }
}

void RepeatForever::stop() {
    if (m_inner && m_inner->target()) {
        m_inner->stop();
    }
    Action::stop();
}

// Keeps its own clock, as there is no total duration to measure progress against. Time beyond the
// end of a round is carried into the next: with a length of 1, m_elapsed = 0.9 and dt = 0.3, one
// round closes and the new one receives 0.2.
void RepeatForever::step(float dt) {
    if (!m_inner) {
        return;
    }
    Node* target = m_target;
    const double length = m_inner->duration();
    m_elapsed += dt;
    // The loop below would never end with a zero length, because subtracting it makes no headway.
    if (length <= 0) {
        // Nothing to wait for: one round per frame.
        m_inner->update(1.0f);
        if (m_target != target) {
            return;
        }
        m_inner->stop();
        m_inner->startWithTarget(target);
        m_elapsed = 0;
        return;
    }
    // A frame longer than the inner action closes several rounds, each with its full update(1),
    // stop and restart.
    while (m_elapsed + kEps >= length) {
        m_inner->update(1.0f);
        if (m_target != target) {
            return;
        }
        m_inner->stop();
        m_elapsed -= length;
        // The tolerance can close a round slightly early, which leaves a tiny negative remainder.
        if (m_elapsed < 0) {
            m_elapsed = 0;
        }
        m_inner->startWithTarget(target);
    }
    m_inner->update(static_cast<float>(m_elapsed / length));
}

// ---- eases --------------------------------------------------------------------------------------

EaseAction::EaseAction(FiniteTimeAction* inner, float rate)
    : ActionInterval(inner ? inner->duration() : 0), m_inner(inner), m_rate(rate) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_inner) {
        m_inner->startWithTarget(target);
    }
}

void EaseAction::stop() {
    if (m_inner && m_inner->target()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    if (m_inner) {
        // The end bypasses the curve, so rounding in ease() cannot keep an inner composite from
        // finishing its parts.
        m_inner->update(t >= 1.0f ? 1.0f : ease(t));
    }
}

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    return autoreleased(new EaseIn(action, rate));
}
// With rate 2, half the time gives 0.25 of the way: a rate above 1 starts slowly.
float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    return autoreleased(new EaseOut(action, rate));
}
// The inverse of the EaseIn curve for the same rate: with rate 2, a quarter of the time gives half
// the way.
float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / m_rate);
}

EaseInOut* EaseInOut::create(FiniteTimeAction* action, float rate) {
    return autoreleased(new EaseInOut(action, rate));
}
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5² = 0.125, and t =
// 0.75 gives 1 - 0.5 * 0.5² = 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, m_rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

// ---- properties ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void MoveBy::update(float t) {
    if (m_target) {
        // Sets an absolute position, so whatever else moved the node since the start is
        // overwritten.
        m_target->setPosition(m_start + m_delta * t);
    }
}

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    return autoreleased(new MoveTo(duration, destination));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Depends on where the node stands now, so it cannot be worked out at creation. A second run
    // that starts at the destination gets a zero delta.
    m_delta = m_destination - m_start;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

// Picks the shorter way round. From 350 to 10 degrees the difference is -340, which becomes +20,
// so the node turns forward through 360 instead of almost all the way back.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
    float delta = std::fmod(m_destination - m_start, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta < -180) {
        delta += 360;
    }
    m_delta = delta;
}

void RotateTo::update(float t) {
    if (m_target) {
        // Land exactly on the requested angle rather than on an equivalent one.
        m_target->setRotation(t >= 1.0f ? m_destination : m_start + m_delta * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
}

void RotateBy::update(float t) {
    if (m_target) {
        // The angle is not reduced, so a delta of 720 makes two full turns.
        m_target->setRotation(m_start + m_delta * t);
    }
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) {
    if (m_target) {
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleBy(duration, sx, sy));
}

void ScaleBy::startWithTarget(Node* target) {
    // Has to come first, since it reads the start scale that the end values are multiplied from. A
    // factor of 2 on a scale of 1.5 ends at 3, and a second run ends at 6.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the node's present opacity, so one that interrupts another does not jump.
    m_start = target->opacity();
}

void FadeTo::update(float t) {
    if (m_target) {
        m_target->setOpacity(lerpByte(m_start, m_end, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration, 255));
}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration, 0));
}

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->color();
}

void TintTo::update(float t) {
    if (m_target) {
        // Each channel is interpolated and rounded on its own.
        m_target->setColor(
            {lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t), lerpByte(m_start.b, m_end.b, t)});
    }
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

// ---- instants -------------------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (m_function) {
        // The function may destroy whatever holds this action.
        RefPtr<CallFunc> keep(this);
        // The copy is what runs, so a mutable lambda's changes to its own captures are lost before
        // the next run.
        auto function = m_function;
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (m_function && m_target) {
        RefPtr<CallFuncN> keep(this);
        // The node is held as well, because the function may remove it and still use the pointer
        // it was given.
        RefPtr<Node> node(m_target);
        auto function = m_function;
        function(node.get());
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    if (m_target) {
        // Nothing of the node or this action is touched afterwards, as the removal may release
        // both.
        m_target->removeFromParent(m_cleanup);
    }
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (m_target) {
        m_target->setVisible(true);
    }
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (m_target) {
        // The earlier visibility is not recorded, so showing the node again takes a separate call.
        m_target->setVisible(false);
    }
}

}  // namespace engine
