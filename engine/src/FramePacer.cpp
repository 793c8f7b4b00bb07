/*
 * Sleeps until each frame is due, moving the due time by whole intervals so that small delays do
 * not add up.
 */
#include "engine/FramePacer.h"

#include <utility>

namespace engine {

FramePacer::FramePacer(Clock now, Sleep sleep) : m_now(std::move(now)), m_sleep(std::move(sleep)), m_due(m_now()) {}

void FramePacer::waitForNextFrame(double interval) {
    m_due += interval;
    const double now = m_now();
    if (now < m_due) {
        m_sleep(m_due - now);
    } else if (now - m_due > interval) {
        // More than one interval late: restart the schedule from now, or the following frames
        // would run without sleeping to catch up.
        m_due = now;
    }
}

}  // namespace engine
