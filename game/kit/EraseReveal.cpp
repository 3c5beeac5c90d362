#include "game/kit/EraseReveal.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/kit/ClearLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr float kBrushRestScale = 5;
constexpr int kBrushZ = -1;
// 240 KB of stamps, a few minutes of rubbing.
constexpr size_t kMaxKeptStamps = 20000;
// The stamps of one stroke may pass that before it is folded: one across the
// widest window lays about a hundred.
constexpr size_t kStrokeStampsRoom = 512;

template <class T> T* addAtCentre(qm::Node& layer, std::unique_ptr<T> picture, qm::Size win, int zOrder) {
    picture->setPosition(win.width / 2, win.height / 2);
    return layer.addChild(std::move(picture), zOrder);
}

// A brush stamped once per point of travel erases a band whose soft rim
// comes out nearly as hard as its core: every pixel there is stamped a
// hundred times over. Fewer stamps do the same work when each is stronger:
// where k stamps a point apart would each leave 1 - a of the snapshot, their
// run leaves (1 - a)^k, so one stamp of alpha 1 - (1 - a)^k stands for k.
// At k = 16 the band's rim comes out within a few steps of 255 of the
// one-per-point band, for a twelfth of the fill at a rubbing finger's speed.
std::shared_ptr<qm::Texture> strengthenedBrush() {
    qm::Director* d = qm::Director::current();
    if (!d) return nullptr;
    std::optional<qm::DecodedImage> image = qm::decodeImageFile(d->textures().pathFor(kEraserBrushImage));
    if (!image) return nullptr;
    std::vector<uint8_t>& px = image->rgba;
    for (size_t i = 0; i < px.size(); i += 4) {
        const double left = std::pow(1 - px[i + 3] / 255.0, double(kStampSpacing));
        // The erasing blend reads only alpha; white keeps it premultiplied.
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = uint8_t(std::lround(255 * (1 - left)));
    }
    auto tex = std::make_shared<qm::Texture>("EraserStamp", image->width, image->height, std::move(px));
    tex->trimTransparentMargins();
    tex->keepOnlyTrimmedPixels();
    return tex;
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
    if (auto tex = strengthenedBrush()) {
        stamp_ = qm::Sprite::createWithTexture(std::move(tex));
        stamp_->setBlendFunc(qm::BlendFunc::erase());
    }
    // Made once: a list that grew while a child rubs would allocate in play.
    // The pages are touched only as the stamps come.
    stamps_.reserve(kMaxKeptStamps + kStrokeStampsRoom);
}

EraseMask::~EraseMask() = default;

void EraseMask::stamp(qm::Vec2 at, float scale) {
    if (!stamp_) return;
    stamp_->setScale(scale);
    stamp_->setPosition(at);
    visitInto(*stamp_);
    if (copy_) stamps_.push_back({at, scale});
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

void EraseMask::foldLongStamps() {
    if (stamps_.size() >= kMaxKeptStamps) keepSnapshot();
}

void EraseMask::forgetAll() {
    copy_.reset();
    stamps_.clear();
}

void EraseMask::redraw() {
    if (!copy_) return;
    qm::Sprite picture(copy_);
    picture.setBlendFunc(qm::BlendFunc::opaque());
    picture.setScale(copyScale_.x, copyScale_.y);
    picture.setPosition(copyPoints_.midX(), copyPoints_.midY());
    begin();
    visitInto(picture);
    if (stamp_)
        for (const Stamp& s : stamps_) {
            stamp_->setScale(s.scale);
            stamp_->setPosition(s.at);
            visitInto(*stamp_);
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
    // Never drawn (the mask stamps a picture of its own): behind the opaque
    // background it would cost a 250-point square of fill every frame for
    // nothing. Its box is what counts.
    brush->setVisible(false);
    return layer.addChild(std::move(brush), kBrushZ);
}

namespace {
qm::Rect unite(const qm::Rect& a, const qm::Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    if (b.size.width <= 0 || b.size.height <= 0) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// Where a node and its subtree paint (window points), hidden parts too: a
// layer the step shows under the mask must lie under the snapshot's cover.
qm::Rect paintedBox(const qm::Node& node) {
    qm::Rect box;
    if (const auto* sprite = dynamic_cast<const qm::Sprite*>(&node)) {
        if (const auto& tex = sprite->texture(); tex && !tex->trimRect().empty()) {
            const qm::Size s = sprite->contentSize();
            const qm::UvRect uv = tex->trimUv();
            // v runs top-down, the node's y bottom-up.
            box = sprite->worldTransform().applyRect({uv.u0 * s.width, (1 - uv.v1) * s.height,
                                                      (uv.u1 - uv.u0) * s.width, (uv.v1 - uv.v0) * s.height});
        }
    } else if (const auto* clear = dynamic_cast<const ClearLayer*>(&node)) {
        if (clear->showsColour()) box = node.worldBoundingBox();
    } else if (dynamic_cast<const qm::ColorLayer*>(&node)) {
        box = node.worldBoundingBox();
    }
    for (const auto& child : node.children())
        box = unite(box, paintedBox(*child));
    return box;
}

bool covers(const qm::Rect& outer, const qm::Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}
} // namespace

void snapshotIntoMask(EraseMask& mask, std::span<qm::Node* const> nodes) {
    // A picture covering the whole window is the scene's backdrop, and it
    // stays as it is under the mask: outside the other nodes' box the
    // snapshot would only repeat what shows there anyway. It goes in inside
    // that box alone, so the mask covers the box instead of the window (half
    // a window less to fill every frame of the rub over the stable).
    const qm::Rect window = mask.worldBoundingBox();
    qm::Rect pieces;
    std::vector<bool> backdrop(nodes.size(), false);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        const qm::Rect box = paintedBox(*nodes[i]);
        backdrop[i] = covers(box, window);
        if (!backdrop[i]) pieces = unite(pieces, box);
    }
    qm::Renderer* r = qm::Director::current() ? &qm::Director::current()->renderer() : nullptr;
    const bool crop = r && pieces.size.width > 0 && pieces.size.height > 0;
    // Whole points, so that no pixel at the box's edge takes half a backdrop.
    const float x0 = std::floor(pieces.minX()), y0 = std::floor(pieces.minY());
    pieces = {x0, y0, std::ceil(pieces.maxX()) - x0, std::ceil(pieces.maxY()) - y0};
    mask.beginWithClear(0, 0, 0, 0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        if (crop && backdrop[i]) r->pushClip(pieces);
        mask.visitInto(*nodes[i]);
        if (crop && backdrop[i]) r->popClip();
    }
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
    // Evenly over the travel, never farther apart than the strengthened
    // brush stands for: a slow finger erases a little more than it should,
    // never less, so the band never comes out beaded.
    const int n = std::max(1, int(std::ceil(d / kStampSpacing)));
    mask.begin();
    for (int i = 0; i < n; ++i) {
        const qm::Vec2 at = current + back * (float(i) / float(n)) + offset;
        mask.stamp(at, stampScale(at, brushScale, brushWidth));
    }
    mask.end();
    // Where the last of one stamp per point of travel lay, at the plain size:
    // the tools measure the same place whatever the stamps' spacing.
    brush.setPosition(current + back * ((std::ceil(d) - 1) / d) + offset);
    brush.setScale(brushScale);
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

void reflattenLookWithin(qm::RenderTexture& picture, qm::Node& holder, qm::Rect box) {
    qm::Director* d = qm::Director::current();
    if (!d) return;
    qm::Renderer& r = d->renderer();
    const float x0 = std::floor(box.minX()), y0 = std::floor(box.minY());
    const float x1 = std::ceil(box.maxX()), y1 = std::ceil(box.maxY());
    const bool shown = holder.isVisible();
    holder.setVisible(true);
    picture.begin();
    r.pushClip({x0, y0, x1 - x0, y1 - y0});
    // An opaque quad with the erasing blend leaves exactly nothing.
    qm::Vertex v[4];
    const qm::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].color = {255, 255, 255, 255};
    }
    r.drawQuad(nullptr, v, qm::BlendFunc::erase());
    picture.visitInto(holder);
    r.popClip();
    picture.end();
    holder.setVisible(shown);
}

void unflattenLook(qm::RenderTexture& picture, qm::Node& holder) {
    picture.setVisible(false);
    holder.setVisible(true);
}
