#pragma once
// Draws nothing, remembers what would have been drawn in the last frame, so
// tests can assert on draw order, culling and blending without a GPU.

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace qm {

struct RecordedDraw {
    const Texture* texture = nullptr;
    std::string textureName;
    BlendFunc blend;
    Rect bounds;            // of the vertices
    int vertexCount = 0;
    Color4B color;          // of the first vertex
    const Texture* target = nullptr; // null: the window
};

class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    // Draws of the frame in progress, or of the last one after endFrame.
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    // Every draw into a target, kept until clearTargetLog (they happen outside frames too).
    const std::vector<RecordedDraw>& targetDraws() const { return targetDraws_; }
    void clearTargetLog() { targetDraws_.clear(); }
    int targetClears() const { return targetClears_; }
    bool recording = true;

protected:
    void onBeginFrame(int, int) override { if (recording) draws_.clear(); }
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
    const Texture* current_ = nullptr;
    std::vector<const Texture*> stack_;
    int targetClears_ = 0;
};

} // namespace qm
