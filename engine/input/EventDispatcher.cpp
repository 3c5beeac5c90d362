/*
 * Keeps touch and key listeners with their nodes and routes input to them. touchBegan gathers the
 * listeners of the running scene and the overlay and asks them from the top down; those that claim
 * the touch go into active_, where later moves and the end find them by touch id. Removal marks an
 * entry dead and compact erases it once dispatching_ is back at zero, so the raw pointers a
 * running touch or key dispatch holds do not dangle.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace qm {

// The listener sits in its own heap block, so the returned pointer survives growth of touches_ and
// ends when the entry is erased. A null or retired node gets null.
TouchListener* EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    if (!node || node->isRetired()) return nullptr;
    auto l = std::make_unique<TouchListener>(std::move(listener));
    TouchListener* raw = l.get();
    touches_.push_back({node, std::move(l), false});
    ++node->listenerCount;
    return raw;
}

// Key listeners stay out of listenerCount, which touchBegan uses to skip nodes without touch
// listeners.
KeyListener* EventDispatcher::addKeyListener(Node* node, KeyListener listener) {
    if (!node || node->isRetired()) return nullptr;
    auto l = std::make_unique<KeyListener>(std::move(listener));
    KeyListener* raw = l.get();
    keys_.push_back({node, std::move(l), false});
    return raw;
}

void EventDispatcher::removeListeners(Node* node) {
    for (auto& e : touches_)
        if (!e.dead && e.node == node) {
            // The dead check above keeps a second removal during one dispatch from lowering the
            // count twice.
            e.dead = true;
            --node->listenerCount;
        }
    for (auto& e : keys_)
        if (e.node == node) e.dead = true;
    if (!dispatching_) compact();
}

void EventDispatcher::removeTouchListener(TouchListener* l) {
    for (auto& e : touches_)
        if (!e.dead && e.listener.get() == l) {
            e.dead = true;
            --e.node->listenerCount;
        }
    if (!dispatching_) compact();
}

size_t EventDispatcher::touchListenerCount() const {
    return size_t(std::count_if(touches_.begin(), touches_.end(), [](auto& e) { return !e.dead; }));
}

void EventDispatcher::compact() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](auto& e) { return e.dead; }), touches_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](auto& e) { return e.dead; }), keys_.end());
    // Owners are pruned right after the erase, before a new listener can take a freed address and
    // pass for an old owner.
    for (auto& a : active_)
        a.owners.erase(std::remove_if(a.owners.begin(), a.owners.end(), [&](TouchListener* l) { return !alive(l); }),
                       a.owners.end());
}

bool EventDispatcher::alive(TouchListener* l) const {
    for (auto& e : touches_)
        if (!e.dead && e.listener.get() == l) return true;
    return false;
}

void EventDispatcher::setEnabled(bool on) {
    if (enabled_ && !on) {
        // Owners must hear that their touches will not end normally.
        std::vector<Active> cancelled;
        cancelled.swap(active_);
        for (auto& a : cancelled)
            for (TouchListener* l : a.owners)
                if (alive(l) && l->onCancelled) director_.guarded([&] { l->onCancelled(a.touch); });
    }
    enabled_ = on;
}

bool EventDispatcher::accepting() const { return enabled_ && !director_.isInTransition() && director_.runningScene(); }

EventDispatcher::Active* EventDispatcher::find(int id) {
    for (auto& a : active_)
        if (a.touch.id == id) return &a;
    return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 p) {
    if (!accepting()) return;
    // The id comes again while its old touch is still active: the old owners get onCancelled
    // first, so they are not left waiting for an end.
    if (find(id)) finish(id, p, true);
    // Collect listeners in draw order, then ask from the top down.
    order_.clear();
    auto collect = [&](Node& n) {
        if (n.listenerCount == 0) return;
        for (auto& e : touches_)
            if (!e.dead && e.node == &n && e.listener->enabled) order_.push_back(e.listener.get());
    };
    director_.runningScene()->forEachInDrawOrder(collect, false);
    // The overlay (host dialogs) is drawn last, so it is asked first.
    if (Node* overlay = director_.overlay()) overlay->forEachInDrawOrder(collect, false);
    Active a;
    a.touch = {id, p, p, p};
    // With order_ {A, B, C}, C drawn last, asked is {C, B, A}; if B claims and swallows, A is not
    // asked. The copy also lets a handler start another touch, which refills order_.
    std::vector<TouchListener*> asked(order_.rbegin(), order_.rend());
    ++dispatching_;
    director_.guarded([&] {
        for (TouchListener* l : asked) {
            if (!alive(l) || !l->onBegan) continue;
            if (l->onBegan(a.touch)) {
                a.owners.push_back(l);
                if (l->swallowTouches) break;
            }
        }
    });
    --dispatching_;
    // A touch nobody claimed is not recorded, so its moves and end are dropped. compact comes
    // after this push to prune an owner that was removed during onBegan.
    if (!a.owners.empty()) active_.push_back(std::move(a));
    if (!dispatching_) compact();
}

void EventDispatcher::touchMoved(int id, Vec2 p) {
    if (!enabled_) return;
    Active* a = find(id);
    if (!a) return;
    a->touch.previousLocation = a->touch.location;
    a->touch.location = p;
    // A handler may change active_ and invalidate the pointer, so the touch is copied out first.
    Touch t = a->touch;
    // Handlers may end touches or remove listeners, so they are called from
    // a copy. The outermost dispatch reuses one buffer: a drag sends a move
    // every frame and must not allocate for it.
    std::vector<TouchListener*> nested;
    std::vector<TouchListener*>& owners = dispatching_ == 0 ? movedOwners_ : nested;
    owners.assign(a->owners.begin(), a->owners.end());
    ++dispatching_;
    director_.guarded([&] {
        for (TouchListener* l : owners)
            if (alive(l) && l->onMoved) l->onMoved(t);
    });
    --dispatching_;
    if (!dispatching_) compact();
}

void EventDispatcher::finish(int id, Vec2 p, bool cancelled) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& a) { return a.touch.id == id; });
    if (it == active_.end()) return;
    Active a = std::move(*it);
    // The record goes before the handlers run, so one that ends the same id again finds nothing
    // and no owner hears the end twice.
    active_.erase(it);
    a.touch.previousLocation = a.touch.location;
    a.touch.location = p;
    ++dispatching_;
    director_.guarded([&] {
        for (TouchListener* l : a.owners) {
            if (!alive(l)) continue;
            auto& fn = cancelled ? l->onCancelled : l->onEnded;
            if (fn) fn(a.touch);
        }
    });
    --dispatching_;
    if (!dispatching_) compact();
}

void EventDispatcher::touchEnded(int id, Vec2 p) {
    if (!enabled_) return;
    finish(id, p, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 p) { finish(id, p, true); }

void EventDispatcher::dispatchKey(KeyCode k, bool pressed) {
    if (!accepting()) return;
    // Pointers are gathered first because a handler may add a listener and so reallocate keys_;
    // the newcomer hears the next key.
    std::vector<KeyListener*> ls;
    for (auto& e : keys_)
        if (!e.dead) ls.push_back(e.listener.get());
    ++dispatching_;
    director_.guarded([&] {
        for (KeyListener* l : ls) {
            auto& fn = pressed ? l->onPressed : l->onReleased;
            if (fn) fn(k);
        }
    });
    --dispatching_;
    if (!dispatching_) compact();
}

void EventDispatcher::keyPressed(KeyCode k) { dispatchKey(k, true); }

void EventDispatcher::keyReleased(KeyCode k) { dispatchKey(k, false); }

} // namespace qm
