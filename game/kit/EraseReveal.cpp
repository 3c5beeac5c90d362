#include "game/kit/EraseReveal.h"

#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/render/BlendFunc.h"

#include <cmath>

namespace {
constexpr float kBrushRestScale = 5;
constexpr int kBrushZ = -1;

// Identical round stamps along a straight drag leave a band with ruled edges
// (their envelope is a straight line), and children's sweeps are mostly
// straight: the soap's foam and the pony's wet coat came out cut as if by a
// ruler. A sponge's edge wavers, so each stamp's size swells and shrinks with
// where it lands, by two waves across the window at right angles to each
// other: no line of travel sees a constant size. The waves are fixed to the
// window, so going over the same path again wears the same edge. The crests
// lie about half a brush apart, close enough for the edge to turn within
// every brush width, far enough for the swell to reach the envelope.
float stampScale(qm::Vec2 at, float brushScale, float brushWidth) {
    constexpr float kSwing = 0.15f;
    constexpr float kTwoPi = 6.2831853f;
    const float wave = 0.56f * brushWidth;
    if (!(wave > 0)) return brushScale;
    const float a = std::sin(kTwoPi * (0.94f * at.x + 0.34f * at.y) / wave);
    const float b = std::sin(kTwoPi * (-0.34f * at.x + 0.94f * at.y) / (0.61f * wave) + 1.3f);
    return brushScale * (1 + kSwing * 0.5f * (a + b));
}
} // namespace

qm::RenderTexture* addEraseMask(qm::Node& layer, qm::Size win, int zOrder) {
    auto mask = qm::RenderTexture::create(int(win.width), int(win.height));
    mask->setPosition(win.width / 2, win.height / 2);
    return layer.addChild(std::move(mask), zOrder);
}

qm::Sprite* addEraserBrush(qm::Node& layer) {
    auto brush = qm::Sprite::create(kEraserBrushImage);
    brush->setPosition(kEraserBrushParking);
    brush->setBlendFunc(qm::BlendFunc::erase());
    brush->setScale(kBrushRestScale);
    // Shown only while it stamps: behind the opaque background it would cost
    // a 250-point square of fill every frame for nothing.
    brush->setVisible(false);
    return layer.addChild(std::move(brush), kBrushZ);
}

void snapshotIntoMask(qm::RenderTexture& mask, std::span<qm::Node* const> nodes) {
    mask.beginWithClear(0, 0, 0, 0);
    for (qm::Node* n : nodes)
        if (n) mask.visitInto(*n);
    mask.end();
}

void eraseStroke(qm::RenderTexture& mask, qm::Sprite& brush, const qm::Touch& touch, qm::Vec2 offset,
                 float brushScale) {
    const qm::Vec2 current = touch.location;
    const qm::Vec2 back = touch.previousLocation - current;
    const float d = back.length();
    if (!(d > 0)) return;
    const float brushWidth = brush.contentSize().width * brushScale;
    brush.setVisible(true);
    mask.begin();
    // One stamp per point of travel, so the soft rims of neighbouring stamps
    // overlap and the path comes out solid whatever the finger's speed.
    for (int i = 0; float(i) < d; ++i) {
        const qm::Vec2 at = current + back * (float(i) / d) + offset;
        brush.setPosition(at);
        brush.setScale(stampScale(at, brushScale, brushWidth));
        mask.visitInto(brush);
    }
    mask.end();
    // Tools that measure with the brush's box read its plain size.
    brush.setScale(brushScale);
    brush.setVisible(false);
}

void clearMask(qm::RenderTexture& mask) {
    mask.clear(0, 0, 0, 0);
}

qm::RenderTexture* addFlatLook(qm::Node& layer, qm::Size win, int zOrder) {
    qm::RenderTexture* picture = addEraseMask(layer, win, zOrder);
    picture->setVisible(false);
    return picture;
}

void flattenLook(qm::RenderTexture& picture, qm::Node& holder) {
    holder.setVisible(true);
    picture.beginWithClear(0, 0, 0, 0);
    picture.visitInto(holder);
    picture.end();
    holder.setVisible(false);
    picture.setVisible(true);
}

void unflattenLook(qm::RenderTexture& picture, qm::Node& holder) {
    picture.setVisible(false);
    holder.setVisible(true);
}
