/*
 * Turns each batch that gets past the base class's culling into a RecordedDraw, filed under the
 * window or the innermost open target.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/Texture.h"

namespace qm {

void NullRenderer::onBeginFrame(int, int) {
    if (!recording) return;
    draws_.clear();
    // Target draws survive one frame start and go at the next: with 5 held and 2 older, the 2 go,
    // and the 3 left become the older ones.
    targetDraws_.erase(targetDraws_.begin(), targetDraws_.begin() + std::ptrdiff_t(olderTargetDraws_));
    olderTargetDraws_ = targetDraws_.size();
}

void NullRenderer::onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) {
    countDrawCall();
    if (!recording) return;
    RecordedDraw d;
    d.texture = tex;
    if (tex) d.textureName = tex->name();
    d.blend = blend;
    // Reading v[0] is sound because drawTriangles returns early for fewer than 3 vertices.
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    d.bounds = {x0, y0, x1 - x0, y1 - y0};
    d.vertexCount = count;
    d.color = v[0].color;
    d.target = current_;
    if (current_)
        targetDraws_.push_back(std::move(d));
    else
        draws_.push_back(std::move(d));
}

} // namespace qm
