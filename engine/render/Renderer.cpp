#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

Rect boundsOf(const Vertex* v, int count) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

// Whether the triangles are a quad as drawQuad makes it (v0 v1 v2, v2 v3 v0)
// with its sides along the axes, covering all of area: nothing drawn there
// before it shows through an opaque one.
bool coversArea(const Vertex* v, int count, const Rect& area) {
    if (count != 6) return false;
    auto same = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; };
    if (!same(v[3], v[2]) || !same(v[5], v[0])) return false;
    // Each side runs along one axis, the next along the other: a rectangle
    // (not a line, nor two triangles over one half).
    const Vertex* q[4] = {&v[0], &v[1], &v[2], &v[4]};
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = *q[i];
        const Vertex& b = *q[(i + 1) % 4];
        const Vertex& c = *q[(i + 2) % 4];
        if ((a.x == b.x) == (a.y == b.y) || (a.x == b.x) == (b.x == c.x)) return false;
    }
    const float x0 = std::min(v[0].x, v[2].x), x1 = std::max(v[0].x, v[2].x);
    const float y0 = std::min(v[0].y, v[2].y), y1 = std::max(v[0].y, v[2].y);
    return x0 <= area.minX() && y0 <= area.minY() && x1 >= area.maxX() && y1 >= area.maxY();
}

// Area of the part of triangle abc inside the box: what the GPU fills, since
// it clips to the target and its scissor. A picture scaled far past the window
// (a veil of five window widths) costs one window, not twenty-five.
double visibleTriangleArea(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& box) {
    struct P {
        double x, y;
    };
    // Sutherland-Hodgman against the four edges; a triangle clipped by four
    // lines has at most seven corners.
    P poly[8] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    P next[8];
    int n = 3;
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P& p = poly[i];
            const P& q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        std::copy(next, next + m, poly);
    };
    auto atX = [](double x) {
        return [x](const P& p, const P& q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](const P& p, const P& q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    const double x0 = box.minX(), x1 = box.maxX(), y0 = box.minY(), y1 = box.maxY();
    clip([x0](const P& p) { return p.x >= x0; }, atX(x0));
    clip([x1](const P& p) { return p.x <= x1; }, atX(x1));
    clip([y0](const P& p) { return p.y >= y0; }, atY(y0));
    clip([y1](const P& p) { return p.y <= y1; }, atY(y1));
    double twice = 0;
    for (int i = 0; i < n; ++i)
        twice += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    return std::abs(twice) * 0.5;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

FrameStats& FrameStats::operator+=(const FrameStats& o) {
    drawCalls += o.drawCalls;
    quads += o.quads;
    triangles += o.triangles;
    culled += o.culled;
    pixelsFilled += o.pixelsFilled;
    pixelsCleared += o.pixelsCleared;
    bytesUploaded += o.bytesUploaded;
    return *this;
}

FrameStats Renderer::totalStats() const {
    FrameStats t = before_;
    t += stats_;
    return t;
}

bool Renderer::isResident(const Texture& t) const {
    return t.isDecoded();
}

size_t Renderer::makeResident(const Texture& t) {
    const size_t bytes = t.decodeBytes();
    t.decode();
    return bytes;
}

void Renderer::beginFrame(Size windowPoints, int pixelWidth, int pixelHeight) {
    windowPoints_ = windowPoints;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    before_ += stats_;
    stats_ = {};
    // A frame left with clips pushed (a visit cut short) must not clip the next.
    if (targets_.empty()) clips_.clear();
    onBeginFrame(pixelWidth, pixelHeight);
    mark();
}

void Renderer::setWindowPlacement(int x, int y, int frameWidth, int frameHeight) {
    placeX_ = x;
    placeY_ = y;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
}

void Renderer::endFrame() {
    onEndFrame();
    lastStats_ = stats_;
}

Size Renderer::currentTargetSize() const {
    if (!targets_.empty()) return targets_.back()->contentSize();
    return windowPoints_;
}

Size Renderer::currentTargetPixelSize() const {
    if (!targets_.empty())
        return {float(targets_.back()->pixelWidth()), float(targets_.back()->pixelHeight())};
    return {float(pixelWidth_), float(pixelHeight_)};
}

void Renderer::drawQuad(const Texture* tex, const Vertex v[4], BlendFunc blend) {
    Vertex* s = scratch_.size() >= 6 ? scratch_.data() : (scratch_.resize(6), scratch_.data());
    s[0] = v[0];
    s[1] = v[1];
    s[2] = v[2];
    s[3] = v[2];
    s[4] = v[3];
    s[5] = v[0];
    int before = stats_.triangles;
    drawTriangles(tex, s, 6, blend);
    if (stats_.triangles != before) ++stats_.quads;
}

void Renderer::drawTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) {
    if (count < 3) return;
    // What cannot show is never submitted: wholly outside the target, or
    // fully transparent under a blend that adds the source.
    // Only what falls inside the target and its clip can show.
    const Size target = currentTargetSize();
    Rect area{0, 0, target.width, target.height};
    Rect clip;
    if (currentClip(clip)) area = intersection(area, clip);
    Rect b = boundsOf(v, count);
    bool outside = area.size.width <= 0 || area.size.height <= 0 || b.maxX() < area.minX() ||
                   b.maxY() < area.minY() || b.minX() > area.maxX() || b.minY() > area.maxY();
    bool erasing = blend.src == gl::Zero;
    bool invisible = !erasing && blend.dst != gl::Zero && v[0].color.a == 0;
    if (invisible) {
        for (int i = 1; i < count; ++i) {
            if (v[i].color.a != 0) {
                invisible = false;
                break;
            }
        }
    }
    if (outside || invisible) {
        ++stats_.culled;
        return;
    }
    if (blend == BlendFunc::opaque() && coversArea(v, count, area) && onCovered()) {
        stats_.pixelsFilled -= fillSinceMark_;
        stats_.triangles -= trianglesSinceMark_;
        mark();
    }
    stats_.triangles += count / 3;
    trianglesSinceMark_ += count / 3;
    if (!inks_.empty() && !erasing) {
        Ink& ink = inks_.back();
        const Rect clipped = intersection(b, area);
        if (!ink.any) {
            ink = {true, clipped};
        } else {
            float x0 = std::min(ink.bounds.minX(), clipped.minX()),
                  y0 = std::min(ink.bounds.minY(), clipped.minY());
            float x1 = std::max(ink.bounds.maxX(), clipped.maxX()),
                  y1 = std::max(ink.bounds.maxY(), clipped.maxY());
            ink.bounds = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    float scale = windowPoints_.width > 0 ? pixelWidth_ / windowPoints_.width : 1.0f;
    if (!targets_.empty()) scale = targets_.back()->contentScale();
    // Clipping costs more than the plain area; most batches lie wholly inside.
    const bool inside = b.minX() >= area.minX() && b.minY() >= area.minY() && b.maxX() <= area.maxX() &&
                        b.maxY() <= area.maxY();
    for (int i = 0; i + 2 < count; i += 3) {
        const double px = inside ? triangleArea(v[i], v[i + 1], v[i + 2])
                                 : visibleTriangleArea(v[i], v[i + 1], v[i + 2], area);
        stats_.pixelsFilled += px * scale * scale;
        fillSinceMark_ += px * scale * scale;
    }
    onTriangles(tex, v, count, blend);
}

void Renderer::beginTarget(Texture& target, bool clear, Color4F clearColor) {
    targets_.push_back(&target);
    inks_.push_back({});
    clipBase_.push_back(clips_.size());
    onBeginTarget(target, clear, clearColor);
    mark();
}

void Renderer::endTarget() {
    if (targets_.empty()) return;
    Texture* t = targets_.back();
    targets_.pop_back();
    clips_.resize(clipBase_.back());
    clipBase_.pop_back();
    lastInked_ = inks_.back().any;
    lastInk_ = inks_.back().bounds;
    inks_.pop_back();
    onEndTarget(*t);
    mark();
}

void Renderer::clearTarget(Texture& target, Color4F color) {
    onClearTarget(target, color);
    mark();
}

bool Renderer::currentClip(Rect& out) const {
    const size_t base = clipBase_.empty() ? 0 : clipBase_.back();
    if (clips_.size() <= base) return false;
    out = clips_.back();
    return true;
}

void Renderer::pushClip(const Rect& rect) {
    Rect outer;
    clips_.push_back(currentClip(outer) ? intersection(outer, rect) : rect);
    onClip(&clips_.back());
    mark();
}

void Renderer::popClip() {
    const size_t base = clipBase_.empty() ? 0 : clipBase_.back();
    if (clips_.size() <= base) return;
    clips_.pop_back();
    Rect outer;
    onClip(currentClip(outer) ? &outer : nullptr);
    mark();
}

} // namespace qm
