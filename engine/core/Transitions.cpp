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

} // namespace

// ---- snapshots

SnapshotTransition::~SnapshotTransition() = default;

Texture& SnapshotTransition::snapshot(Renderer& r, std::unique_ptr<Texture>& target, Scene* scene) {
    if (!target) {
        if (window_.width <= 0) window_ = r.currentTargetSize();
        // As many pixels as the surface it stands for, so that a snapshot is
        // as sharp as the live scene on any screen.
        const Size px = r.currentTargetPixelSize();
        target = std::make_unique<Texture>(
            Texture::makeRenderTarget("TransitionSnapshot", std::max(1, int(std::lround(px.width))),
                                      std::max(1, int(std::lround(px.height))), window_));
    }
    // Opaque black underneath, as the window itself would be, so that the
    // snapshot can be drawn without blending.
    r.beginTarget(*target, true, {0, 0, 0, 1});
    drawScene(r, scene);
    r.endTarget();
    return *target;
}

Texture& SnapshotTransition::snapshotOut(Renderer& r) {
    return snapshot(r, outShot_, outScene());
}
Texture& SnapshotTransition::snapshotIn(Renderer& r) {
    return snapshot(r, inShot_, inScene());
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
    float e = easeInOut(clamp01(t));
    Texture* in = e > 0 ? &snapshotIn(r) : nullptr;
    Texture* out = e < 1 ? &snapshotOut(r) : nullptr;
    Size w = window();
    float colW = w.width / kColumns;
    float shift = w.height * e;
    for (int i = 0; i < kColumns; ++i) {
        float x0 = colW * i;
        bool up = i % 2 == 0;
        // The incoming scene shows only in the gap each column leaves.
        if (in) drawRect(r, *in, {x0, up ? 0 : w.height - shift, colW, shift});
        if (out) {
            drawRect(r, *out, {x0, up ? 0 : shift, colW, w.height - shift},
                     Affine::translation(0, up ? shift : -shift));
        }
    }
}

// ---- progress wipes

void TransitionProgressHorizontal::drawTransition(Renderer& r, float t) {
    t = clamp01(t);
    if (t > 0) {
        Texture& in = snapshotIn(r);
        drawRect(r, in, {0, 0, window().width * t, window().height});
    }
    if (t < 1) {
        Texture& out = snapshotOut(r);
        float x = window().width * t;
        drawRect(r, out, {x, 0, window().width - x, window().height});
    }
}

void TransitionProgressVertical::drawTransition(Renderer& r, float t) {
    t = clamp01(t);
    if (t > 0) {
        Texture& in = snapshotIn(r);
        drawRect(r, in, {0, 0, window().width, window().height * t});
    }
    if (t < 1) {
        Texture& out = snapshotOut(r);
        float y = window().height * t;
        drawRect(r, out, {0, y, window().width, window().height - y});
    }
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

void TransitionProgressRadialCW::drawTransition(Renderer& r, float t) {
    t = clamp01(t);
    float sweep = 360 * t;
    Texture* in = t > 0 ? &snapshotIn(r) : nullptr;
    Texture* out = t < 1 ? &snapshotOut(r) : nullptr;
    Size w = window();
    float corner = std::atan2(w.width, w.height) * 180 / kPi; // top-right corner, clockwise from 12
    const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    // The region between two angles: the centre, the two edge points and
    // every window corner passed on the way.
    auto sector = [&](const Texture* snap, float a0, float a1) {
        if (!snap || a1 <= a0) return;
        Vec2 pts[7];
        int n = 0;
        pts[n++] = {w.width * 0.5f, w.height * 0.5f};
        pts[n++] = edgePoint(w, a0);
        for (float k : corners)
            if (k > a0 && k < a1) pts[n++] = edgePoint(w, k);
        pts[n++] = edgePoint(w, a1);
        drawRegion(r, *snap, pts, n);
    };
    sector(in, 0, sweep);
    sector(out, sweep, 360);
}

} // namespace qm
