#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace qm {

namespace {
// Room for every action a busy scene runs at once, so that the first taps of
// a scene do not grow the lists.
constexpr size_t kReservedEntries = 256;
} // namespace

void ActionManager::Release::operator()(Action* a) const {
    if (!kept) delete a;
}

ActionManager::ActionManager() {
    entries_.reserve(kReservedEntries);
    graveyard_.reserve(kReservedEntries);
}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target || target->isRetired()) return nullptr;
    Action* raw = action.get();
    raw->startWithTarget(target);
    entries_.push_back({Held(action.release(), Release{false}), target, false});
    return raw;
}

Action* ActionManager::addKept(Action& action, Node* target) {
    if (!target || target->isRetired()) return nullptr;
    // One entry per action: a restart ends the run still going.
    for (auto& e : entries_)
        if (!e.dead && e.action.get() == &action) {
            e.action->stop();
            e.dead = true;
        }
    if (!updating_) compact();
    action.startWithTarget(target);
    entries_.push_back({Held(&action, Release{true}), target, false});
    return &action;
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (!e.dead && e.action.get() == action) {
            e.action->stop();
            e.dead = true;
        }
    if (!updating_) compact();
}

void ActionManager::removeAll(const Node* target, bool stopActions) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target) {
            e.dead = true;
            if (stopActions) e.action->stop();
        }
    if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) {
            e.action->stop();
            e.dead = true;
            break;
        }
    if (!updating_) compact();
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](auto& e) { return !e.dead && e.target == target; }));
}

size_t ActionManager::totalCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.dead; }));
}

void ActionManager::compact() {
    for (auto& e : entries_)
        if (e.dead && e.action) graveyard_.push_back(std::move(e.action));
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.dead; }),
                   entries_.end());
    if (!updating_) graveyard_.clear();
}

void ActionManager::update(float dtSec) {
    updating_ = true;
    // Actions started by callbacks during this pass begin next frame. Entries
    // may be appended while we run, so index instead of iterating.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        Action* a = entries_[i].action.get();
        a->step(dtSec);
        // The step may have removed this entry (or its node) through a callback.
        if (!entries_[i].dead && a->isDone()) {
            entries_[i].dead = true;
            a->stop();
        }
    }
    updating_ = false;
    compact();
}

} // namespace qm
