// The browser's GlContext: WebGL 1 (OpenGL ES 2) through emscripten's HTML5
// API on the page's canvas, in place of EGL and SDL.

#include "engine/render/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace qm {

struct GlContext::State {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::string selector;
    bool headless = true;
    // Offscreen window frame (headless only).
    GLuint fbo = 0, colour = 0;
    int width = 0, height = 0;
    std::string description;

    void releaseFramebuffer() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteTextures(1, &colour);
        fbo = colour = 0;
    }

    bool allocateFramebuffer(int w, int h) {
        releaseFramebuffer();
        width = w;
        height = h;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return ok;
    }

    void readCanvasSize() { emscripten_get_canvas_element_size(selector.c_str(), &width, &height); }

    ~State() {
        if (headless) releaseFramebuffer();
        if (context) emscripten_webgl_destroy_context(context);
    }
};

namespace {

void appendError(std::string* error, const std::string& what) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += what;
}

std::unique_ptr<GlContext::State> webgl(const std::string& selector, std::string* error) {
    auto s = std::make_unique<GlContext::State>();
    s->selector = selector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = true;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // Shots read the canvas back after the frame was handed to the page.
    attrs.preserveDrawingBuffer = true;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    s->context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (s->context <= 0 || emscripten_webgl_make_context_current(s->context) != EMSCRIPTEN_RESULT_SUCCESS) {
        s->context = 0;
        appendError(error, "WebGL: no context on '" + selector + "'");
        return nullptr;
    }
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s->description = std::string("WebGL, ") + (r ? r : "unknown");
    return s;
}

} // namespace

GlContext::GlContext(std::unique_ptr<State> s) : s_(std::move(s)) {}
GlContext::~GlContext() = default;

std::unique_ptr<GlContext> GlContext::createHeadless(int pixelWidth, int pixelHeight, std::string* error) {
    std::unique_ptr<State> s = webgl("#canvas", error);
    if (!s) return nullptr;
    if (!s->allocateFramebuffer(std::max(1, pixelWidth), std::max(1, pixelHeight))) {
        appendError(error, "GL: offscreen framebuffer incomplete");
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new GlContext(std::move(s)));
}

std::unique_ptr<GlContext> GlContext::createForCanvas(const std::string& selector, std::string* error) {
    std::unique_ptr<State> s = webgl(selector, error);
    if (!s) return nullptr;
    s->headless = false;
    s->readCanvasSize();
    return std::unique_ptr<GlContext>(new GlContext(std::move(s)));
}

void GlContext::setWindowAttributes() {}

std::unique_ptr<GlContext> GlContext::createForWindow(SDL_Window*, std::string* error) {
    appendError(error, "no SDL windows in the browser");
    return nullptr;
}

bool GlContext::isHeadless() const {
    return s_->headless;
}

uint32_t GlContext::windowFramebuffer() const {
    return s_->fbo;
}

void GlContext::ensureFramebufferSize(int pixelWidth, int pixelHeight) {
    if (!isHeadless()) {
        s_->readCanvasSize();
        return;
    }
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    if (pixelWidth != s_->width || pixelHeight != s_->height) s_->allocateFramebuffer(pixelWidth, pixelHeight);
}

int GlContext::pixelWidth() const {
    return s_->width;
}
int GlContext::pixelHeight() const {
    return s_->height;
}

// The page presents the canvas when control returns to the browser. A
// headless frame is not waited for: the browser's command buffer is bounded
// and paces the frames itself, and waiting would cost a round trip to its
// GPU process on every frame.
void GlContext::swap() {}

const std::string& GlContext::description() const {
    return s_->description;
}

} // namespace qm
