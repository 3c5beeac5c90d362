#include "engine/core/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {
Renderer* currentRenderer() {
    Director* d = Director::current();
    return d ? &d->renderer() : nullptr;
}

// The screen's pixels per window point, along x and y (they differ by the
// rounding of the window's width in points).
Vec2 pixelsPerPoint() {
    Director* d = Director::current();
    if (!d || d->winSize().width <= 0 || d->winSize().height <= 0) return {1, 1};
    return {d->framePixelWidth() / d->winSize().width, d->framePixelHeight() / d->winSize().height};
}

std::shared_ptr<Texture> makeTarget(float pointWidth, float pointHeight) {
    const Size points{std::max(1.0f, pointWidth), std::max(1.0f, pointHeight)};
    const Vec2 scale = pixelsPerPoint();
    const int w = std::max(1, int(std::lround(points.width * scale.x)));
    const int h = std::max(1, int(std::lround(points.height * scale.y)));
    return std::make_shared<Texture>(Texture::makeRenderTarget("RenderTexture", w, h, points));
}

} // namespace

RenderTexture::RenderTexture(float pointWidth, float pointHeight)
    : texture_(makeTarget(pointWidth, pointHeight)) {
    setContentSize(texture_->contentSize());
    if (Renderer* r = currentRenderer()) {
        heldBy_ = r;
        heldSinceLoss_ = r->contentsLostCount();
    }
}

RenderTexture::~RenderTexture() {
    // A node freed between begin and end must not leave the renderer drawing
    // into a texture that is about to go.
    if (active_) end();
}

std::unique_ptr<RenderTexture> RenderTexture::create(float pointWidth, float pointHeight) {
    return std::make_unique<RenderTexture>(pointWidth, pointHeight);
}

Renderer* RenderTexture::holder() {
    Renderer* r = currentRenderer();
    if (r && !active_) restoreIfLost(*r);
    return r;
}

void RenderTexture::restoreIfLost(Renderer& r) {
    if (heldBy_ == &r && heldSinceLoss_ == r.contentsLostCount()) return;
    // Settled first: the restore draws through begin/end, which come back here.
    heldBy_ = &r;
    heldSinceLoss_ = r.contentsLostCount();
    transparent_ = true;
    inked_ = {};
    // A texture nothing was drawn into has nothing to come back to.
    if (restore_) restore_(*this);
}

void RenderTexture::begin() {
    if (active_) return;
    active_ = holder();
    if (!active_) return;
    active_->beginTarget(*texture_, false);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (active_) return;
    active_ = currentRenderer();
    if (!active_) return;
    // Whatever was lost is cleared over: nothing to restore.
    heldBy_ = active_;
    heldSinceLoss_ = active_->contentsLostCount();
    if (a <= 0) {
        transparent_ = true;
        inked_ = {};
    } else {
        setInkedAll();
    }
    active_->beginTarget(*texture_, true, {r, g, b, a});
}

void RenderTexture::visitInto(Node& node) {
    if (!active_) return;
    node.visit(*active_, node.parent() ? node.parent()->worldTransform() : Affine::identity());
}

void RenderTexture::end() {
    if (!active_) return;
    active_->endTarget();
    // Erasing leaves a transparent texture transparent; every other draw may
    // have put colour in where it landed.
    if (active_->lastTargetInked()) addInk(active_->lastTargetInk());
    active_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* rr = active_ ? active_ : currentRenderer();
    if (!rr) return;
    heldBy_ = rr;
    heldSinceLoss_ = rr->contentsLostCount();
    if (a <= 0) {
        transparent_ = true;
        inked_ = {};
    } else {
        setInkedAll();
    }
    rr->clearTarget(*texture_, {r, g, b, a});
}

void RenderTexture::addInk(Rect r) {
    if (transparent_) {
        inked_ = r;
    } else {
        float x0 = std::min(inked_.minX(), r.minX()), y0 = std::min(inked_.minY(), r.minY());
        float x1 = std::max(inked_.maxX(), r.maxX()), y1 = std::max(inked_.maxY(), r.maxY());
        inked_ = {x0, y0, x1 - x0, y1 - y0};
    }
    transparent_ = false;
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Renderer* r = holder();
    return r && r->readTargetPixels(*texture_, rgba, width, height);
}

void RenderTexture::draw(Renderer& r, const Affine& world) {
    if (opacity() == 0) return;
    if (!active_) restoreIfLost(r);
    if (transparent_) return;
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    // Only the inked part: the rest is transparent and would cost fill.
    UvRect part{inked_.minX() / s.width, inked_.minY() / s.height, inked_.maxX() / s.width,
                inked_.maxY() / s.height};
    Vertex v[4];
    makeQuad(v, world, s.width, s.height, color(), opacity(), false, texture_->isFlippedY(), part);
    r.drawQuad(texture_.get(), v, blend_);
}

} // namespace qm
