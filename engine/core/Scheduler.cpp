#include "engine/core/Scheduler.h"

#include "engine/base/Math.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace qm {

namespace {
// A scene's first taps start timers (a texture change, a burst's tick) that
// must not be the ones that grow the lists or a key: room for a busy scene's
// timers, and spare ones whose keys hold any name the engine and game use.
constexpr size_t kReservedTimers = 128;
constexpr size_t kSpareTimers = 32;
constexpr size_t kKeyRoom = 47;
} // namespace

Scheduler::Scheduler() {
    timers_.reserve(kReservedTimers);
    spare_.reserve(kReservedTimers);
    for (size_t i = 0; i < kSpareTimers; ++i) {
        spare_.push_back(std::make_unique<Timer>());
        spare_.back()->key.reserve(kKeyRoom);
    }
}

Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(const Node* target, std::string_view key, std::function<void(float)> fn,
                         float intervalSec, unsigned repeat, float delaySec) {
    if (target && target->isRetired()) return;
    Timer* t = find(target, key);
    if (t) {
        // A callback may be running right now; keep its std::function alive by
        // retiring the old timer and starting a fresh one.
        t->dead = true;
    }
    std::unique_ptr<Timer> nt;
    if (spare_.empty()) {
        nt = std::make_unique<Timer>();
    } else {
        nt = std::move(spare_.back());
        spare_.pop_back();
    }
    nt->target = target;
    nt->key.assign(key); // into the room the old key left
    nt->fn = std::move(fn);
    nt->intervalSec = std::max(0.0f, intervalSec);
    nt->repeat = repeat;
    nt->delaySec = std::max(0.0f, delaySec);
    nt->elapsedSec = 0;
    nt->runs = 0;
    nt->waitingForDelay = delaySec > 0;
    nt->dead = false;
    timers_.push_back(std::move(nt));
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    if (Timer* t = find(target, key)) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

size_t Scheduler::timerCount() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::compact() {
    const size_t firstRetired = spare_.size();
    size_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->dead)
            spare_.push_back(std::move(timers_[i]));
        else if (i != kept)
            timers_[kept++] = std::move(timers_[i]);
        else
            ++kept;
    }
    timers_.resize(kept);
    // What the callbacks captured goes now, not at the timers' reuse.
    for (size_t i = firstRetired; i < spare_.size(); ++i)
        spare_[i]->fn = nullptr;
}

void Scheduler::update(float dtSec) {
    bool outer = !updating_;
    updating_ = true;
    // Timers added by callbacks wait for the next frame.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead) continue;
        t->elapsedSec += dtSec;
        if (t->waitingForDelay) {
            if (t->elapsedSec + kTimeEpsilonSec < t->delaySec) continue;
            t->waitingForDelay = false;
        } else if (t->intervalSec > 0 && t->elapsedSec + kTimeEpsilonSec < t->intervalSec) {
            continue;
        }
        float elapsed = t->elapsedSec;
        t->elapsedSec =
            (t->intervalSec > 0 && t->runs > 0) ? std::max(0.0f, t->elapsedSec - t->intervalSec) : 0;
        bool last = t->repeat != Node::kRepeatForever && t->runs >= t->repeat;
        ++t->runs;
        // Marked before the call so that a callback scheduling its own key
        // again gets a new timer instead of being cancelled afterwards.
        if (last) t->dead = true;
        t->fn(elapsed);
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

} // namespace qm
