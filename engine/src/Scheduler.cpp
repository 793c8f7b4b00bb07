/*
 * Runs per-frame node updates in priority order, then keyed timers, once for each call of
 * update(). Both lists mark entries as removed first and erase them in compact(), because a
 * callback may unschedule things while update() is walking the lists by index. While m_updating is
 * set, the unschedule methods leave the erasing to the end of the frame. Time reaches the timers
 * only through the dt given to update().
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

namespace {
// A null target counts as running, so a timer without a node is not held back.
bool isPaused(const Node* target) {
    return target && target->isSchedulerAndActionsPaused();
}
}  // namespace

void Scheduler::scheduleUpdate(Node* target, int priority) {
    for (auto& entry : m_updates) {
        // A marked entry does not count, so a node that unscheduled itself earlier in the frame
        // gets a fresh entry.
        if (entry.target == target && !entry.removed) {
            entry.priority = priority;
            return;
        }
    }
    // The rising order number breaks ties: nodes of equal priority run in the order they were
    // scheduled. With priorities 0, 0, 5 in the list, a new 0 goes third, before the 5.
    UpdateEntry entry{target, priority, m_nextOrder++, false};
    auto position =
        std::upper_bound(m_updates.begin(), m_updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    if (m_updating) {
        // Don't shift the list that is being walked; the new entry waits for the
        // next frame at the end and is sorted in when the list is compacted.
        m_updates.push_back(entry);
        m_needsCompact = true;
    } else {
        m_updates.insert(position, entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& entry : m_updates) {
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            m_needsCompact = true;
        }
    }
    if (!m_updating) {
        compact();
    }
}

// A target and key name one live timer, so an earlier one is marked removed first. The count is of
// firings after the first: repeats 2 fires three times, repeats 0 once.
void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                         unsigned repeats, float delay) {
    for (auto& timer : m_timers) {
        if (timer.target == target && timer.key == key && !timer.removed) {
            timer.removed = true;
            m_needsCompact = true;
        }
    }
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    // An interval of zero or less fires on every frame that the target is not paused.
    timer.interval = interval > 0 ? interval : 0;
    timer.repeatsLeft = repeats;
    timer.delayLeft = delay > 0 ? delay : 0;
    timer.elapsed = 0;
    // With a delay the first firing comes when the delay ends; without one it comes after a full
    // interval.
    timer.waitingForDelay = delay > 0;
    timer.removed = false;
    timer.generation = ++m_generation;
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& timer : m_timers) {
        if (timer.target == target && timer.key == key && !timer.removed) {
            timer.removed = true;
            m_needsCompact = true;
        }
    }
    if (!m_updating) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& timer) {
        return timer.target == target && timer.key == key && !timer.removed;
    });
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& entry : m_updates) {
        if (entry.target == target) {
            entry.removed = true;
            m_needsCompact = true;
        }
    }
    for (auto& timer : m_timers) {
        if (timer.target == target) {
            timer.removed = true;
            m_needsCompact = true;
        }
    }
    if (!m_updating) {
        compact();
    }
}

void Scheduler::clear() {
    m_updates.clear();
    m_timers.clear();
    m_needsCompact = false;
}

std::size_t Scheduler::entryCount() const {
    std::size_t count = 0;
    for (const auto& entry : m_updates) {
        count += entry.removed ? 0 : 1;
    }
    for (const auto& timer : m_timers) {
        count += timer.removed ? 0 : 1;
    }
    return count;
}

void Scheduler::update(float dt) {
    m_updating = true;
    // Entries added during this frame start on the next one.
    const std::size_t updateCount = m_updates.size();
    // Indexes are used because a node's update may schedule another and so reallocate the vector.
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (m_updates[i].removed || isPaused(m_updates[i].target)) {
            continue;
        }
        // The node's update may release the last reference to the node itself.
        RefPtr<Node> keep(m_updates[i].target);
        m_updates[i].target->update(dt);
    }

    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = &m_timers[i];
        // A paused timer gains no elapsed time, so it resumes with the same wait left.
        if (timer->removed || isPaused(timer->target)) {
            continue;
        }
        timer->elapsed += dt;
        bool fire = false;
        if (timer->waitingForDelay) {
            // The small tolerance absorbs rounding in the summed frame times, which could
            // otherwise push a firing to the next frame.
            if (timer->elapsed + 1e-5 >= timer->delayLeft) {
                fire = true;
                timer->waitingForDelay = false;
                // Overshoot counts towards the first interval: delay 1, interval 0.5 and elapsed
                // 1.2 leave 0.2, so 0.3 more is needed.
                timer->elapsed = std::min<double>(timer->elapsed - timer->delayLeft, timer->interval);
            }
        } else if (timer->elapsed + 1e-5 >= timer->interval) {
            // One firing a frame at most: interval 0.1 and elapsed 0.35 leave 0.1, so the timer is
            // due again next frame.
            fire = true;
            // Keep the overshoot so that the average period is right, but never
            // build up a backlog of more than one interval.
            timer->elapsed = std::min<double>(timer->elapsed - timer->interval, timer->interval);
        }
        if (!fire) {
            continue;
        }
        bool last = timer->repeatsLeft == 0;
        if (!last && timer->repeatsLeft != Node::kRepeatForever) {
            --timer->repeatsLeft;
        }
        // Marked before the callback runs, so the callback can schedule the same key again and
        // isScheduled() already says no.
        if (last) {
            timer->removed = true;
            m_needsCompact = true;
        }
        // Copy what the call needs: the callback may schedule more timers,
        // which can move the vector.
        std::function<void(float)> callback = timer->callback;
        RefPtr<Node> keep(timer->target);
        // The timer pointer must not be used from here on. The callback gets the frame's dt, not
        // the timer's interval.
        callback(dt);
    }
    m_updating = false;
    if (m_needsCompact) {
        compact();
    }
}

void Scheduler::compact() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                    m_updates.end());
    // Puts entries that were appended during a frame in their place by priority, then by order.
    std::stable_sort(m_updates.begin(), m_updates.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                   m_timers.end());
    m_needsCompact = false;
}

}  // namespace engine
