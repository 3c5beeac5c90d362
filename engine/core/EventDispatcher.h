#pragma once
// Delivers touches and keys to listeners attached to nodes of the running
// scene (and of the overlay above it). Touches go in reverse draw order (what
// is drawn on top is asked first); a listener whose began handler returns true
// owns that touch's moves and end, and a swallowing owner hides the touch from
// everything below it. Keys go to the key listeners in the order they were
// added. Nothing new is delivered while a transition runs or a replacement
// scene waits for the next frame.
//
// Re-entrancy, one rule for every path (touch began, moved, ended, cancelled,
// keys, switching input off): handlers run inside dispatch(), which counts
// its depth. A handler may remove any listener, its own included, end or
// cancel touches, switch input off or start another dispatch: a removed
// listener is only marked, and freed once the outermost dispatch returns.
// A touch is in progress from the moment it is handed out until its end or
// cancel; no handler hears of it after it was cancelled.

#include "engine/core/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

class Director;
class Node;

struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;
};

struct KeyListener {
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
};

class EventDispatcher {
public:
    explicit EventDispatcher(Director& d) : director_(d) {}

    // Listeners live until removed or until their node is removed.
    TouchListener* addTouchListener(Node* node, TouchListener listener);
    KeyListener* addKeyListener(Node* node, KeyListener listener);
    void removeListeners(Node* node);
    void removeTouchListener(TouchListener* l);

    // Off: every touch and key is dropped, and the touches in progress are
    // cancelled, the one whose began handler switched input off included.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    void keyPressed(KeyCode k);
    void keyReleased(KeyCode k);

    size_t touchListenerCount() const;

private:
    struct TouchEntry {
        Node* node = nullptr;
        std::unique_ptr<TouchListener> listener;
        bool dead = false;
    };
    struct KeyEntry {
        Node* node = nullptr;
        std::unique_ptr<KeyListener> listener;
        bool dead = false;
    };
    struct Active {
        uint64_t serial = 0; // tells a touch from a later one with the same id
        Touch touch;
        std::vector<TouchListener*> owners;
    };
    template <class F> void dispatch(F&& handlers);
    bool accepting() const;
    bool shown(const Node* node) const;
    Active* find(int id);
    Active* findSerial(uint64_t serial);
    void finish(int id, Vec2 p, bool cancelled);
    void dispatchKey(KeyCode k, bool pressed);
    bool alive(TouchListener* l) const;
    const KeyEntry* entryOf(KeyListener* l) const;
    void compact();

    Director& director_;
    std::vector<TouchEntry> touches_;
    std::vector<KeyEntry> keys_;
    std::vector<Active> active_;
    std::vector<TouchListener*> order_;       // reused between touches
    std::vector<TouchListener*> movedOwners_; // reused between moves
    uint64_t serial_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0; // depth of handler calls on the stack
};

} // namespace qm
