#pragma once
// Draws nothing, remembers what would have been drawn in the last frame, so
// tests can assert on draw order, culling and blending without a GPU. What it
// remembers is bounded by what a frame or two draws, however long the run
// (the headless program falls back on it where no GL is available).

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace qm {

struct RecordedDraw {
    const Texture* texture = nullptr;
    std::string textureName;
    BlendFunc blend;
    Rect bounds; // of the vertices
    int vertexCount = 0;
    Color4B color;                   // of the first vertex
    const Texture* target = nullptr; // null: the window
};

class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    // Draws of the frame in progress, or of the last one after endFrame.
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    // Draws into targets, oldest first: those since the previous window frame
    // began, or since clearTargetLog if that is later. They happen outside
    // frames too (a touch move stamps a mask), so the draws made just before
    // a frame are still here after it.
    const std::vector<RecordedDraw>& targetDraws() const { return targetDraws_; }
    void clearTargetLog() {
        targetDraws_.clear();
        olderTargetDraws_ = 0;
    }
    int targetClears() const { return targetClears_; }
    bool recording = true;

protected:
    void onBeginFrame(int, int) override;
    void onEndFrame() override {}
    void onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) override;
    void onBeginTarget(Texture& target, bool clear, Color4F) override {
        stack_.push_back(&target);
        current_ = &target;
        if (clear) ++targetClears_;
    }
    void onEndTarget(Texture&) override {
        if (!stack_.empty()) stack_.pop_back();
        current_ = stack_.empty() ? nullptr : stack_.back();
    }
    void onClearTarget(Texture&, Color4F) override { ++targetClears_; }

private:
    std::vector<RecordedDraw> draws_;
    std::vector<RecordedDraw> targetDraws_;
    size_t olderTargetDraws_ = 0; // made before the previous frame began
    const Texture* current_ = nullptr;
    std::vector<const Texture*> stack_;
    int targetClears_ = 0;
};

} // namespace qm
