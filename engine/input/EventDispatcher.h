#pragma once
// Delivers touches and keys to listeners attached to nodes of the running
// scene. Touches go in reverse draw order (what is drawn on top is asked
// first); a listener whose began handler returns true owns that touch's moves
// and end, and a swallowing owner hides the touch from everything below it.

#include "engine/input/Touch.h"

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

    // Off: every touch and key is dropped (touches in progress are cancelled).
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
        Touch touch;
        std::vector<TouchListener*> owners;
    };
    bool accepting() const;
    Active* find(int id);
    void finish(int id, Vec2 p, bool cancelled);
    void dispatchKey(KeyCode k, bool pressed);
    bool alive(TouchListener* l) const;
    void compact();

    Director& director_;
    std::vector<TouchEntry> touches_;
    std::vector<KeyEntry> keys_;
    std::vector<Active> active_;
    std::vector<TouchListener*> order_; // reused between touches
    std::vector<TouchListener*> movedOwners_; // reused between moves
    bool enabled_ = true;
    int dispatching_ = 0;
};

} // namespace qm
