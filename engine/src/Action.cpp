/*
 * Turns frame time into the 0 to 1 progress that update() receives, while an instant action jumps
 * to 1 and is done in its first step.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    // Tested before the division below, so a zero duration finishes here.
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_done = true;
        update(1.0f);
    } else {
        update(static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0)));
    }
}

bool ActionInterval::isDone() const {
    return m_done;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

}  // namespace engine
