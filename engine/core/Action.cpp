#include "engine/core/Action.h"

#include "engine/base/Math.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace qm {

namespace {

constexpr size_t kGrain = 16, kSizes = kMaxActionBlock / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// A list of freed blocks for each size, in steps of kGrain bytes.
struct FreeBlocks {
    std::mutex lock;
    FreeBlock* head[kSizes] = {};
};

FreeBlocks& freeBlocks() {
    // Never destroyed: actions are freed during the program's own exit too.
    static FreeBlocks* blocks = new FreeBlocks;
    return *blocks;
}

// Under the sanitizers every block comes from the heap, so that they see
// each action's lifetime.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kReuse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif
#else
constexpr bool kReuse = true;
#endif

} // namespace

void* takeActionBlock(size_t bytes) {
    const size_t size = (bytes + kGrain - 1) / kGrain;
    if (!kReuse || size == 0 || size > kSizes) return ::operator new(bytes);
    FreeBlocks& f = freeBlocks();
    {
        std::lock_guard<std::mutex> hold(f.lock);
        if (FreeBlock* b = f.head[size - 1]) {
            f.head[size - 1] = b->next;
            return b;
        }
    }
    return ::operator new(size* kGrain);
}

void giveActionBlock(void* block, size_t bytes) {
    if (!block) return;
    const size_t size = (bytes + kGrain - 1) / kGrain;
    if (!kReuse || size == 0 || size > kSizes) {
        ::operator delete(block);
        return;
    }
    FreeBlocks& f = freeBlocks();
    std::lock_guard<std::mutex> hold(f.lock);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = f.head[size - 1];
    f.head[size - 1] = b;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedSec_ = 0;
    started_ = true;
}

bool FiniteTimeAction::haltedByCallback() const {
    return isStopped() || (target_ && target_->isRetired());
}

void FiniteTimeAction::step(float dtSec) {
    // Time counts from the start: the first step shows t = dt, so a 1 s
    // action takes one second of frames from the frame it was started in
    // (the ActionManager holds actions started during its own pass back to
    // the next frame).
    elapsedSec_ += dtSec;
    if (elapsedSec_ + kTimeEpsilonSec >= durationSec_) elapsedSec_ = std::max(elapsedSec_, durationSec_);
    float t = durationSec_ > 0 ? std::clamp(elapsedSec_ / durationSec_, 0.0f, 1.0f) : 1.0f;
    if (durationSec_ <= 0) elapsedSec_ = 0;
    update(t);
}

} // namespace qm
