#pragma once
// Frame animation: a list of pictures shown in turn on a sprite.

#include "engine/core/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class Texture;

struct Animation {
    std::vector<std::shared_ptr<Texture>> frames;
    float delayPerFrameSec = 0.1f;
    unsigned loops = 1;
    // Put the sprite's picture from before the animation back at the end.
    bool restoreOriginalFrame = false;

    // Loads each file through the Director's texture cache; missing files are skipped.
    static Animation fromFiles(const std::vector<std::string>& files, float delayPerFrameSec,
                               unsigned loops = 1);
};

class Animate : public FiniteTimeAction {
public:
    explicit Animate(Animation anim);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void onStop() override;
    ActionPtr cloneFinite() const override { return std::make_unique<Animate>(anim_); }

private:
    Animation anim_;
    std::shared_ptr<Texture> original_;
    int lastFrame_ = -1;
};

inline ActionPtr animate(Animation anim) {
    return std::make_unique<Animate>(std::move(anim));
}

} // namespace qm
