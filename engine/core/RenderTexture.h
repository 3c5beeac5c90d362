#pragma once
// A node that shows a texture the program draws into: begin (with or without
// clearing), visit nodes into it, end. The drawing is done at end, not with the
// next frame, so a snapshot taken in a touch handler is complete when the
// handler returns. Shown like a sprite, anchored at its centre; a window-sized
// one placed at the window centre covers the window exactly.
//
// Every call reaches the current Director's renderer; without a Director the
// calls do nothing.
//
// A lost GPU context takes the drawing with it. Before the texture is next
// drawn into or shown it comes back transparent and, when it has one, its
// restore routine draws it again, so no owner ever shows a blank or stale
// texture it believes full.

#include "engine/core/Node.h"
#include "engine/render/BlendFunc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

class Renderer;
class Texture;

class RenderTexture : public Node {
public:
    // Width and height in window points (the content size). The texture
    // holds the pixels those points cover on the screen (the current
    // Director's pixels per point), so what is drawn into it is as sharp as
    // what is drawn on the window.
    RenderTexture(float pointWidth, float pointHeight);
    ~RenderTexture() override;
    static std::unique_ptr<RenderTexture> create(float pointWidth, float pointHeight);

    void begin();
    // Colour components 0..1, premultiplied like everything drawn.
    void beginWithClear(float r, float g, float b, float a);
    // Draws the node and its subtree with its parent's world transform, so it
    // lands in the texture where it shows in the window. Only between begin
    // and end.
    void visitInto(Node& node);
    void end();
    // Works outside begin/end too.
    void clear(float r, float g, float b, float a);

    // Runs with the texture begun-less and transparent after its drawing was
    // lost; it draws the texture again (begin ... end) from whatever the
    // owner keeps. Runs inside a frame's drawing when the texture is shown,
    // so it must only draw. Without one a lost texture stays transparent.
    void setRestore(std::function<void(RenderTexture&)> restore) { restore_ = std::move(restore); }
    // The texture's pixels as they are now, rows top-down, in the texture's
    // pixels; false where the renderer keeps none.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc blendFunc() const { return blend_; }
    // True while nothing but transparent clears has reached the texture; such
    // a texture is not submitted at all (it would fill the window for nothing).
    bool isKnownTransparent() const { return transparent_; }
    // The part that may hold colour, in the texture's points; only it is
    // drawn (a snapshot of the pet fills a third of the window, not all of it).
    Rect inkedBounds() const { return inked_; }

    const char* typeName() const override { return "RenderTexture"; }
    void draw(Renderer& r, const Affine& world) override;

private:
    std::shared_ptr<Texture> texture_;
    BlendFunc blend_;
    Renderer* active_ = nullptr; // between begin and end
    bool transparent_ = true;
    Rect inked_;
    std::function<void(RenderTexture&)> restore_;
    // Which renderer holds the drawing, and its loss count when it was drawn.
    const Renderer* heldBy_ = nullptr;
    uint64_t heldSinceLoss_ = 0;
    Renderer* holder();
    void restoreIfLost(Renderer& r);
    void setInkedAll() {
        transparent_ = false;
        inked_ = {0, 0, contentSize().width, contentSize().height};
    }
    void addInk(Rect r);
};

} // namespace qm
