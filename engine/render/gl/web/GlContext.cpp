// The browser's GlContext: WebGL 1 (OpenGL ES 2) through emscripten's HTML5
// API on the page's canvas, in place of EGL and SDL.

#include "engine/render/gl/GlContext.h"

#include "engine/render/gl/OffscreenFramebuffer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace qm {

struct GlContext::State {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::string selector;
    bool headless = true;
    // Offscreen window frame (headless only); the window's own size otherwise.
    OffscreenFramebuffer frame;
    std::string description;

    void readCanvasSize() {
        emscripten_get_canvas_element_size(selector.c_str(), &frame.width, &frame.height);
    }

    ~State() {
        if (headless) frame.release();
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
    if (!s->frame.allocate(std::max(1, pixelWidth), std::max(1, pixelHeight))) {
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

// A page has one thread here: its context is made where it draws.
std::unique_ptr<GlContext> GlContext::createSurfaceless(int, int, std::string* error) {
    if (error) *error = "no surfaceless EGL in a browser";
    return nullptr;
}

void GlContext::release() {}

bool GlContext::makeCurrent() {
    return true;
}

std::unique_ptr<GlContext> GlContext::createForWindow(SDL_Window*, std::string* error) {
    appendError(error, "no SDL windows in the browser");
    return nullptr;
}

bool GlContext::isHeadless() const {
    return s_->headless;
}

uint32_t GlContext::windowFramebuffer() const {
    return s_->frame.fbo;
}

void GlContext::ensureFramebufferSize(int pixelWidth, int pixelHeight) {
    if (!isHeadless()) {
        s_->readCanvasSize();
        return;
    }
    s_->frame.resize(pixelWidth, pixelHeight);
}

int GlContext::pixelWidth() const {
    return s_->frame.width;
}
int GlContext::pixelHeight() const {
    return s_->frame.height;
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
