#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

namespace qm {

namespace {

Rect boundsOf(const Vertex* v, int count) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x); x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y); y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

} // namespace

void Renderer::beginFrame(Size windowPoints, int pixelWidth, int pixelHeight) {
    windowPoints_ = windowPoints;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    stats_ = {};
    onBeginFrame(pixelWidth, pixelHeight);
}

void Renderer::endFrame() {
    onEndFrame();
    lastStats_ = stats_;
}

Size Renderer::currentTargetSize() const {
    if (!targets_.empty()) return targets_.back()->contentSize();
    return windowPoints_;
}

void Renderer::drawQuad(const Texture* tex, const Vertex v[4], BlendFunc blend) {
    Vertex* s = scratch_.size() >= 6 ? scratch_.data() : (scratch_.resize(6), scratch_.data());
    s[0] = v[0]; s[1] = v[1]; s[2] = v[2];
    s[3] = v[2]; s[4] = v[3]; s[5] = v[0];
    int before = stats_.triangles;
    drawTriangles(tex, s, 6, blend);
    if (stats_.triangles != before) ++stats_.quads;
}

void Renderer::drawTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) {
    if (count < 3) return;
    // What cannot show is never submitted: wholly outside the target, or
    // fully transparent under a blend that adds the source.
    Size target = currentTargetSize();
    Rect b = boundsOf(v, count);
    bool outside = b.maxX() < 0 || b.maxY() < 0 || b.minX() > target.width || b.minY() > target.height;
    bool erasing = blend.src == gl::Zero;
    bool invisible = !erasing && blend.dst != gl::Zero && v[0].color.a == 0;
    if (invisible) {
        for (int i = 1; i < count; ++i) {
            if (v[i].color.a != 0) { invisible = false; break; }
        }
    }
    if (outside || invisible) {
        ++stats_.culled;
        return;
    }
    stats_.triangles += count / 3;
    float scale = windowPoints_.width > 0 ? pixelWidth_ / windowPoints_.width : 1.0f;
    if (!targets_.empty()) scale = targets_.back()->contentScale();
    for (int i = 0; i + 2 < count; i += 3) stats_.pixelsFilled += triangleArea(v[i], v[i + 1], v[i + 2]) * scale * scale;
    onTriangles(tex, v, count, blend);
}

void Renderer::beginTarget(Texture& target, bool clear, Color4F clearColor) {
    targets_.push_back(&target);
    onBeginTarget(target, clear, clearColor);
}

void Renderer::endTarget() {
    if (targets_.empty()) return;
    Texture* t = targets_.back();
    targets_.pop_back();
    onEndTarget(*t);
}

void Renderer::clearTarget(Texture& target, Color4F color) { onClearTarget(target, color); }

} // namespace qm
