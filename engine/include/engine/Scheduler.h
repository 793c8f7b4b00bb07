// Runs per-frame updates and timers for nodes. Owned by the director.
//
// Per frame, in this order: every scheduled update(dt) (lower priority first,
// then order of scheduling), then every timer (order of scheduling). Entries
// added during a frame first run on the next frame; entries of a paused node
// keep their elapsed time until it resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeats, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    /// Drops everything (the director's shutdown).
    void clear();

    void update(float dt);

    std::size_t entryCount() const;

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        std::uint64_t order;
        bool removed;
    };
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeatsLeft;  // Node::kRepeatForever for endless timers
        double delayLeft;
        double elapsed;
        bool waitingForDelay;
        bool removed;
        std::uint64_t generation;
    };

    void compact();

    std::vector<UpdateEntry> m_updates;
    std::vector<Timer> m_timers;
    std::uint64_t m_nextOrder = 0;
    std::uint64_t m_generation = 0;
    bool m_updating = false;
    bool m_needsCompact = false;
};

}  // namespace engine
