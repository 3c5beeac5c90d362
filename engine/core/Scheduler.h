#pragma once
// Per-frame and interval callbacks. A timer is identified by its target node
// and key; scheduling an existing key again restarts it with the new timing,
// so a pending one-shot never runs twice.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Node;

class Scheduler {
public:
    Scheduler();

    // interval 0 = every frame; repeat = extra runs after the first
    // (Node::kRepeatForever for no limit); delay before the first run.
    void schedule(const Node* target, std::string_view key, std::function<void(float)> fn, float intervalSec,
                  unsigned repeat, float delaySec);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;
    size_t timerCount() const;

    // Runs every due callback with the time elapsed since its previous run.
    void update(float dtSec);

private:
    struct Timer {
        const Node* target = nullptr;
        std::string key;
        std::function<void(float)> fn;
        float intervalSec = 0;
        unsigned repeat = 0;
        float delaySec = 0;
        float elapsedSec = 0;
        unsigned runs = 0;
        bool waitingForDelay = false;
        bool dead = false;
    };
    Timer* find(const Node* target, std::string_view key);
    const Timer* find(const Node* target, std::string_view key) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    // Retired timers, handed to the next schedule: bursts and effects restart
    // their timers in play, which must not allocate.
    std::vector<std::unique_ptr<Timer>> spare_;
    bool updating_ = false;
};

} // namespace qm
