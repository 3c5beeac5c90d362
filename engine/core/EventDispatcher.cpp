#include "engine/core/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace qm {

TouchListener* EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    if (!node || node->isRetired()) return nullptr;
    auto l = std::make_unique<TouchListener>(std::move(listener));
    TouchListener* raw = l.get();
    touches_.push_back({node, std::move(l), false});
    ++node->listenerCount;
    return raw;
}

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
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](auto& e) { return e.dead; }),
                   touches_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](auto& e) { return e.dead; }), keys_.end());
    for (auto& a : active_)
        a.owners.erase(
            std::remove_if(a.owners.begin(), a.owners.end(), [&](TouchListener* l) { return !alive(l); }),
            a.owners.end());
}

bool EventDispatcher::alive(TouchListener* l) const {
    for (auto& e : touches_)
        if (!e.dead && e.listener.get() == l) return true;
    return false;
}

template <class F> void EventDispatcher::dispatch(F&& handlers) {
    ++dispatching_;
    // Nodes removed by a handler stay allocated until the outermost section.
    director_.guarded(handlers);
    if (--dispatching_ == 0) compact();
}

void EventDispatcher::setEnabled(bool on) {
    const bool wasOn = enabled_;
    // Set first: a cancel handler that switches input off again is a no-op,
    // one that switches it back on wins.
    enabled_ = on;
    if (!wasOn || on) return;
    // Owners must hear that their touches will not end normally. The touch
    // being handed out right now is among them: it is in progress too.
    std::vector<Active> cancelled;
    cancelled.swap(active_);
    dispatch([&] {
        for (auto& a : cancelled)
            for (TouchListener* l : a.owners)
                if (alive(l) && l->onCancelled) l->onCancelled(a.touch);
    });
}

bool EventDispatcher::accepting() const {
    return enabled_ && director_.runningScene() && !director_.isInTransition() &&
           !director_.hasPendingScene();
}

bool EventDispatcher::shown(const Node* node) const {
    const Node* root = node;
    while (root && root->parent())
        root = root->parent();
    return root && (root == director_.runningScene() || root == director_.overlay());
}

EventDispatcher::Active* EventDispatcher::find(int id) {
    for (auto& a : active_)
        if (a.touch.id == id) return &a;
    return nullptr;
}

EventDispatcher::Active* EventDispatcher::findSerial(uint64_t serial) {
    for (auto& a : active_)
        if (a.serial == serial) return &a;
    return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 p) {
    if (!accepting()) return;
    if (find(id)) finish(id, p, true);
    if (!accepting()) return; // the cancel may have switched input off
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
    std::vector<TouchListener*> asked(order_.rbegin(), order_.rend());
    // In progress from now on, so that switching input off from a began
    // handler cancels it like any other. Never hold a pointer into active_
    // across a handler: handlers add and remove touches.
    const uint64_t serial = ++serial_;
    const Touch touch{id, p, p, p};
    active_.push_back({serial, touch, {}});
    dispatch([&] {
        for (TouchListener* l : asked) {
            if (!alive(l) || !l->onBegan) continue;
            const bool claims = l->onBegan(touch);
            Active* a = findSerial(serial);
            if (!a) {
                // Cancelled while being handed out: a listener that claimed it
                // just now owned it for an instant and hears it cancelled too.
                if (claims && alive(l) && l->onCancelled) l->onCancelled(touch);
                return;
            }
            if (!claims) continue;
            a->owners.push_back(l);
            if (l->swallowTouches) break;
        }
    });
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& a) { return a.serial == serial; });
    if (it != active_.end() && it->owners.empty()) active_.erase(it);
}

void EventDispatcher::touchMoved(int id, Vec2 p) {
    Active* a = find(id);
    if (!a) return;
    a->touch.previousLocation = a->touch.location;
    a->touch.location = p;
    const Touch t = a->touch;
    const uint64_t serial = a->serial;
    // Handlers may end touches or remove listeners, so they are called from
    // a copy. The outermost dispatch reuses one buffer: a drag sends a move
    // every frame and must not allocate for it.
    std::vector<TouchListener*> nested;
    std::vector<TouchListener*>& owners = dispatching_ == 0 ? movedOwners_ : nested;
    owners.assign(a->owners.begin(), a->owners.end());
    dispatch([&] {
        for (TouchListener* l : owners) {
            if (!findSerial(serial)) break; // ended or cancelled by a handler
            if (alive(l) && l->onMoved) l->onMoved(t);
        }
    });
}

void EventDispatcher::finish(int id, Vec2 p, bool cancelled) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& a) { return a.touch.id == id; });
    if (it == active_.end()) return;
    Active a = std::move(*it);
    active_.erase(it);
    a.touch.previousLocation = a.touch.location;
    a.touch.location = p;
    dispatch([&] {
        for (TouchListener* l : a.owners) {
            if (!alive(l)) continue;
            auto& fn = cancelled ? l->onCancelled : l->onEnded;
            if (fn) fn(a.touch);
        }
    });
}

// No touch is in progress while input is off (switching it off cancels them
// all), so an end always reaches the owners of a touch that began.
void EventDispatcher::touchEnded(int id, Vec2 p) {
    finish(id, p, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 p) {
    finish(id, p, true);
}

const EventDispatcher::KeyEntry* EventDispatcher::entryOf(KeyListener* l) const {
    for (auto& e : keys_)
        if (!e.dead && e.listener.get() == l) return &e;
    return nullptr;
}

void EventDispatcher::dispatchKey(KeyCode k, bool pressed) {
    if (!accepting()) return;
    std::vector<KeyListener*> ls;
    for (auto& e : keys_)
        if (!e.dead && shown(e.node)) ls.push_back(e.listener.get());
    dispatch([&] {
        for (KeyListener* l : ls) {
            // A handler before this one may have switched input off, replaced
            // the scene or removed this listener's node.
            if (!accepting()) break;
            const KeyEntry* e = entryOf(l);
            if (!e || !shown(e->node)) continue;
            auto& fn = pressed ? l->onPressed : l->onReleased;
            if (fn) fn(k);
        }
    });
}

void EventDispatcher::keyPressed(KeyCode k) {
    dispatchKey(k, true);
}

void EventDispatcher::keyReleased(KeyCode k) {
    dispatchKey(k, false);
}

} // namespace qm
