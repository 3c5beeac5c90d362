#include "engine/core/Sprite.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace qm {

void makeQuad(Vertex out[4], const Affine& world, float w, float h, Color3B color, uint8_t opacity, bool flipU,
              bool flipV, const UvRect& part) {
    unsigned a = opacity;
    Color4B c{uint8_t(color.r * a / 255), uint8_t(color.g * a / 255), uint8_t(color.b * a / 255), uint8_t(a)};
    // u at the left and right edges, and the edges as fractions of w.
    float uL = flipU ? part.u1 : part.u0, uR = flipU ? part.u0 : part.u1;
    float xL = flipU ? 1 - part.u1 : part.u0, xR = flipU ? 1 - part.u0 : part.u1;
    // Image rows run top-down: v = 0 is the top edge, unless flipped.
    float vB = flipV ? part.v0 : part.v1, vT = flipV ? part.v1 : part.v0;
    float yB = flipV ? part.v0 : 1 - part.v1, yT = flipV ? part.v1 : 1 - part.v0;
    xL *= w, xR *= w, yB *= h, yT *= h;
    Vec2 p0 = world.apply({xL, yB}), p1 = world.apply({xR, yB}), p2 = world.apply({xR, yT}),
         p3 = world.apply({xL, yT});
    out[0] = {p0.x, p0.y, uL, vB, c};
    out[1] = {p1.x, p1.y, uR, vB, c};
    out[2] = {p2.x, p2.y, uR, vT, c};
    out[3] = {p3.x, p3.y, uL, vT, c};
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
    // A fully transparent picture has an empty trim and nothing to show.
    if (!texture_ || opacity() == 0 || texture_->trimRect().empty()) return;
    Size s = contentSize();
    Vertex v[4];
    makeQuad(v, world, s.width, s.height, color(), opacity(), flipX_, flipY_ != texture_->isFlippedY(),
             texture_->trimUv());
    BlendFunc b = blend_;
    // A fully opaque picture drawn plainly needs no blending at all.
    if (!blendSet_ && texture_->isOpaque() && opacity() == 255) b = BlendFunc::opaque();
    r.drawQuad(texture_.get(), v, b);
}

} // namespace qm
