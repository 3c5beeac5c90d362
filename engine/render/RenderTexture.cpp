/*
 * Lets nodes be drawn into an offscreen texture, which is then shown in the scene as a single
 * quad. Drawing goes through begin or beginWithClear, then visitInto, then end; active_ holds the
 * renderer in between and stays null when there is no current Director, which turns those calls
 * into no-ops. transparent_ records that the texture holds nothing visible, so draw can skip it.
 */
#include "engine/render/RenderTexture.h"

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
} // namespace

RenderTexture::RenderTexture(int pixelWidth, int pixelHeight)
    : texture_(std::make_shared<Texture>(
          Texture::makeRenderTarget("RenderTexture", std::max(1, pixelWidth), std::max(1, pixelHeight)))) {
    setContentSize(texture_->contentSize());
}

RenderTexture::~RenderTexture() {
    // A node freed between begin and end must not leave the renderer drawing
    // into a texture that is about to go.
    if (active_) end();
}

std::unique_ptr<RenderTexture> RenderTexture::create(int pixelWidth, int pixelHeight) {
    return std::make_unique<RenderTexture>(pixelWidth, pixelHeight);
}

void RenderTexture::begin() {
    if (active_) return;
    active_ = currentRenderer();
    if (!active_) return;
    // Culled draws don't raise this count: if it is 40 here and still 40 in end, nothing reached
    // the texture.
    trianglesAtBegin_ = active_->stats().triangles;
    active_->beginTarget(*texture_, false);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (active_) return;
    active_ = currentRenderer();
    if (!active_) return;
    transparent_ = a <= 0;
    trianglesAtBegin_ = active_->stats().triangles;
    active_->beginTarget(*texture_, true, {r, g, b, a});
}

void RenderTexture::visitInto(Node& node) {
    if (!active_) return;
    // A parented node is visited under its parent's world transform, a parentless one under
    // identity.
    node.visit(*active_, node.parent() ? node.parent()->worldTransform() : Affine::identity());
}

void RenderTexture::end() {
    if (!active_) return;
    // Erasing an already transparent texture leaves it transparent, but any
    // submitted triangle may have put colour in.
    if (active_->stats().triangles != trianglesAtBegin_) transparent_ = false;
    active_->endTarget();
    active_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* rr = active_ ? active_ : currentRenderer();
    if (!rr) return;
    // Between begin and end this can be overruled: triangles submitted before a clear to zero
    // alpha still make end reset the flag, which costs at most a needless quad.
    transparent_ = a <= 0;
    rr->clearTarget(*texture_, {r, g, b, a});
}

void RenderTexture::draw(Renderer& r, const Affine& world) {
    if (transparent_ || opacity() == 0) return;
    Size s = contentSize();
    Vertex v[4];
    makeQuad(v, world, s.width, s.height, color(), opacity(), false, texture_->isFlippedY());
    r.drawQuad(texture_.get(), v, blend_);
}

} // namespace qm
