#pragma once
// Runs the actions of every node. Actions of a removed node stop at once and
// are freed after the update pass, so an action may end its own node.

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
    struct Entry {
        std::unique_ptr<Action> action;
        Node* target = nullptr;
        bool dead = false;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Action>> graveyard_;
    bool updating_ = false;
};

} // namespace qm
