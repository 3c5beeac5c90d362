#pragma once
// Runs the actions of every node. Actions of a removed node stop at once and
// are freed after the update pass, so an action may end its own node. A kept
// action (addKept) belongs to its caller and is only let go: a scene that
// plays the same pulse or flight at every tap builds it once, and a tap then
// allocates nothing.

#include <memory>
#include <vector>

namespace qm {

class Action;
class Node;

class ActionManager {
public:
    // Out of line: the entries own Actions, complete only in the .cpp.
    ActionManager();
    ~ActionManager();

    Action* add(std::unique_ptr<Action> action, Node* target);
    // Runs an action its caller owns and keeps alive while it runs; it starts
    // over from its beginning. Running it again while it still runs restarts it.
    Action* addKept(Action& action, Node* target);
    void remove(Action* action);
    // stopActions: let each action finish its business (an animation puts its
    // first picture back). Never while the node is being destroyed.
    void removeAll(const Node* target, bool stopActions = false);
    void removeByTag(int tag, const Node* target);
    Action* getByTag(int tag, const Node* target) const;
    int count(const Node* target) const;
    size_t totalCount() const;

    void update(float dtSec);

private:
    // Frees what the manager was given, lets go of what it was lent.
    struct Release {
        bool kept = false;
        void operator()(Action* a) const;
    };
    using Held = std::unique_ptr<Action, Release>;
    struct Entry {
        Held action;
        Node* target = nullptr;
        bool dead = false;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Held> graveyard_;
    bool updating_ = false;
};

} // namespace qm
