#include "engine/core/Transitions.h"

#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float easeInOut(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

Affine rotationCcw(float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {c, s, -s, c, 0, 0};
}

// Point where the ray from the centre at angleDeg (clockwise from 12 o'clock)
// leaves the window rectangle.
Vec2 edgePoint(Size w, float angleDeg) {
    float rad = degToRad(angleDeg);
    float dx = std::sin(rad), dy = std::cos(rad);
    float hx = w.width * 0.5f, hy = w.height * 0.5f;
    float k = std::min(std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f,
                       std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f);
    return {hx + dx * k, hy + dy * k};
}

// How far a part drawn under a clip reaches past the edge that the part
// drawn over it decides, in points.
constexpr float kOverlap = 1;

} // namespace

// ---- snapshots

SnapshotTransition::~SnapshotTransition() = default;

Texture& SnapshotTransition::snapshot(Renderer& r, std::unique_ptr<Texture>& target, Scene* scene,
                                      const Rect* inside) {
    // As many pixels as the surface it stands for, so that a snapshot is
    // as sharp as the live scene on any screen.
    const Size at = r.currentTargetSize(), px = r.currentTargetPixelSize();
    const int pw = std::max(1, int(std::lround(px.width))), ph = std::max(1, int(std::lround(px.height)));
    if (!target || !(target->contentSize() == at) || target->pixelWidth() != pw ||
        target->pixelHeight() != ph) {
        window_ = at;
        target = std::make_unique<Texture>(Texture::makeRenderTarget("TransitionSnapshot", pw, ph, window_));
    }
    // Opaque black underneath, as the window itself would be, so that the
    // snapshot can be drawn without blending.
    r.beginTarget(*target, true, {0, 0, 0, 1});
    if (inside)
        drawSceneInside(r, scene, *inside);
    else
        drawScene(r, scene);
    r.endTarget();
    return *target;
}

Texture& SnapshotTransition::snapshotOut(Renderer& r, const Rect* inside) {
    return snapshot(r, outShot_, outScene(), inside);
}
Texture& SnapshotTransition::snapshotIn(Renderer& r, const Rect* inside) {
    return snapshot(r, inShot_, inScene(), inside);
}

void SnapshotTransition::drawRegion(Renderer& r, const Texture& snap, const Vec2* pts, int count,
                                    const Affine& place) {
    if (count < 3) return;
    Size ts = snap.contentSize();
    auto vertexAt = [&](Vec2 p) {
        Vec2 q = place.apply(p);
        float v = p.y / ts.height;
        return Vertex{q.x, q.y, p.x / ts.width, snap.isFlippedY() ? v : 1 - v, Color4B{}};
    };
    // A fan about pts[0]: right for any region star-shaped about that point.
    scratch_.clear();
    for (int i = 1; i + 1 < count; ++i) {
        scratch_.push_back(vertexAt(pts[0]));
        scratch_.push_back(vertexAt(pts[i]));
        scratch_.push_back(vertexAt(pts[i + 1]));
    }
    r.drawTriangles(&snap, scratch_.data(), int(scratch_.size()), BlendFunc::opaque());
}

void SnapshotTransition::drawRect(Renderer& r, const Texture& snap, Rect a, const Affine& place) {
    if (a.size.width <= 0 || a.size.height <= 0) return;
    Vec2 pts[4] = {{a.minX(), a.minY()}, {a.maxX(), a.minY()}, {a.maxX(), a.maxY()}, {a.minX(), a.maxY()}};
    drawRegion(r, snap, pts, 4, place);
}

// ---- fade

void TransitionFade::drawTransition(Renderer& r, float t) {
    // Black in front of the live scene: no snapshot needed, one window of fill.
    bool first = t < 0.5f;
    float black = clamp01(first ? t * 2 : (1 - t) * 2);
    auto alpha = uint8_t(std::lround(black * 255));
    // Under full black the outgoing scene would not show: it is not drawn,
    // so its pictures can go before the incoming scene's come.
    if (!first || alpha < 255) drawScene(r, first ? outScene() : inScene());
    if (alpha == 0) return;
    Size w = r.currentTargetSize();
    Vertex v[4];
    makeQuad(v, Affine::identity(), w.width, w.height, Color3B::black(), alpha);
    r.drawQuad(nullptr, v, alpha == 255 ? BlendFunc::opaque() : BlendFunc::normal());
}

// ---- split columns

void TransitionSplitCols::drawTransition(Renderer& r, float t) {
    const float e = easeInOut(clamp01(t));
    const Size w = r.currentTargetSize();
    const float colW = w.width / kColumns, shift = w.height * e;
    if (e <= 0) {
        // Nothing has moved yet (or the incoming scene's pictures are still
        // being readied): the outgoing scene as it stands.
        drawScene(r, outScene());
        return;
    }
    Texture* out = e < 1 ? &snapshotOut(r) : nullptr;
    // The incoming scene stands still, so it goes straight onto the window
    // in the gaps the columns leave: a band along the bottom under the
    // columns that slide up, a gap at the top of each one that slides down.
    // Each reaches a point into the column beside it, which is drawn over it
    // afterwards: the column's own edge stays where the rasteriser puts it,
    // whatever the clip's rounding to pixels.
    const float band = shift + kOverlap;
    drawSceneInside(r, inScene(), {0, 0, w.width, band});
    for (int i = 1; i < kColumns; i += 2) {
        const float y0 = std::max(w.height - shift - kOverlap, band);
        drawSceneInside(r, inScene(), {colW * i - kOverlap, y0, colW + 2 * kOverlap, w.height - y0});
    }
    if (!out) return;
    // The columns move, so they come from the snapshot, one batch after the
    // gaps.
    for (int i = 0; i < kColumns; ++i) {
        const float x0 = colW * i;
        const bool up = i % 2 == 0;
        drawRect(r, *out, {x0, up ? 0 : shift, colW, w.height - shift},
                 Affine::translation(0, up ? shift : -shift));
    }
}

// ---- progress wipes

void TransitionProgressHorizontal::drawTransition(Renderer& r, float t) {
    // Neither scene moves: each is drawn straight onto the window, clipped
    // to its side of the edge.
    const Size w = r.currentTargetSize();
    const float x = w.width * clamp01(t);
    drawSceneInside(r, inScene(), {0, 0, x, w.height});
    drawSceneInside(r, outScene(), {x, 0, w.width - x, w.height});
}

void TransitionProgressVertical::drawTransition(Renderer& r, float t) {
    const Size w = r.currentTargetSize();
    const float y = w.height * clamp01(t);
    drawSceneInside(r, inScene(), {0, 0, w.width, y});
    drawSceneInside(r, outScene(), {0, y, w.width, w.height - y});
}

// ---- angular zoom flip

void TransitionZoomFlipAngular::drawTransition(Renderer& r, float t) {
    t = clamp01(t);
    float pOut = clamp01(t / kSpan);
    float pIn = clamp01((t - (1 - kSpan)) / kSpan);
    Texture* out = pOut < 1 ? &snapshotOut(r) : nullptr;
    Texture* in = pIn > 0 ? &snapshotIn(r) : nullptr;
    Size w = window();
    Vec2 c{w.width * 0.5f, w.height * 0.5f};
    // A card turning about an in-plane axis looks, seen from the front, like a
    // squash across that axis; the axes are the two diagonals.
    auto place = [&](float zoom, float squash, float axisDeg) {
        float a = degToRad(axisDeg);
        return Affine::translation(c.x, c.y) * rotationCcw(a) * Affine::scaling(squash, 1) * rotationCcw(-a) *
               Affine::scaling(zoom, zoom) * Affine::translation(-c.x, -c.y);
    };
    auto drawOut = [&] {
        if (out)
            drawRect(r, *out, {0, 0, w.width, w.height},
                     place(1 - 0.5f * pOut, std::cos(pOut * kPi * 0.5f), 45));
    };
    auto drawIn = [&] {
        if (in)
            drawRect(r, *in, {0, 0, w.width, w.height},
                     place(0.5f + 0.5f * pIn, std::sin(pIn * kPi * 0.5f), -45));
    };
    // The scene facing the viewer more is in front.
    if (t < 0.5f) {
        drawIn();
        drawOut();
    } else {
        drawOut();
        drawIn();
    }
}

// ---- radial wipe

namespace {

// The sector between two angles (clockwise from 12 o'clock): the centre, the
// two edge points and every window corner passed on the way.
int sectorPoints(Size w, float a0, float a1, Vec2 pts[7]) {
    const float corner = std::atan2(w.width, w.height) * 180 / kPi; // top-right, clockwise from 12
    const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    int n = 0;
    pts[n++] = {w.width * 0.5f, w.height * 0.5f};
    pts[n++] = edgePoint(w, a0);
    for (float k : corners)
        if (k > a0 && k < a1) pts[n++] = edgePoint(w, k);
    pts[n++] = edgePoint(w, a1);
    return n;
}

// The sector's box, a point more on every side: every pixel the sector
// covers is inside, whatever the clip's rounding.
Rect sectorBox(Size w, float a0, float a1) {
    Vec2 pts[7];
    const int n = sectorPoints(w, a0, a1, pts);
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    return {x0 - kOverlap, y0 - kOverlap, x1 - x0 + 2 * kOverlap, y1 - y0 + 2 * kOverlap};
}

} // namespace

void TransitionProgressRadialCW::drawTransition(Renderer& r, float t) {
    t = clamp01(t);
    const float sweep = 360 * t;
    const Size w = r.currentTargetSize();
    // The scene showing over at least half the window is drawn straight onto
    // it; the other one's sector, at most half, comes from its snapshot,
    // rendered only inside the sector's box and drawn over it.
    const bool inSmaller = sweep <= 180;
    Scene* larger = inSmaller ? outScene() : inScene();
    const float a0 = inSmaller ? 0 : sweep, a1 = inSmaller ? sweep : 360;
    if (a1 <= a0) {
        drawScene(r, larger);
        return;
    }
    Vec2 pts[7];
    const int n = sectorPoints(w, a0, a1, pts);
    const Rect box = sectorBox(w, a0, a1);
    Texture& part = inSmaller ? snapshotIn(r, &box) : snapshotOut(r, &box);
    // The larger scene only inside the box of its part on each side of the
    // centre line (a sector past a corner has the whole window for its box).
    // The two boxes meet at the line and do not overlap: a scene drawn twice
    // over a pixel would blend its translucent pictures there twice wherever
    // nothing opaque lies under them.
    const float b0 = inSmaller ? sweep : 0, b1 = inSmaller ? 360 : sweep, mid = w.width * 0.5f;
    const float halves[2][2] = {{0, 180}, {180, 360}};
    for (int h = 0; h < 2; ++h) {
        const float s0 = std::max(b0, halves[h][0]), s1 = std::min(b1, halves[h][1]);
        if (s1 <= s0) continue;
        Rect clip = sectorBox(w, s0, s1);
        const float x0 = h == 0 ? mid : clip.minX(), x1 = h == 0 ? clip.maxX() : mid;
        clip = {x0, clip.minY(), x1 - x0, clip.size.height};
        drawSceneInside(r, larger, clip);
    }
    drawRegion(r, part, pts, n);
}

} // namespace qm
