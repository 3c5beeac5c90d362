#include "engine/render/gl/GlRenderer.h"

#include "engine/render/AtlasLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/GlContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace qm {

namespace {

// No #version line: the same text is GLSL ES 1.00 and desktop GLSL 1.10.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uProjection; // xy: points -> clip scale, zw: offset
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

enum Attrib : GLuint { kPos = 0, kUv = 1, kColor = 2 };

// Atlas pages, in pixels. Pictures whose painted part fits kMaxPackedSide
// share pages, so consecutive sprites of different pictures batch; the pet's
// layers (about 490 x 620 once trimmed) fit, backgrounds stay alone. A page
// starts at the smallest power-of-two size that holds its first part, at
// least kMinPageSize a side, and doubles (on the GPU) when the next part does
// not fit, up to kMaxPageSize; pages stay powers of two, so every page is
// sampled by the same compiled pipeline.
constexpr int kMaxPageSize = 2048;
constexpr int kMinPageSize = 256;
constexpr int kMaxPackedSide = 640;
// Each packed part carries this border copied from its own image as
// clamp-to-edge would read it (the trimmed-away pixels, or the repeated edge),
// so linear filtering, which reads at most one texel beyond a coordinate
// inside the part, samples exactly what the picture alone would give.
constexpr int kPad = 2;

// Every blend the game draws with: the presets and what the particle files
// name (after the premultiplied mapping), plus their straight-alpha forms.
constexpr BlendFunc kWarmBlends[] = {
    BlendFunc::opaque(), BlendFunc::normal(),     BlendFunc::erase(),
    {gl::One, gl::One},  {gl::SrcAlpha, gl::One}, {gl::SrcAlpha, gl::OneMinusSrcAlpha},
};

static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes 4 floats and 4 bytes");

GLuint compile(GLenum type, const char* src) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

GLuint linkProgram() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glBindAttribLocation(prog, kPos, "aPos");
    glBindAttribLocation(prog, kUv, "aUv");
    glBindAttribLocation(prog, kColor, "aColor");
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

GLuint makeTexture(int w, int h, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // ES 2 samples non-power-of-two textures only with clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}

// Leaves the new framebuffer bound.
GLuint framebufferOf(GLuint texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return fbo;
}

} // namespace

struct GlRenderer::State {
    State(GlContext& c, GlRenderer& r) : context(c), self(r) {}

    GlContext& context;
    GlRenderer& self;
    GLuint program = 0;
    GLint projectionLoc = -1;
    GLuint vbo = 0;
    GLuint white = 0; // 1x1 white texture for plain colour quads
    // A 1x1 target cleared in the frame after textures went (letGoOfLastTarget).
    GLuint scratchTexture = 0, scratchFbo = 0;
    bool released = false;
    GlCheck check;

    GLuint newTexture(int w, int h, const void* pixels, const char* what) {
        GlCheck::forgetEarlierErrors();
        const GLuint id = makeTexture(w, h, pixels);
        check.made(what, w, h);
        return id;
    }

    GLuint newFramebuffer(GLuint texture, int w, int h, const char* what) {
        GlCheck::forgetEarlierErrors();
        const GLuint fbo = framebufferOf(texture);
        check.made(what, w, h, true);
        return fbo;
    }

    // One per uploaded texture; a texture's handle is its index + 1.
    struct Slot {
        GLuint texture = 0, fbo = 0; // the page's texture when packed
        Texture* owner = nullptr;
        size_t bytes = 0; // of a texture of its own
        int page = -1;    // index into pages, -1: a texture of its own
        // Packed: the block on the page (border included), and what of the
        // picture it holds: its painted part, or one texel of a plain colour.
        int x = 0, y = 0, blockWidth = 0, blockHeight = 0;
        int imageWidth = 0, imageHeight = 0, partX = 0, partY = 0;
        bool uniform = false;
        // Packed, or a texture of its own holding only part of the picture.
        bool mapped = false;
        // Maps the picture's own (u, v) onto what holds it: u * scale + offset.
        float uScale = 1, uOffset = 0, vScale = 1, vOffset = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;

    // Space of dead parts is reused when the page is packed anew (compact);
    // the page goes when its last part dies.
    struct Page {
        GLuint texture = 0; // 0: a free entry
        AtlasLayout layout;
        int liveParts = 0;
        bool lostParts = false; // a part died since the page was last packed
    };
    std::vector<Page> pages;
    bool atlasEnabled = true;
    int maxPageSize = kMaxPageSize;
    std::vector<uint8_t> uploadScratch; // padded part being uploaded
    std::vector<AtlasLayout::Block> compactScratch;

    // Where draws go: the window frame, or the innermost render target.
    struct Surface {
        GLuint fbo = 0;
        int pixelWidth = 0, pixelHeight = 0;
        float pointWidth = 1, pointHeight = 1;
        int x = 0, y = 0; // of the viewport: the window letterboxed in its framebuffer
        bool clipped = false;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0; // scissor, framebuffer pixels
    };
    int frameWidth = 0, frameHeight = 0; // the window framebuffer's whole size
    Surface window;
    std::vector<Surface> targets;
    bool targetsWarm = false;
    bool surfaceBound = false; // false: bind and set the projection before the next draw
    bool haveFrame = false;

    // The frame's vertices since the last submission, batch after batch: a
    // batch is a run of one texture and one blend, drawn by one call from its
    // place in the stream. The whole stream goes to the driver in one upload
    // when something needs the draws issued (the frame's end, a clip, a
    // target, a texture made or deleted), not once per batch.
    struct Batch {
        GLuint texture = 0;
        BlendFunc blend;
        GLint first = 0;
        GLsizei count = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<Batch> batches; // closed; the open one runs from openFirst to the end
    GLint openFirst = 0;
    // Whether draws went to the driver since the surface, its clip or a
    // clear last changed: then a covering draw cannot take them all back.
    bool flushedSinceMark = false;
    GLuint batchTexture = 0;
    BlendFunc batchBlend;
    // What the context has bound now, so a batch sets only what differs from
    // the one before; 0 (and not known) once anything else may have changed them.
    GLuint boundTexture = 0;
    bool blendKnown = false;
    BlendFunc boundBlend;

    const Surface& current() const { return targets.empty() ? window : targets.back(); }

    // Program, buffer and the white texel; false when the shaders do not build.
    bool createObjects() {
        program = linkProgram();
        if (!program) return false;
        projectionLoc = glGetUniformLocation(program, "uProjection");
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glGenBuffers(1, &vbo);
        const uint8_t texel[4] = {255, 255, 255, 255};
        white = newTexture(1, 1, texel, "the white texel");
        scratchTexture = newTexture(1, 1, nullptr, "the scratch target");
        scratchFbo = newFramebuffer(scratchTexture, 1, 1, "the scratch target");
        return true;
    }

    // The software rasteriser keeps the last render target drawn into, and
    // every texture drawn into it, in memory until another target is drawn
    // into, even once all of them are deleted: after a transition that is
    // its snapshot and every picture of the scene that left (21 MiB leaving
    // the picker). Clearing a target of one texel in the frame after
    // textures were deleted lets them go.
    void letGoOfLastTarget() {
        if (!scratchFbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo);
        clearUnclipped({0, 0, 0, 0});
    }

    void bindSurface() {
        const Surface& s = current();
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glViewport(s.x, s.y, s.pixelWidth, s.pixelHeight);
        glUniform4f(projectionLoc, 2.0f / s.pointWidth, 2.0f / s.pointHeight, -1.0f, -1.0f);
        if (s.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.clipX, s.clipY, s.clipW, s.clipH);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        surfaceBound = true;
    }

    // Clears clear the whole surface; the scissor comes back with the next bind.
    void clearUnclipped(Color4F c) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        surfaceBound = false;
    }

    void setClip(const Rect* clip) {
        Surface& s = targets.empty() ? window : targets.back();
        s.clipped = clip != nullptr;
        if (clip) {
            // Edges rounded to the nearest pixel edge, as the rasteriser fills
            // pixels whose centres lie inside, so a clip meets its sprite's
            // edge. As for a triangle, the edge first goes onto the
            // rasteriser's grid of 1/256 pixel, and a centre on it is inside
            // at the low edge and outside at the high one: a clip and a quad
            // with the same edge give the pixels on it to the same side.
            const float kx = s.pixelWidth / s.pointWidth, ky = s.pixelHeight / s.pointHeight;
            auto edge = [](float px) { return int(std::ceil(std::round(px * 256) / 256 - 0.5f)); };
            const int x0 = edge(clip->minX() * kx), x1 = edge(clip->maxX() * kx);
            const int y0 = edge(clip->minY() * ky), y1 = edge(clip->maxY() * ky);
            s.clipX = s.x + x0;
            s.clipY = s.y + y0;
            s.clipW = std::max(0, x1 - x0);
            s.clipH = std::max(0, y1 - y0);
        }
        surfaceBound = false;
    }

    // Binds the program and vertex layout at the start of each frame, and
    // before a target drawn between frames, so nothing depends on what
    // touched the context in between (framebuffer reallocation).
    void bindPipeline() {
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(kPos);
        glEnableVertexAttribArray(kUv);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              (void*)offsetof(Vertex, color));
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        boundTexture = 0;
        blendKnown = false;
    }

    static void applyBlend(BlendFunc b) {
        if (b == BlendFunc::opaque()) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(b.src, b.dst);
        }
    }

    void setBlend(BlendFunc b) {
        if (blendKnown && b == boundBlend) return;
        // Between two blending states only the factors change.
        const bool on = !(b == BlendFunc::opaque());
        if (!blendKnown || on != !(boundBlend == BlendFunc::opaque())) {
            if (on)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (on) glBlendFunc(b.src, b.dst);
        blendKnown = true;
        boundBlend = b;
    }

    void bindTexture(GLuint id) {
        if (id == boundTexture && id != 0) return;
        glBindTexture(GL_TEXTURE_2D, id);
        boundTexture = id;
    }

    // A driver compiles a pipeline the first time a draw meets its state
    // (LLVM in Mesa's software rasteriser: thousands of allocations and
    // milliseconds), so the first stroke of a tool would pay for it mid-drag.
    // One pixel drawn with every blend, from a power-of-two and a
    // non-power-of-two texture, into the window and into a render target,
    // meets every state the renderer uses. The window's states are met
    // before the first frame; a render target's, which no first frame of the
    // title or the picker draws into, when the second frame begins, so that
    // the first one comes up sooner.
    enum class Warm { Window, Targets, Both };
    void warmPipelines(Warm which) {
        const uint8_t texels[9 * 4] = {};
        GLuint npot = newTexture(3, 3, texels, "a warm-up texture");
        GLuint targetTexture = newTexture(3, 3, nullptr, "a warm-up target");
        GLuint targetFbo = newFramebuffer(targetTexture, 3, 3, "a warm-up target");
        std::vector<GLuint> fbos;
        if (which != Warm::Targets) fbos.push_back(GLuint(context.windowFramebuffer()));
        if (which != Warm::Window) fbos.push_back(targetFbo);
        bindPipeline();
        // Covers the centre of pixel (0, 0) under a projection of 1 x 1 points.
        const Vertex tri[3] = {{0, 0, 0, 0, {255, 255, 255, 255}},
                               {2, 0, 1, 0, {255, 255, 255, 255}},
                               {0, 2, 0, 1, {255, 255, 255, 255}}};
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STREAM_DRAW);
        glUniform4f(projectionLoc, 2.0f, 2.0f, -1.0f, -1.0f);
        for (GLuint fbo : fbos) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(0, 0, 1, 1);
            for (GLuint tex : {white, npot}) {
                glBindTexture(GL_TEXTURE_2D, tex);
                for (BlendFunc b : kWarmBlends) {
                    applyBlend(b);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                }
            }
        }
        glFinish();
        glDeleteFramebuffers(1, &targetFbo);
        glDeleteTextures(1, &targetTexture);
        glDeleteTextures(1, &npot);
        surfaceBound = false;
        boundTexture = 0;
        blendKnown = false;
        targetsWarm = targetsWarm || which != Warm::Window;
    }

    // Ends the open batch; its vertices stay in the stream until flush.
    void closeBatch() {
        const GLint end = GLint(vertices.size());
        if (end > openFirst) batches.push_back({batchTexture, batchBlend, openFirst, end - openFirst});
        openFirst = end;
    }

    // Uploads the stream and draws every batch in it, a GL draw call each;
    // the caller decides when.
    void flush() {
        closeBatch();
        if (batches.empty()) return;
        flushedSinceMark = true;
        if (!surfaceBound) bindSurface();
        // Orphaning the buffer lets the driver keep the previous stream in
        // flight while this one is written.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        for (const Batch& b : batches) {
            setBlend(b.blend);
            bindTexture(b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            self.countDrawCall();
        }
        batches.clear();
        vertices.clear();
        openFirst = 0;
    }

    Slot& slotFor(const Texture& t) {
        if (uint32_t h = t.gpuHandle(); h && h <= slots.size() && slots[h - 1].owner == &t)
            return slots[h - 1];
        // Making a texture binds it.
        boundTexture = 0;
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.emplace_back();
        }
        Slot& s = slots[index];
        // The GPU copy is a cache of the texture, so filling it in (and
        // dropping the CPU pixels that can be had again) is not a change the
        // caller can see.
        Texture& tex = const_cast<Texture&>(t);
        s.owner = &tex;
        if (t.isRenderTarget()) {
            s.texture = newTexture(t.pixelWidth(), t.pixelHeight(), nullptr, "a render target");
            s.bytes = size_t(t.pixelWidth()) * t.pixelHeight() * 4;
            s.fbo = newFramebuffer(s.texture, t.pixelWidth(), t.pixelHeight(), "a render target");
            // A new target starts transparent, as its CPU twin would.
            clearUnclipped({0, 0, 0, 0});
            self.countClear(double(t.pixelWidth()) * t.pixelHeight());
        } else if (t.isUniform()) {
            // A plain colour needs one texel, whatever the picture's size.
            if (!pack(t, s)) {
                const Color4B c = t.uniformColor();
                const uint8_t texel[4] = {c.r, c.g, c.b, c.a};
                s.texture = newTexture(1, 1, texel, "a plain colour");
                s.bytes = 4;
            }
        } else {
            const bool have = t.hasPixels() || (t.canReload() && TextureCache::reloadPixels(tex));
            if (!have || !pack(t, s)) {
                const uint8_t clear[4] = {0, 0, 0, 0};
                // Only the part the texture holds pixels of; clamping at its
                // edge reads what lies beyond it, transparent black (the
                // trim keeps a transparent ring) or the image's own edge.
                const PixelRect r = t.pixelsRect();
                s.texture = have ? newTexture(r.width, r.height, t.pixels().data(), "a picture")
                                 : newTexture(1, 1, clear, "a stand-in texel");
                s.bytes = have ? size_t(r.width) * r.height * 4 : 4;
                self.countUpload(s.bytes);
                if (have && (r.width != t.pixelWidth() || r.height != t.pixelHeight())) {
                    s.mapped = true;
                    s.uScale = float(t.pixelWidth()) / float(r.width);
                    s.uOffset = -float(r.x) / float(r.width);
                    s.vScale = float(t.pixelHeight()) / float(r.height);
                    s.vOffset = -float(r.y) / float(r.height);
                }
            }
        }
        if (t.canReload()) tex.releasePixels();
        tex.setGpuHandle(&self, index + 1);
        return s;
    }

    // Copies a block of one texture into another, on the GPU.
    void copyBlock(GLuint from, int fx, int fy, GLuint to, int tx, int ty, int w, int h) {
        GLuint fbo = framebufferOf(from);
        boundTexture = 0;
        glBindTexture(GL_TEXTURE_2D, to);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, tx, ty, fx, fy, w, h);
        glDeleteFramebuffers(1, &fbo);
        surfaceBound = false;
    }

    // Left uncleared: every texel a draw can reach is written when a part is
    // packed (its border included). Clearing makes the page a render target,
    // for which the software rasteriser keeps more memory (7.6 MiB more for
    // a 2048 x 2048 page) and which it holds on to past its deletion.
    GLuint newPageTexture(int w, int h) { return newTexture(w, h, nullptr, "an atlas page"); }

    void mapOnPage(Slot& s) {
        s.mapped = true;
        const AtlasLayout& p = pages[size_t(s.page)].layout;
        const float pw = float(p.width()), ph = float(p.height());
        if (s.uniform) {
            // Every coordinate lands on the centre of the one texel.
            s.uScale = s.vScale = 0;
            s.uOffset = (s.x + kPad + 0.5f) / pw;
            s.vOffset = (s.y + kPad + 0.5f) / ph;
            return;
        }
        // The picture's pixel (partX, partY) sits at (x + kPad, y + kPad);
        // page rows run top-down like the picture's, so v maps as u does.
        s.uScale = s.imageWidth / pw;
        s.uOffset = (s.x + kPad - s.partX) / pw;
        s.vScale = s.imageHeight / ph;
        s.vOffset = (s.y + kPad - s.partY) / ph;
    }

    void setPageTexture(int page, GLuint tex, AtlasLayout layout) {
        Page& p = pages[size_t(page)];
        if (p.texture) glDeleteTextures(1, &p.texture);
        p.texture = tex;
        p.layout = std::move(layout);
        for (Slot& s : slots)
            if (s.owner && s.page == page) {
                s.texture = tex;
                mapOnPage(s);
            }
    }

    // Room for a w x h block (at most kMaxPackedSide + 2 kPad a side): on a
    // page in use, else on one grown to hold it, else on a new page.
    bool place(int w, int h, int& page, int& x, int& y) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].texture && pages[i].layout.place(w, h, x, y)) {
                page = int(i);
                return true;
            }
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            Page& p = pages[i];
            if (!p.texture) continue;
            AtlasLayout grown = p.layout;
            if (!grown.growToFit(w, h, maxPageSize, x, y)) continue;
            // The batches' coordinates were mapped onto the page as it is.
            flush();
            GLuint tex = newPageTexture(grown.width(), grown.height());
            copyBlock(p.texture, 0, 0, tex, 0, 0, p.layout.width(), p.layout.height());
            setPageTexture(int(i), tex, std::move(grown));
            page = int(i);
            return true;
        }
        size_t i = 0;
        while (i < pages.size() && pages[i].texture)
            ++i;
        if (i == pages.size()) pages.emplace_back();
        Page& p = pages[i];
        p = {};
        p.layout = AtlasLayout::opening(w, h, kMinPageSize, maxPageSize);
        p.texture = newPageTexture(p.layout.width(), p.layout.height());
        page = int(i);
        return p.layout.place(w, h, x, y);
    }

    // Copies the painted part of a small picture (or one texel of a plain
    // colour) onto a shared page.
    bool pack(const Texture& t, Slot& slot) {
        const bool uniform = t.isUniform();
        const PixelRect r = uniform ? PixelRect{0, 0, 1, 1} : t.trimRect();
        const int w = t.pixelWidth(), h = t.pixelHeight();
        if (!atlasEnabled || t.isRenderTarget() || r.empty() || r.width > kMaxPackedSide ||
            r.height > kMaxPackedSide || (!uniform && !t.hasPixels()))
            return false;
        const int bw = r.width + 2 * kPad, bh = r.height + 2 * kPad;
        int page = 0, x = 0, y = 0;
        if (!place(bw, bh, page, x, y)) return false;
        uploadScratch.resize(size_t(bw) * bh * 4);
        if (uniform) {
            const Color4B c = t.uniformColor();
            for (size_t i = 0; i < uploadScratch.size(); i += 4) {
                uploadScratch[i] = c.r;
                uploadScratch[i + 1] = c.g;
                uploadScratch[i + 2] = c.b;
                uploadScratch[i + 3] = c.a;
            }
        } else {
            // The texture holds pixels of part `held` only; every pixel
            // outside it is transparent black.
            const uint8_t* src = t.pixels().data();
            const PixelRect held = t.pixelsRect();
            for (int by = 0; by < bh; ++by) {
                const int sy = std::clamp(r.y + by - kPad, 0, h - 1) - held.y;
                for (int bx = 0; bx < bw; ++bx) {
                    const int sx = std::clamp(r.x + bx - kPad, 0, w - 1) - held.x;
                    uint8_t* to = &uploadScratch[(size_t(by) * bw + bx) * 4];
                    if (sx >= 0 && sy >= 0 && sx < held.width && sy < held.height)
                        std::copy_n(src + (size_t(sy) * held.width + sx) * 4, 4, to);
                    else
                        std::fill_n(to, 4, uint8_t(0));
                }
            }
        }
        Page& p = pages[size_t(page)];
        boundTexture = 0;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch.data());
        self.countUpload(uploadScratch.size());
        ++p.liveParts;
        slot.texture = p.texture;
        slot.page = page;
        slot.x = x;
        slot.y = y;
        slot.blockWidth = bw;
        slot.blockHeight = bh;
        slot.imageWidth = w;
        slot.imageHeight = h;
        slot.partX = r.x;
        slot.partY = r.y;
        slot.uniform = uniform;
        mapOnPage(slot);
        return true;
    }

    // Packs the live parts of a page that lost some anew onto the smallest
    // page that holds them, when that is smaller: a page keeps the size of
    // what it holds, not of everything it ever held.
    void compact(int page) {
        Page& p = pages[size_t(page)];
        p.lostParts = false;
        compactScratch.clear();
        for (uint32_t i = 0; i < slots.size(); ++i)
            if (slots[i].owner && slots[i].page == page)
                compactScratch.push_back({slots[i].blockWidth, slots[i].blockHeight, i});
        AtlasLayout fresh;
        if (!AtlasLayout::repack(compactScratch, kMinPageSize, maxPageSize, fresh)) return;
        if (fresh.area() >= p.layout.area()) return;
        // The batch's coordinates were mapped onto the page as it is.
        if (p.texture == batchTexture) flush();
        GLuint tex = newPageTexture(fresh.width(), fresh.height());
        for (const AtlasLayout::Block& b : compactScratch) {
            Slot& s = slots[b.id];
            copyBlock(p.texture, s.x, s.y, tex, b.x, b.y, b.width, b.height);
            s.x = b.x;
            s.y = b.y;
        }
        setPageTexture(page, tex, std::move(fresh));
    }

    void compactPages() {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].texture && pages[i].lostParts) compact(int(i));
    }

    void readFramebuffer(GLuint fbo, int w, int h, std::vector<uint8_t>& rgba) {
        size_t row = size_t(w) * 4;
        rgba.resize(row * h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        surfaceBound = false;
        // GL rows run bottom-up; images are stored top-down.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(rgba.begin() + ptrdiff_t(y * row), rgba.begin() + ptrdiff_t((y + 1) * row),
                             rgba.begin() + ptrdiff_t((h - 1 - y) * row));
    }

    // The caller draws what still samples the texture first.
    void freeSlot(uint32_t index) {
        Slot& s = slots[index];
        if (s.page >= 0) {
            Page& p = pages[size_t(s.page)];
            if (--p.liveParts == 0) {
                glDeleteTextures(1, &p.texture);
                p = {};
            } else {
                p.lostParts = true;
            }
        } else {
            if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
            if (s.texture) glDeleteTextures(1, &s.texture);
        }
        s = {};
        freeSlots.push_back(index);
    }

    // Deletes every GL object and detaches the textures.
    void deleteObjects() {
        for (uint32_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].owner) continue;
            slots[i].owner->setGpuHandle(nullptr, 0);
            freeSlot(i);
        }
        for (const Page& p : pages)
            if (p.texture) glDeleteTextures(1, &p.texture);
        if (white) glDeleteTextures(1, &white);
        if (scratchFbo) glDeleteFramebuffers(1, &scratchFbo);
        if (scratchTexture) glDeleteTextures(1, &scratchTexture);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (program) glDeleteProgram(program);
    }

    // Forgets every GL object without deleting it (they went with the old
    // context) and detaches the textures, which upload again when drawn.
    void forgetObjects() {
        for (Slot& s : slots)
            if (s.owner) s.owner->setGpuHandle(nullptr, 0);
        slots.clear();
        freeSlots.clear();
        pages.clear();
        targets.clear();
        vertices.clear();
        batches.clear();
        openFirst = 0;
        boundTexture = 0;
        blendKnown = false;
        program = 0;
        vbo = white = 0;
        scratchTexture = scratchFbo = 0;
        batchTexture = 0;
        surfaceBound = false;
        haveFrame = false;
    }
};

GlRenderer::GlRenderer(GlContext& context) : s_(std::make_unique<State>(context, *this)) {
    State& s = *s_;
    if (!s.createObjects()) return;
    // A busy frame's whole stream, so play does not grow it.
    s.vertices.reserve(6 * 2048);
    s.batches.reserve(256);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    s.maxPageSize = std::min(kMaxPageSize, int(maxSize));
    // QM_GL_ATLAS=0 draws every picture from its own texture, for comparison.
    const char* atlas = std::getenv("QM_GL_ATLAS");
    s.atlasEnabled = s.maxPageSize >= kMaxPackedSide + 2 * kPad && !(atlas && std::strcmp(atlas, "0") == 0);
    s.window.fbo = context.windowFramebuffer();
    s.window.pixelWidth = context.pixelWidth();
    s.window.pixelHeight = context.pixelHeight();
    s.window.pointWidth = float(s.window.pixelWidth);
    s.window.pointHeight = float(s.window.pixelHeight);
    s.warmPipelines(State::Warm::Window);
}

GlRenderer::~GlRenderer() {
    s_->deleteObjects();
}

bool GlRenderer::isReady() const {
    return s_->program != 0;
}

void GlRenderer::contextLost() {
    State& s = *s_;
    s.forgetObjects();
    markContentsLost();
    if (!s.createObjects()) return;
    // Mid-game: every state at once, before the frame that draws again.
    s.targetsWarm = false;
    s.warmPipelines(State::Warm::Both);
}

void GlRenderer::simulateContextLoss() {
    s_->deleteObjects();
    contextLost();
}

void GlRenderer::onBeginFrame(int pixelWidth, int pixelHeight) {
    State& s = *s_;
    if (!s.program) return;
    s.frameWidth = frameWidth_ > 0 ? frameWidth_ : pixelWidth;
    s.frameHeight = frameHeight_ > 0 ? frameHeight_ : pixelHeight;
    if (!s.targetsWarm && s.haveFrame) s.warmPipelines(State::Warm::Targets);
    s.context.ensureFramebufferSize(s.frameWidth, s.frameHeight);
    s.vertices.clear();
    s.batches.clear();
    s.openFirst = 0;
    s.targets.clear();
    s.compactPages();
    if (s.released) {
        s.released = false;
        s.letGoOfLastTarget();
    }
    s.window = {s.context.windowFramebuffer(),
                pixelWidth,
                pixelHeight,
                windowPoints_.width > 0 ? windowPoints_.width : float(pixelWidth),
                windowPoints_.height > 0 ? windowPoints_.height : float(pixelHeight),
                frameWidth_ > 0 ? placeX_ : 0,
                frameHeight_ > 0 ? placeY_ : 0};
    s.bindPipeline();
    // The whole framebuffer, bars included.
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.fbo);
    glViewport(0, 0, s.frameWidth, s.frameHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    countClear(double(s.frameWidth) * s.frameHeight);
    s.bindSurface();
    s.flushedSinceMark = false;
}

void GlRenderer::onEndFrame() {
    if (!s_->program) return;
    s_->flush();
    s_->haveFrame = true;
}

void GlRenderer::onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) {
    State& s = *s_;
    if (!s.program) return;
    const State::Slot* slot = tex ? &s.slotFor(*tex) : nullptr;
    GLuint id = slot ? slot->texture : s.white;
    if (GLint(s.vertices.size()) > s.openFirst && (id != s.batchTexture || !(blend == s.batchBlend)))
        s.closeBatch();
    s.batchTexture = id;
    s.batchBlend = blend;
    if (!slot || !slot->mapped) {
        s.vertices.insert(s.vertices.end(), v, v + count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        Vertex m = v[i];
        m.u = m.u * slot->uScale + slot->uOffset;
        m.v = m.v * slot->vScale + slot->vOffset;
        s.vertices.push_back(m);
    }
}

void GlRenderer::onBeginTarget(Texture& target, bool clear, Color4F c) {
    State& s = *s_;
    if (!s.program) return;
    s.flush();
    // Targets are drawn outside frames too (touch handlers), so the pipeline
    // may not be bound yet.
    if (s.targets.empty()) s.bindPipeline();
    State::Slot& slot = s.slotFor(target);
    Size pts = target.contentSize();
    s.targets.push_back({slot.fbo, target.pixelWidth(), target.pixelHeight(), pts.width, pts.height});
    s.bindSurface();
    // A new target surface is unclipped, so the scissor is off here.
    if (clear) {
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        countClear(double(target.pixelWidth()) * target.pixelHeight());
    }
    s.flushedSinceMark = false;
}

void GlRenderer::onEndTarget(Texture&) {
    State& s = *s_;
    if (!s.program || s.targets.empty()) return;
    s.flush();
    s.targets.pop_back();
    s.bindSurface();
    s.flushedSinceMark = false;
}

void GlRenderer::onClearTarget(Texture& target, Color4F c) {
    State& s = *s_;
    if (!s.program) return;
    s.flush();
    State::Slot& slot = s.slotFor(target);
    glBindFramebuffer(GL_FRAMEBUFFER, slot.fbo);
    s.clearUnclipped(c);
    countClear(double(target.pixelWidth()) * target.pixelHeight());
    s.flushedSinceMark = false;
}

void GlRenderer::onClip(const Rect* clip) {
    State& s = *s_;
    if (!s.program) return;
    // What was batched under the old clip draws under it.
    s.flush();
    s.setClip(clip);
    s.flushedSinceMark = false;
}

bool GlRenderer::onCovered() {
    State& s = *s_;
    if (!s.program || s.flushedSinceMark) return false;
    // Nothing of it went to the driver: it is let go of unseen.
    s.vertices.clear();
    s.batches.clear();
    s.openFirst = 0;
    return true;
}

bool GlRenderer::hasPixels() const {
    return s_->haveFrame;
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    if (!s.program || !s.haveFrame) return false;
    s.flush();
    width = s.frameWidth;
    height = s.frameHeight;
    s.readFramebuffer(s.window.fbo, width, height, rgba);
    return true;
}

bool GlRenderer::readTargetPixels(const Texture& target, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
    State& s = *s_;
    if (!s.program || !target.isRenderTarget()) return false;
    width = target.pixelWidth();
    height = target.pixelHeight();
    s.readFramebuffer(s.slotFor(target).fbo, width, height, rgba);
    return true;
}

void GlRenderer::releaseTexture(uint32_t handle) {
    State& s = *s_;
    if (handle == 0 || handle > s.slots.size() || !s.slots[handle - 1].owner) return;
    // Draw what still samples it before it goes (a page goes with its last part).
    s.flush();
    s.freeSlot(handle - 1);
    s.released = true;
}

bool GlRenderer::isResident(const Texture& t) const {
    if (t.isRenderTarget()) return true;
    const uint32_t h = t.gpuHandle();
    return h && h <= s_->slots.size() && s_->slots[h - 1].owner == &t;
}

size_t GlRenderer::makeResident(const Texture& t) {
    State& s = *s_;
    if (!s.program || isResident(t)) return 0;
    // Pictures readied between frames (a scene coming in after the one it
    // replaces let go of its pictures) are packed onto pages that hold only
    // what lives, not into the leftover room of pages sized for the dead.
    s.compactPages();
    const size_t decoded = t.decodeBytes();
    const size_t before = stats().bytesUploaded;
    s.slotFor(t);
    return decoded + (stats().bytesUploaded - before);
}

void GlRenderer::setAtlasEnabled(bool on) {
    s_->atlasEnabled = on && s_->maxPageSize >= kMaxPackedSide + 2 * kPad;
}

bool GlRenderer::atlasEnabled() const {
    return s_->atlasEnabled;
}

int GlRenderer::atlasPageCount() const {
    return int(std::count_if(s_->pages.begin(), s_->pages.end(),
                             [](const State::Page& p) { return p.texture != 0; }));
}

size_t GlRenderer::atlasPageBytes() const {
    size_t n = 0;
    for (const State::Page& p : s_->pages)
        if (p.texture) n += p.layout.area() * 4;
    return n;
}

size_t GlRenderer::textureBytes() const {
    size_t n = 4 + atlasPageBytes(); // the white texel
    for (const State::Slot& sl : s_->slots)
        n += sl.bytes;
    return n;
}

int GlRenderer::resourceErrorCount() const {
    return s_->check.refusals();
}

bool GlRenderer::isPacked(const Texture& t) const {
    const uint32_t h = t.gpuHandle();
    return h && h <= s_->slots.size() && s_->slots[h - 1].owner == &t && s_->slots[h - 1].page >= 0;
}

} // namespace qm
