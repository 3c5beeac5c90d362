#pragma once
// A scene that shows the outgoing and the incoming scene together for its
// duration. Both stay alive and keep running their actions and timers; the
// Director swallows input meanwhile and frees the outgoing scene at the end.

#include "engine/core/Layer.h"

#include <memory>

namespace qm {

class TransitionScene : public Scene {
public:
    TransitionScene(float durationSec, std::unique_ptr<Scene> inScene);
    ~TransitionScene() override;
    const char* typeName() const override { return "TransitionScene"; }

    void start(std::unique_ptr<Scene> outScene);
    void advance(float dtSec);
    bool finished() const { return elapsedSec_ + kTimeEpsilonSec >= durationSec_; }
    // 0 at the start, 1 at the end.
    float progress() const;
    float duration() const { return durationSec_; }
    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    std::unique_ptr<Scene> takeInScene() { return std::move(in_); }
    std::unique_ptr<Scene> takeOutScene() { return std::move(out_); }

    void visit(Renderer& r, const Affine& parentWorld) override;

protected:
    // Draws both scenes mixed at time t (0..1). The default cuts at half time.
    virtual void drawTransition(Renderer& r, float t);
    void drawScene(Renderer& r, Scene* s);

    std::unique_ptr<Scene> in_, out_;
    float durationSec_;
    float elapsedSec_ = 0;
};

} // namespace qm
