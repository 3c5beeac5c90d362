/*
 * Builds a frame list from files and plays it on a sprite as a timed action. Starting remembers
 * the sprite's texture, update turns progress into a frame index and sets a texture only when that
 * index changes, and stopping can put the first texture back. On a node that is not a Sprite it
 * only takes up its time.
 */
#include "engine/core/Animation.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace qm {

Animation Animation::fromFiles(const std::vector<std::string>& files, float delayPerFrameSec,
                               unsigned loops) {
    Animation a;
    a.delayPerFrameSec = delayPerFrameSec;
    a.loops = loops;
    if (Director* d = Director::current())
        for (auto& f : files)
            if (auto t = d->textures().get(f)) a.frames.push_back(std::move(t));
    return a;
}

Animate::Animate(Animation anim)
    : FiniteTimeAction(anim.frames.size() * anim.delayPerFrameSec * std::max(1u, anim.loops)),
      anim_(std::move(anim)) {}

void Animate::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Matches no index, so the first update sets a picture even for frame 0.
    lastFrame_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(t)) original_ = s->texture();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    int n = int(anim_.frames.size());
    if (!s || n == 0) return;
    int total = n * int(std::max(1u, anim_.loops));
    // A frame that is due within the time tolerance shows now, not a frame late.
    float slots = anim_.delayPerFrameSec > 0 ? (t * durationSec_ + kTimeEpsilonSec) / anim_.delayPerFrameSec
                                             : t * total;
    // With 4 frames and 2 loops total is 8: slot 5 shows frame 5 % 4 = 1, and slot 8, reached at
    // the end, is held at 7 so the last frame stays.
    int idx = std::min(total - 1, int(slots));
    if (idx == lastFrame_) return;
    lastFrame_ = idx;
    s->setTexture(anim_.frames[size_t(idx % n)]);
}

void Animate::onStop() {
    if (anim_.restoreOriginalFrame && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
}

} // namespace qm
