/*
 * Gives layers and scenes their starting size, the window's, and draws a colour layer as a single
 * untextured quad over its content rectangle.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"

namespace qm {

namespace {
Size windowSize() {
    Director* d = Director::current();
    // Without a Director the size falls back to 1024 by 768, so a layer can still be built.
    return d ? d->winSize() : Size{1024, 768};
}
} // namespace

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(windowSize());
}

ColorLayer::ColorLayer(Color4B c) : ColorLayer(c, windowSize()) {}

ColorLayer::ColorLayer(Color4B c, Size size) {
    setContentSize(size);
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

void ColorLayer::draw(Renderer& r, const Affine& world) {
    if (opacity() == 0) return;
    Size s = contentSize();
    Vertex v[4];
    makeQuad(v, world, s.width, s.height, color(), opacity());
    // Only alpha 255 can skip mixing; 254 and below must blend with what lies beneath.
    r.drawQuad(nullptr, v, opacity() == 255 ? BlendFunc::opaque() : BlendFunc::normal());
}

Scene::Scene() {
    // A scene made after the window was resized is laid out for its new size.
    if (Director* d = Director::current()) d->adoptFrameSize();
    setIgnoreAnchorPointForPosition(true);
    setContentSize(windowSize());
}

} // namespace qm
