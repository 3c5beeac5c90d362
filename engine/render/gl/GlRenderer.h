#pragma once
// OpenGL ES 2 backend. Consecutive triangles that share texture and blend go
// out as one draw call; opaque blends (one, zero) draw with blending off.
// Textures are uploaded the first time they are drawn; render targets become
// framebuffer objects with their own texture. Small pictures are packed onto
// shared atlas pages (their trimmed part only, see Texture::trimRect), and
// their texture coordinates are mapped onto the page as vertices are batched,
// so sprites of different pictures on one page batch too.
//
// Hazard: the GlContext must be current and outlive the renderer, and the
// renderer must outlive every texture it uploaded, or be destroyed first (it
// then detaches them, so they no longer call back).

#include "engine/render/Renderer.h"

#include <memory>

namespace qm {

class GlContext;

class GlRenderer : public Renderer {
  public:
    explicit GlRenderer(GlContext& context);
    ~GlRenderer() override;

    // False when the shaders did not build; nothing is drawn then.
    bool isReady() const;
    const char* name() const override { return "gl"; }

    // Reads the window framebuffer. Headless it holds the last finished frame
    // until the next one begins; on a real window only until the next swap.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool hasPixels() const override;
    // Reads a render target as it is now, rows top-down. Nothing is flushed
    // first, so this shows exactly what endTarget has executed.
    bool readTargetPixels(const Texture& target, std::vector<uint8_t>& rgba, int& width, int& height);
    void releaseTexture(uint32_t handle) override;

    // On by default; QM_GL_ATLAS=0 in the environment starts with it off.
    // Applies to textures uploaded afterwards; packed ones stay where they are.
    void setAtlasEnabled(bool on);
    bool atlasEnabled() const;
    // Pages holding at least one live picture.
    int atlasPageCount() const;
    // Whether the texture is uploaded and lives on an atlas page.
    bool isPacked(const Texture& t) const;

    struct State;

  protected:
    void onBeginFrame(int pixelWidth, int pixelHeight) override;
    void onEndFrame() override;
    void onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) override;
    void onBeginTarget(Texture& target, bool clear, Color4F clearColor) override;
    void onEndTarget(Texture& target) override;
    void onClearTarget(Texture& target, Color4F color) override;

  private:
    void flush();
    std::unique_ptr<State> s_;
};

} // namespace qm
