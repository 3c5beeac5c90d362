#include "engine/render/gl/GlRenderer.h"

#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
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
// layers (about 490 x 620 once trimmed) fit, backgrounds stay alone.
constexpr int kPageSize = 2048;
constexpr int kMaxPackedSide = 640;
// Each packed part carries this border copied from its own image as
// clamp-to-edge would read it (the trimmed-away pixels, or the repeated edge),
// so linear filtering, which reads at most one texel beyond a coordinate
// inside the part, samples exactly what the picture alone would give.
constexpr int kPad = 2;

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

} // namespace

struct GlRenderer::State {
    explicit State(GlContext& c) : context(c) {}

    GlContext& context;
    GLuint program = 0;
    GLint projectionLoc = -1;
    GLuint vbo = 0;
    GLuint white = 0; // 1x1 white texture for plain colour quads

    // One per uploaded texture; a texture's handle is its index + 1.
    struct Slot {
        GLuint texture = 0, fbo = 0; // the page's texture when packed
        Texture* owner = nullptr;
        int page = -1; // index into pages, -1: a texture of its own
        // Maps the picture's own (u, v) onto the page: u * scale + offset.
        float uScale = 1, uOffset = 0, vScale = 1, vOffset = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;

    // Shelf packing: rows of parts, each row as tall as its first part. Space
    // of dead parts is not reused; the page goes when its last part dies.
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    struct Page {
        GLuint texture = 0; // 0: a free entry
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        int liveParts = 0;
    };
    std::vector<Page> pages;
    bool atlasEnabled = true;
    int pageSize = kPageSize;
    std::vector<uint8_t> uploadScratch; // padded part being uploaded

    // Where draws go: the window frame, or the innermost render target.
    struct Surface {
        GLuint fbo = 0;
        int pixelWidth = 0, pixelHeight = 0;
        float pointWidth = 1, pointHeight = 1;
    };
    Surface window;
    std::vector<Surface> targets;
    bool surfaceBound = false; // false: bind and set the projection before the next draw
    bool haveFrame = false;

    // The batch being collected.
    std::vector<Vertex> vertices;
    GLuint batchTexture = 0;
    BlendFunc batchBlend;

    const Surface& current() const { return targets.empty() ? window : targets.back(); }

    void bindSurface() {
        const Surface& s = current();
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glViewport(0, 0, s.pixelWidth, s.pixelHeight);
        glUniform4f(projectionLoc, 2.0f / s.pointWidth, 2.0f / s.pointHeight, -1.0f, -1.0f);
        surfaceBound = true;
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
    }

    Slot& slotFor(const Texture& t, GlRenderer* self) {
        if (uint32_t h = t.gpuHandle(); h && h <= slots.size() && slots[h - 1].owner == &t)
            return slots[h - 1];
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.emplace_back();
        }
        Slot& s = slots[index];
        // The GPU copy is a cache of the texture, so filling it in is not a
        // change the caller can see.
        s.owner = const_cast<Texture*>(&t);
        if (t.isRenderTarget()) {
            s.texture = makeTexture(t.pixelWidth(), t.pixelHeight(), nullptr);
            glGenFramebuffers(1, &s.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
            // A new target starts transparent, as its CPU twin would.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            surfaceBound = false;
        } else if (!pack(t, s)) {
            const auto& px = t.pixels();
            bool complete = px.size() >= size_t(t.pixelWidth()) * t.pixelHeight() * 4;
            s.texture = makeTexture(complete ? t.pixelWidth() : 1, complete ? t.pixelHeight() : 1,
                                    complete ? px.data() : nullptr);
        }
        s.owner->setGpuHandle(self, index + 1);
        return s;
    }

    // Best fit among the shelves (least height wasted), else a new shelf.
    bool placeOn(Page& p, int w, int h, int& x, int& y) {
        Shelf* best = nullptr;
        for (Shelf& sh : p.shelves)
            if (h <= sh.height && sh.usedWidth + w <= pageSize && (!best || sh.height < best->height))
                best = &sh;
        if (!best) {
            if (p.usedHeight + h > pageSize) return false;
            p.shelves.push_back({p.usedHeight, h, 0});
            p.usedHeight += h;
            best = &p.shelves.back();
        }
        x = best->usedWidth;
        y = best->y;
        best->usedWidth += w;
        return true;
    }

    // Finds room for a w x h block (at most kMaxPackedSide + 2 kPad a side).
    bool place(int w, int h, int& page, int& x, int& y) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].texture && placeOn(pages[i], w, h, x, y)) {
                page = int(i);
                return true;
            }
        }
        // No page in use has room: open one, in a free entry if there is one.
        size_t i = 0;
        while (i < pages.size() && pages[i].texture)
            ++i;
        if (i == pages.size()) pages.emplace_back();
        pages[i].texture = makeTexture(pageSize, pageSize, nullptr);
        clearToTransparent(pages[i].texture);
        page = int(i);
        return placeOn(pages[i], w, h, x, y);
    }

    // Not needed for correct pictures (every texel a draw can reach is
    // written), but it keeps page read-backs clean when debugging.
    void clearToTransparent(GLuint texture) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDeleteFramebuffers(1, &fbo);
        surfaceBound = false;
    }

    // Copies the painted part of a small picture onto a shared page.
    bool pack(const Texture& t, Slot& slot) {
        const PixelRect& r = t.trimRect();
        const int w = t.pixelWidth(), h = t.pixelHeight();
        if (!atlasEnabled || t.isRenderTarget() || r.empty() || r.width > kMaxPackedSide ||
            r.height > kMaxPackedSide || t.pixels().size() < size_t(w) * h * 4)
            return false;
        const int bw = r.width + 2 * kPad, bh = r.height + 2 * kPad;
        int page = 0, x = 0, y = 0;
        if (!place(bw, bh, page, x, y)) return false;
        uploadScratch.resize(size_t(bw) * bh * 4);
        const uint8_t* src = t.pixels().data();
        for (int by = 0; by < bh; ++by) {
            const int sy = std::clamp(r.y + by - kPad, 0, h - 1);
            for (int bx = 0; bx < bw; ++bx) {
                const int sx = std::clamp(r.x + bx - kPad, 0, w - 1);
                std::copy_n(src + (size_t(sy) * w + sx) * 4, 4, &uploadScratch[(size_t(by) * bw + bx) * 4]);
            }
        }
        Page& p = pages[size_t(page)];
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch.data());
        ++p.liveParts;
        slot.texture = p.texture;
        slot.page = page;
        // The picture's pixel (r.x, r.y) sits at (x + kPad, y + kPad); page
        // rows run top-down like the picture's, so v maps the same way as u.
        const float size = float(pageSize);
        slot.uScale = w / size;
        slot.uOffset = (x + kPad - r.x) / size;
        slot.vScale = h / size;
        slot.vOffset = (y + kPad - r.y) / size;
        return true;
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
            }
        } else {
            if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
            if (s.texture) glDeleteTextures(1, &s.texture);
        }
        s = {};
        freeSlots.push_back(index);
    }
};

GlRenderer::GlRenderer(GlContext& context) : s_(std::make_unique<State>(context)) {
    State& s = *s_;
    s.program = linkProgram();
    if (!s.program) return;
    s.projectionLoc = glGetUniformLocation(s.program, "uProjection");
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "uTexture"), 0);
    glGenBuffers(1, &s.vbo);
    const uint8_t white[4] = {255, 255, 255, 255};
    s.white = makeTexture(1, 1, white);
    s.vertices.reserve(6 * 512);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    s.pageSize = std::min(kPageSize, int(maxSize));
    // QM_GL_ATLAS=0 draws every picture from its own texture, for comparison.
    const char* atlas = std::getenv("QM_GL_ATLAS");
    s.atlasEnabled = s.pageSize >= kMaxPackedSide + 2 * kPad && !(atlas && std::strcmp(atlas, "0") == 0);
    s.window.fbo = context.windowFramebuffer();
    s.window.pixelWidth = context.pixelWidth();
    s.window.pixelHeight = context.pixelHeight();
    s.window.pointWidth = float(s.window.pixelWidth);
    s.window.pointHeight = float(s.window.pixelHeight);
}

GlRenderer::~GlRenderer() {
    State& s = *s_;
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        if (!s.slots[i].owner) continue;
        s.slots[i].owner->setGpuHandle(nullptr, 0);
        s.freeSlot(i);
    }
    for (const State::Page& p : s.pages)
        if (p.texture) glDeleteTextures(1, &p.texture);
    if (s.white) glDeleteTextures(1, &s.white);
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.program) glDeleteProgram(s.program);
}

bool GlRenderer::isReady() const {
    return s_->program != 0;
}

void GlRenderer::flush() {
    State& s = *s_;
    if (s.vertices.empty()) return;
    if (!s.surfaceBound) s.bindSurface();
    if (s.batchBlend == BlendFunc::opaque()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(s.batchBlend.src, s.batchBlend.dst);
    }
    glBindTexture(GL_TEXTURE_2D, s.batchTexture);
    // Orphaning the buffer each time lets the driver keep the previous batch
    // in flight while this one is written.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(s.vertices.size()));
    countDrawCall();
    s.vertices.clear();
}

void GlRenderer::onBeginFrame(int pixelWidth, int pixelHeight) {
    State& s = *s_;
    if (!s.program) return;
    s.context.ensureFramebufferSize(pixelWidth, pixelHeight);
    s.vertices.clear();
    s.targets.clear();
    s.window = {s.context.windowFramebuffer(), pixelWidth, pixelHeight,
                windowPoints_.width > 0 ? windowPoints_.width : float(pixelWidth),
                windowPoints_.height > 0 ? windowPoints_.height : float(pixelHeight)};
    s.bindPipeline();
    s.bindSurface();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::onEndFrame() {
    if (!s_->program) return;
    flush();
    s_->haveFrame = true;
}

void GlRenderer::onTriangles(const Texture* tex, const Vertex* v, int count, BlendFunc blend) {
    State& s = *s_;
    if (!s.program) return;
    const State::Slot* slot = tex ? &s.slotFor(*tex, this) : nullptr;
    GLuint id = slot ? slot->texture : s.white;
    if (!s.vertices.empty() && (id != s.batchTexture || !(blend == s.batchBlend))) flush();
    s.batchTexture = id;
    s.batchBlend = blend;
    if (!slot || slot->page < 0) {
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
    flush();
    // Targets are drawn outside frames too (touch handlers), so the pipeline
    // may not be bound yet.
    if (s.targets.empty()) s.bindPipeline();
    State::Slot& slot = s.slotFor(target, this);
    Size pts = target.contentSize();
    s.targets.push_back({slot.fbo, target.pixelWidth(), target.pixelHeight(), pts.width, pts.height});
    s.bindSurface();
    if (clear) {
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GlRenderer::onEndTarget(Texture&) {
    State& s = *s_;
    if (!s.program || s.targets.empty()) return;
    flush();
    s.targets.pop_back();
    s.bindSurface();
}

void GlRenderer::onClearTarget(Texture& target, Color4F c) {
    State& s = *s_;
    if (!s.program) return;
    flush();
    State::Slot& slot = s.slotFor(target, this);
    glBindFramebuffer(GL_FRAMEBUFFER, slot.fbo);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    s.surfaceBound = false;
}

bool GlRenderer::hasPixels() const {
    return s_->haveFrame;
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    if (!s.program || !s.haveFrame) return false;
    flush();
    width = s.window.pixelWidth;
    height = s.window.pixelHeight;
    s.readFramebuffer(s.window.fbo, width, height, rgba);
    return true;
}

bool GlRenderer::readTargetPixels(const Texture& target, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
    State& s = *s_;
    if (!s.program || !target.isRenderTarget()) return false;
    width = target.pixelWidth();
    height = target.pixelHeight();
    s.readFramebuffer(s.slotFor(target, this).fbo, width, height, rgba);
    return true;
}

void GlRenderer::releaseTexture(uint32_t handle) {
    State& s = *s_;
    if (handle == 0 || handle > s.slots.size() || !s.slots[handle - 1].owner) return;
    // Draw what still samples it before it goes (a page goes with its last part).
    if (s.slots[handle - 1].texture == s.batchTexture) flush();
    s.freeSlot(handle - 1);
}

void GlRenderer::setAtlasEnabled(bool on) {
    s_->atlasEnabled = on && s_->pageSize >= kMaxPackedSide + 2 * kPad;
}

bool GlRenderer::atlasEnabled() const {
    return s_->atlasEnabled;
}

int GlRenderer::atlasPageCount() const {
    return int(std::count_if(s_->pages.begin(), s_->pages.end(),
                             [](const State::Page& p) { return p.texture != 0; }));
}

bool GlRenderer::isPacked(const Texture& t) const {
    const uint32_t h = t.gpuHandle();
    return h && h <= s_->slots.size() && s_->slots[h - 1].owner == &t && s_->slots[h - 1].page >= 0;
}

} // namespace qm
