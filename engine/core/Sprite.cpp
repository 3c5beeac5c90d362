#include "engine/core/Sprite.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace qm {

void makeQuad(Vertex out[4], const Affine& world, float w, float h, Color3B color, uint8_t opacity, bool flipU,
              bool flipV) {
    unsigned a = opacity;
    Color4B c{uint8_t(color.r * a / 255), uint8_t(color.g * a / 255), uint8_t(color.b * a / 255), uint8_t(a)};
    float u0 = flipU ? 1.f : 0.f, u1 = flipU ? 0.f : 1.f;
    // Image rows run top-down: v = 0 is the top edge.
    float vTop = flipV ? 1.f : 0.f, vBottom = flipV ? 0.f : 1.f;
    Vec2 p0 = world.apply({0, 0}), p1 = world.apply({w, 0}), p2 = world.apply({w, h}), p3 = world.apply({0, h});
    out[0] = {p0.x, p0.y, u0, vBottom, c};
    out[1] = {p1.x, p1.y, u1, vBottom, c};
    out[2] = {p2.x, p2.y, u1, vTop, c};
    out[3] = {p3.x, p3.y, u0, vTop, c};
}

Sprite::Sprite(std::shared_ptr<Texture> tex) { setTexture(std::move(tex)); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> tex) {
    return std::make_unique<Sprite>(std::move(tex));
}

void Sprite::setTexture(const std::string& file) {
    Director* d = Director::current();
    setTexture(d ? d->textures().get(file) : nullptr);
}

void Sprite::setTexture(std::shared_ptr<Texture> tex) {
    texture_ = std::move(tex);
    setContentSize(texture_ ? texture_->contentSize() : Size{});
}

std::string Sprite::textureName() const { return texture_ ? texture_->name() : std::string(); }

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!texture_ || opacity() == 0) return;
    Size s = contentSize();
    Vertex v[4];
    makeQuad(v, world, s.width, s.height, color(), opacity(), flipX_, flipY_ != texture_->isFlippedY());
    BlendFunc b = blend_;
    // A fully opaque picture drawn plainly needs no blending at all.
    if (!blendSet_ && texture_->isOpaque() && opacity() == 255) b = BlendFunc::opaque();
    r.drawQuad(texture_.get(), v, b);
}

} // namespace qm
