#include "game/kit/EraseReveal.h"

#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kBrushRestScale = 5;
constexpr int kBrushZ = -1;
// 240 KB of stamps, a few minutes of rubbing.
constexpr size_t kMaxKeptStamps = 20000;

template <class T> T* addAtCentre(qm::Node& layer, std::unique_ptr<T> picture, qm::Size win, int zOrder) {
    picture->setPosition(win.width / 2, win.height / 2);
    return layer.addChild(std::move(picture), zOrder);
}

// The brush is left where it stamped: tools measure their work by its box.
void stamp(qm::RenderTexture& mask, qm::Sprite& brush, qm::Vec2 at, float scale) {
    brush.setScale(scale);
    brush.setPosition(at);
    mask.visitInto(brush);
}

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

EraseMask::EraseMask(float pointWidth, float pointHeight) : RenderTexture(pointWidth, pointHeight) {
    setRestore([this](qm::RenderTexture&) { redraw(); });
}

void EraseMask::keepSnapshot() {
    std::vector<uint8_t> whole;
    int w = 0, h = 0;
    // Read before forgetting: a drawing lost since is redrawn from the old copy first.
    const bool read = readPixels(whole, w, h);
    forgetAll();
    if (!read || w <= 0 || h <= 0 || isKnownTransparent()) return;
    const qm::Size points = contentSize();
    const float sx = float(w) / points.width, sy = float(h) / points.height;
    // Only the painted part: a pet is a third of the window, not all of it.
    const qm::Rect ink = inkedBounds();
    const int x0 = std::clamp(int(std::floor(ink.minX() * sx)), 0, w);
    const int x1 = std::clamp(int(std::ceil(ink.maxX() * sx)), 0, w);
    const int y0 = std::clamp(int(std::floor(ink.minY() * sy)), 0, h);
    const int y1 = std::clamp(int(std::ceil(ink.maxY() * sy)), 0, h);
    if (x1 <= x0 || y1 <= y0) return;
    const int cw = x1 - x0, ch = y1 - y0;
    std::vector<uint8_t> part(size_t(cw) * ch * 4);
    // Rows come top-down; y0 counts from the bottom.
    for (int row = 0; row < ch; ++row) {
        const uint8_t* from = &whole[(size_t(h - y1 + row) * w + x0) * 4];
        std::copy(from, from + size_t(cw) * 4, &part[size_t(row) * cw * 4]);
    }
    copy_ = std::make_shared<qm::Texture>("EraseMaskCopy", cw, ch, std::move(part));
    copyPoints_ = {x0 / sx, y0 / sy, cw / sx, ch / sy};
    copyScale_ = {1 / sx, 1 / sy};
}

void EraseMask::keepStamp(qm::Sprite& brush, qm::Vec2 at, float scale) {
    if (!copy_) return;
    brush_ = &brush;
    stamps_.push_back({at, scale});
}

void EraseMask::foldLongStamps() {
    if (stamps_.size() >= kMaxKeptStamps) keepSnapshot();
}

void EraseMask::forgetAll() {
    copy_.reset();
    stamps_.clear();
    stamps_.shrink_to_fit();
    brush_ = nullptr;
}

void EraseMask::redraw() {
    if (!copy_) return;
    qm::Sprite picture(copy_);
    picture.setBlendFunc(qm::BlendFunc::opaque());
    picture.setScale(copyScale_.x, copyScale_.y);
    picture.setPosition(copyPoints_.midX(), copyPoints_.midY());
    begin();
    visitInto(picture);
    if (brush_ && !stamps_.empty()) {
        const qm::Vec2 rest = brush_->position();
        const float restScale = brush_->scaleX();
        const bool restShown = brush_->isVisible();
        brush_->setVisible(true);
        for (const Stamp& s : stamps_)
            stamp(*this, *brush_, s.at, s.scale);
        brush_->setScale(restScale);
        brush_->setPosition(rest);
        brush_->setVisible(restShown);
    }
    end();
}

EraseMask* addEraseMask(qm::Node& layer, qm::Size win, int zOrder) {
    return addAtCentre(layer, std::make_unique<EraseMask>(int(win.width), int(win.height)), win, zOrder);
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

void snapshotIntoMask(EraseMask& mask, std::span<qm::Node* const> nodes) {
    mask.beginWithClear(0, 0, 0, 0);
    for (qm::Node* n : nodes)
        if (n) mask.visitInto(*n);
    mask.end();
    mask.keepSnapshot();
}

void eraseStroke(EraseMask& mask, qm::Sprite& brush, const qm::Touch& touch, qm::Vec2 offset,
                 float brushScale) {
    const qm::Vec2 current = touch.location;
    const qm::Vec2 back = touch.previousLocation - current;
    const float d = back.length();
    if (!(d > 0)) return;
    mask.foldLongStamps();
    const float brushWidth = brush.contentSize().width * brushScale;
    brush.setVisible(true);
    mask.begin();
    // One stamp per point of travel, so the soft rims of neighbouring stamps
    // overlap and the path comes out solid whatever the finger's speed.
    for (int i = 0; float(i) < d; ++i) {
        const qm::Vec2 at = current + back * (float(i) / d) + offset;
        const float scale = stampScale(at, brushScale, brushWidth);
        stamp(mask, brush, at, scale);
        mask.keepStamp(brush, at, scale);
    }
    mask.end();
    // Tools that measure with the brush's box read its plain size.
    brush.setScale(brushScale);
    brush.setVisible(false);
}

void clearMask(EraseMask& mask) {
    mask.clear(0, 0, 0, 0);
    mask.forgetAll();
}

qm::RenderTexture* addFlatLook(qm::Node& layer, qm::Size win, int zOrder) {
    qm::RenderTexture* picture =
        addAtCentre(layer, qm::RenderTexture::create(int(win.width), int(win.height)), win, zOrder);
    picture->setVisible(false);
    return picture;
}

namespace {
void drawLook(qm::RenderTexture& picture, qm::Node& holder) {
    const bool shown = holder.isVisible();
    holder.setVisible(true);
    picture.beginWithClear(0, 0, 0, 0);
    picture.visitInto(holder);
    picture.end();
    holder.setVisible(shown);
}
} // namespace

void flattenLook(qm::RenderTexture& picture, qm::Node& holder) {
    drawLook(picture, holder);
    holder.setVisible(false);
    picture.setVisible(true);
    picture.setRestore([&holder](qm::RenderTexture& p) { drawLook(p, holder); });
}

void unflattenLook(qm::RenderTexture& picture, qm::Node& holder) {
    picture.setVisible(false);
    holder.setVisible(true);
}
