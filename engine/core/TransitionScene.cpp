#include "engine/core/TransitionScene.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace qm {

TransitionScene::TransitionScene(float durationSec, std::unique_ptr<Scene> inScene)
    : in_(std::move(inScene)), durationSec_(std::max(0.0f, durationSec)) {}

TransitionScene::~TransitionScene() = default;

void TransitionScene::start(std::unique_ptr<Scene> outScene) {
    out_ = std::move(outScene);
    elapsedSec_ = 0;
}

float TransitionScene::holdSec() const {
    // A tenth of a millisecond short: the last frame before the incoming
    // scene shows (the fade's full black) until it can.
    constexpr float kShortSec = 1e-4f;
    return std::max(0.0f, inSceneShowsFrom() * durationSec_ - kShortSec);
}

void TransitionScene::advance(float dtSec, bool inSceneReady) {
    elapsedSec_ += dtSec;
    if (inSceneReady) return;
    elapsedSec_ = std::min(elapsedSec_, holdSec());
}

bool TransitionScene::outSceneDoneAfter(float dtSec) const {
    const float at = elapsedSec_ + dtSec;
    return durationSec_ <= 0 || at >= outSceneShowsUntil() * durationSec_ || at >= holdSec();
}

float TransitionScene::progress() const {
    return durationSec_ > 0 ? std::clamp(elapsedSec_ / durationSec_, 0.0f, 1.0f) : 1.0f;
}

void TransitionScene::drawScene(Renderer& r, Scene* s, const Affine& place) {
    if (!s) return;
    // A scene keeps the size it was built at. One built before the window
    // was resized is drawn whole and centred, as the director shows a
    // running scene, not stretched or cut to the size drawn into.
    const Size at = r.currentTargetSize(), own = s->contentSize();
    if (own.width > 0 && own.height > 0 && !(own == at)) {
        const float k = std::min(at.width / own.width, at.height / own.height);
        s->visit(
            r, place * Affine::translation((at.width - own.width * k) / 2, (at.height - own.height * k) / 2) *
                   Affine::scaling(k, k));
        return;
    }
    s->visit(r, place);
}

void TransitionScene::drawSceneInside(Renderer& r, Scene* s, const Rect& clip, const Affine& place) {
    if (!s || clip.size.width <= 0 || clip.size.height <= 0) return;
    r.pushClip(clip);
    drawScene(r, s, place);
    r.popClip();
}

void TransitionScene::visit(Renderer& r, const Affine&) {
    drawTransition(r, progress());
}

void TransitionScene::drawTransition(Renderer& r, float t) {
    drawScene(r, t < 0.5f ? out_.get() : in_.get());
}

} // namespace qm
