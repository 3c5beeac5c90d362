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
    // Moves time on; while the incoming scene is not ready to show, only up
    // to just before it would first be drawn (inSceneShowsFrom), so a picture
    // still being decoded or uploaded never shows as missing.
    void advance(float dtSec, bool inSceneReady = true);
    // The progress at which the incoming scene is first drawn.
    virtual float inSceneShowsFrom() const { return 0.5f; }
    // The progress from which the outgoing scene is no longer drawn.
    virtual float outSceneShowsUntil() const { return 0.5f; }
    // Neither scene shows for a while (a fade's black): the outgoing scene's
    // pictures can go before the incoming scene's are readied, so the two
    // are never held at once.
    bool hasGap() const { return outSceneShowsUntil() <= inSceneShowsFrom(); }
    // The outgoing scene will not be drawn again once time moves on by dtSec:
    // it is then past where it last shows, or waiting short of where the
    // incoming scene first shows.
    bool outSceneDoneAfter(float dtSec) const;
    // Its pictures were let go (see Director::releaseOutgoing).
    bool outSceneReleased() const { return outSceneReleased_; }
    void markOutSceneReleased() { outSceneReleased_ = true; }
    // Once its pictures are ready, the incoming scene stays so (a picture
    // added later is readied as it is first drawn, as in any scene).
    bool inSceneReady() const { return inSceneReady_; }
    void markInSceneReady() { inSceneReady_ = true; }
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
    // Draws a scene whole onto what is being drawn into, fitted as the
    // director would show it, then moved by `place`.
    void drawScene(Renderer& r, Scene* s, const Affine& place = Affine::identity());
    // The same, showing only inside clip (points of what is drawn into).
    void drawSceneInside(Renderer& r, Scene* s, const Rect& clip, const Affine& place = Affine::identity());

    std::unique_ptr<Scene> in_, out_;
    float durationSec_;
    float elapsedSec_ = 0;
    bool inSceneReady_ = false;
    bool outSceneReleased_ = false;

private:
    // Where advance waits while the incoming scene is not ready.
    float holdSec() const;
};

} // namespace qm
