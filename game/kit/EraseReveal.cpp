#include "game/kit/EraseReveal.h"

#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/BlendFunc.h"

#include <cmath>

namespace {
constexpr float kBrushRestScale = 5;
constexpr int kBrushZ = -1;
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
    brush.setScale(brushScale);
    brush.setVisible(true);
    mask.begin();
    // One stamp per point of travel, so the soft rims of neighbouring stamps
    // overlap and the path comes out solid whatever the finger's speed.
    for (int i = 0; float(i) < d; ++i) {
        brush.setPosition(current + back * (float(i) / d) + offset);
        mask.visitInto(brush);
    }
    mask.end();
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
