#pragma once
// Actions change a node over time. Every action here is finite except
// RepeatForever; instant actions are finite actions of zero duration.

#include <cstddef>
#include <memory>

namespace qm {

class Node;

// Actions are made and freed all through play (a tap's sequence, a step's
// fade): their memory is kept for the next ones of about the same size, so
// play allocates only when more of them are alive at once than ever before.
// Blocks of up to kMaxActionBlock bytes; larger ones come from the heap.
inline constexpr size_t kMaxActionBlock = 256;
void* takeActionBlock(size_t bytes);
void giveActionBlock(void* block, size_t bytes);

// The same memory for what a composite action holds (its list of actions).
template <class T> struct ActionAllocator {
    using value_type = T;
    ActionAllocator() = default;
    template <class U> ActionAllocator(const ActionAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(takeActionBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { giveActionBlock(p, n * sizeof(T)); }
    template <class U> bool operator==(const ActionAllocator<U>&) const { return true; }
};

class Action {
public:
    virtual ~Action() = default;
    static void* operator new(size_t bytes) { return takeActionBlock(bytes); }
    static void operator delete(void* p, size_t bytes) { giveActionBlock(p, bytes); }
    virtual void startWithTarget(Node* target) {
        target_ = target;
        stopped_ = false;
    }
    // Ends the action where it stands; once is enough. A callback run by
    // the action may stop it (stopping its node's actions): a composite
    // checks isStopped() after every child it runs and returns at once, so
    // nothing after the stop runs, in this frame or later.
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        onStop();
    }
    bool isStopped() const { return stopped_; }
    // Advances by dt seconds.
    virtual void step(float dtSec) = 0;
    virtual bool isDone() const = 0;
    virtual std::unique_ptr<Action> clone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    // A composite stops the child it is running, so that a stop reaches
    // every level of the chain that is on the stack.
    virtual void onStop() {}

    Node* target_ = nullptr;
    int tag_ = -1;

private:
    bool stopped_ = false;
};

class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float durationSec) : durationSec_(durationSec > 0 ? durationSec : 0) {}
    float duration() const { return durationSec_; }

    void startWithTarget(Node* target) override;
    void step(float dtSec) override;
    bool isDone() const override { return elapsedSec_ >= durationSec_ && started_; }
    // t runs from 0 to 1 over the duration.
    virtual void update(float t) = 0;
    std::unique_ptr<Action> clone() const override { return cloneFinite(); }
    virtual std::unique_ptr<FiniteTimeAction> cloneFinite() const = 0;
    float elapsed() const { return elapsedSec_; }

protected:
    // After running a child: true when a callback in it stopped this action
    // or removed the node, and nothing more may run.
    bool haltedByCallback() const;

    float durationSec_;
    float elapsedSec_ = 0;
    bool started_ = false;
};

using ActionPtr = std::unique_ptr<FiniteTimeAction>;

} // namespace qm
