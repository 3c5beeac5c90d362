#pragma once
// What a node needs to be drawn. Backends implement the few virtuals; the base
// class culls what cannot show and keeps the per-frame statistics, so every
// backend (GL, null) culls the same way.

#include "engine/base/Math.h"
#include "engine/render/BlendFunc.h"

#include <cstdint>
#include <vector>

namespace qm {

class Texture;

struct Vertex {
    float x = 0, y = 0; // window points (or render-target points)
    float u = 0, v = 0;
    Color4B color; // premultiplied by its own alpha
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;
    int culled = 0;
    double pixelsFilled = 0; // in target pixels, area of every submitted triangle inside the target
    // Clears are whole-surface writes the driver does apart from draws, so
    // they are kept out of pixelsFilled.
    double pixelsCleared = 0;
    // CPU pixels handed to the GPU (pictures and atlas parts); a frame that
    // uploads megabytes is a hitch.
    size_t bytesUploaded = 0;

    FrameStats& operator+=(const FrameStats& o);
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame on the window: size in points and in pixels.
    void beginFrame(Size windowPoints, int pixelWidth, int pixelHeight);
    // Where on a framebuffer of frameWidth x frameHeight pixels the next
    // frames' pixelWidth x pixelHeight go, from its bottom-left; the rest
    // stays black. By default the frame is exactly the window.
    void setWindowPlacement(int x, int y, int frameWidth, int frameHeight);
    void endFrame();

    // Two triangles (v0 v1 v2, v2 v3 v0); tex may be null for a plain colour.
    void drawQuad(const Texture* tex, const Vertex v[4], BlendFunc blend);
    void drawTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend);

    // Draws into a render target until the matching end; the draws are
    // executed at end, not with the next frame. Targets nest.
    void beginTarget(Texture& target, bool clear, Color4F clearColor = {0, 0, 0, 0});
    void endTarget();
    void clearTarget(Texture& target, Color4F color);
    bool drawingToTarget() const { return !targets_.empty(); }

    // Until the matching popClip, draws show only inside rect (points of what
    // is being drawn into now), within any clip already pushed there. A target
    // begins unclipped, whatever the window's clip; the window's clip is back
    // when the target ends, and clips a target leaves pushed end with it.
    void pushClip(const Rect& rect);
    void popClip();
    // The clip in force on what is being drawn into now; false when none.
    bool currentClip(Rect& out) const;
    // Where the target that just ended received colour (in its points):
    // the union of every draw whose blend can add colour. Erasing draws
    // (source factor zero) only take colour away and are not counted.
    bool lastTargetInked() const { return lastInked_; }
    Rect lastTargetInk() const { return lastInk_; }

    // Size in points of what is being drawn into now, and in pixels.
    Size currentTargetSize() const;
    Size currentTargetPixelSize() const;

    const FrameStats& lastFrameStats() const { return lastStats_; }
    const FrameStats& stats() const { return stats_; }
    // Everything counted since the renderer was made, frames and what was
    // drawn between them (touch handlers drawing into targets) alike.
    FrameStats totalStats() const;

    // The last finished window frame as RGBA8 rows top-down; false where the
    // backend keeps no pixels.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) { return false; }
    virtual bool hasPixels() const { return false; }
    virtual const char* name() const = 0;
    // Reads a render target as it is now, rows top-down; false where the
    // backend keeps no pixels.
    virtual bool readTargetPixels(const Texture& target, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
        return false;
    }
    virtual void releaseTexture(uint32_t handle) {}
    // Whether the texture draws without first being decoded or, where the
    // backend keeps pictures on a GPU, sent there.
    virtual bool isResident(const Texture& t) const;
    // Decodes it and sends it where it is drawn from, now rather than at its
    // first draw; answers the bytes that took (decoded and uploaded).
    virtual size_t makeResident(const Texture& t);
    // Counts the times every GPU object was lost (a phone's context going
    // with its surface). What was drawn into a render target before the
    // count last moved is gone, whatever the target's owner believes.
    uint64_t contentsLostCount() const { return contentsLost_; }
    // Bytes of every texture the backend holds on the GPU (pictures, atlas
    // pages, render targets); 0 where nothing is uploaded.
    virtual size_t textureBytes() const { return 0; }

protected:
    virtual void onBeginFrame(int pixelWidth, int pixelHeight) = 0;
    virtual void onEndFrame() = 0;
    virtual void onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) = 0;
    virtual void onBeginTarget(Texture& target, bool clear, Color4F clearColor) = 0;
    virtual void onEndTarget(Texture& target) = 0;
    virtual void onClearTarget(Texture& target, Color4F color) = 0;
    // The clip of what is being drawn into now changed; null: none. Only
    // called between a target's begin and end (or on the window), never to
    // restore a clip across them: a backend keeps one clip per surface.
    virtual void onClip(const Rect* clip) {}
    // An opaque draw is about to cover all of the current surface that can
    // show (its clip, or the whole of it): a backend may drop what it holds
    // unsubmitted for that surface, which could never show. True only when
    // it dropped everything drawn there since the surface, its clip or a
    // target's clear last changed, so the fill counted for it goes too.
    virtual bool onCovered() { return false; }
    // Called by backends for each GL draw they issue.
    void countDrawCall() { ++stats_.drawCalls; }
    void markContentsLost() { ++contentsLost_; }
    void countClear(double pixels) { stats_.pixelsCleared += pixels; }
    void countUpload(size_t bytes) { stats_.bytesUploaded += bytes; }

    Size windowPoints_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    // The window's place on the framebuffer; a frame size of 0 means the window's own.
    int placeX_ = 0, placeY_ = 0, frameWidth_ = 0, frameHeight_ = 0;

private:
    FrameStats stats_, lastStats_;
    // Fill and triangles of the draws since the surface, its clip or a
    // clear last changed: what a covering draw can take back.
    double fillSinceMark_ = 0;
    int trianglesSinceMark_ = 0;
    void mark() { fillSinceMark_ = 0, trianglesSinceMark_ = 0; }
    uint64_t contentsLost_ = 0;
    FrameStats before_; // every stats_ a frame start wiped
    struct Ink {
        bool any = false;
        Rect bounds;
    };
    std::vector<Texture*> targets_;
    std::vector<Ink> inks_; // one per open target
    // Clips of every open surface, the window's first; clipBase_ holds, for
    // each open target, where its own clips start in clips_.
    std::vector<Rect> clips_;
    std::vector<size_t> clipBase_;
    bool lastInked_ = false;
    Rect lastInk_;
    std::vector<Vertex> scratch_;
};

} // namespace qm
