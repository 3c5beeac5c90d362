#include "engine/core/TransitionScene.h"

#include <algorithm>

namespace qm {

TransitionScene::TransitionScene(float durationSec, std::unique_ptr<Scene> inScene)
    : in_(std::move(inScene)), durationSec_(std::max(0.0f, durationSec)) {}

TransitionScene::~TransitionScene() = default;

void TransitionScene::start(std::unique_ptr<Scene> outScene) {
    out_ = std::move(outScene);
    elapsedSec_ = 0;
}

void TransitionScene::advance(float dtSec) { elapsedSec_ += dtSec; }

float TransitionScene::progress() const {
    return durationSec_ > 0 ? std::clamp(elapsedSec_ / durationSec_, 0.0f, 1.0f) : 1.0f;
}

void TransitionScene::drawScene(Renderer& r, Scene* s) {
    if (s) s->visit(r, Affine::identity());
}

void TransitionScene::visit(Renderer& r, const Affine&) { drawTransition(r, progress()); }

void TransitionScene::drawTransition(Renderer& r, float t) { drawScene(r, t < 0.5f ? out_.get() : in_.get()); }

} // namespace qm
