#pragma once
// OpenGL ES 2 backend. Consecutive triangles that share texture and blend go
// out as one draw call; opaque blends (one, zero) draw with blending off.
// Textures are uploaded the first time they are drawn, and their CPU pixels
// dropped then where they can be had again (Texture::canReload); render
// targets become framebuffer objects with their own texture. Small pictures
// are packed onto shared atlas pages (their trimmed part only, see
// Texture::trimRect; a plain-colour picture as one texel), and their texture
// coordinates are mapped onto the page as vertices are batched, so sprites of
// different pictures on one page batch too. Pages grow with what they hold and
// are packed anew, smaller, once pictures on them are gone. Every pipeline
// state the renderer uses is met once when it starts, so no draw of a running
// game makes the driver compile one.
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
    bool readTargetPixels(const Texture& target, std::vector<uint8_t>& rgba, int& width,
                          int& height) override;
    void releaseTexture(uint32_t handle) override;
    bool isResident(const Texture& t) const override;
    size_t makeResident(const Texture& t) override;
    size_t textureBytes() const override;

    // The context was lost and made anew (a phone's app returning from the
    // background): every GL object is gone. Forgets them, makes the
    // renderer's own again, and lets each texture upload again from its
    // source when next drawn; render targets come back transparent, and
    // contentsLostCount tells their owners to draw them again.
    void contextLost();
    // What a real loss does, on a context that stays: every GL object the
    // renderer made is deleted, then contextLost. Nothing drawn before
    // survives, so a caller that did not restore shows it at once.
    void simulateContextLoss();

    // On by default; QM_GL_ATLAS=0 in the environment starts with it off.
    // Applies to textures uploaded afterwards; packed ones stay where they are.
    void setAtlasEnabled(bool on);
    bool atlasEnabled() const;
    // Pages holding at least one live picture, and their bytes.
    int atlasPageCount() const;
    size_t atlasPageBytes() const;
    // Whether the texture is uploaded and lives on an atlas page.
    bool isPacked(const Texture& t) const;
    // GPU objects the driver refused (textures, atlas pages, render targets
    // and their framebuffers). Debug builds ask the driver after making each
    // one and print the first refusal to stderr; release builds never ask
    // and keep 0.
    int resourceErrorCount() const;

    struct State;

protected:
    void onBeginFrame(int pixelWidth, int pixelHeight) override;
    void onEndFrame() override;
    void onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) override;
    void onBeginTarget(Texture& target, bool clear, Color4F clearColor) override;
    void onEndTarget(Texture& target) override;
    void onClearTarget(Texture& target, Color4F color) override;
    void onClip(const Rect* clip) override;
    bool onCovered() override;

private:
    std::unique_ptr<State> s_;
};

} // namespace qm
