/*
 * Makes an OpenGL ES 2 context by one of three routes and hides the difference behind one set of
 * calls: EGL with no surface, a hidden SDL window, or a window the caller already has. The two
 * headless routes draw into an offscreen framebuffer that stands in for the window, while the
 * window route uses the frame only to hold the drawable's size. Each factory fills a State step by
 * step and hands it to a GlContext only once everything has worked, so an early return lets
 * State's destructor undo what was made. A returned context is already current on the calling
 * thread.
 */
#include "engine/render/gl/GlContext.h"

#include "engine/render/gl/OffscreenFramebuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace qm {

// Holds what a context is made of and which parts it must give back. The ownership flags are set
// only after the matching call succeeded, so a half-built State can be destroyed at any step. A
// window passed in by the caller never sets them and outlives this object.
struct GlContext::State {
    enum class Kind { EglSurfaceless, SdlOffscreen, SdlWindow } kind = Kind::EglSurfaceless;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext eglContext = EGL_NO_CONTEXT;
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    bool ownsWindow = false;
    bool ownsSdlVideo = false;
    // Offscreen window frame (headless only); the window's own size otherwise.
    OffscreenFramebuffer frame;
    std::string description;

    ~State() {
        // The frame's GL objects belong to the context, so they go before it does.
        if (kind != Kind::SdlWindow) frame.release();
        if (eglContext != EGL_NO_CONTEXT) {
            // EGL puts off destroying a context that is still current, so it is unbound first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, eglContext);
        }
        // The display is not terminated: EGL hands out the same display for
        // the process, and terminating unloads the driver, which is slow to
        // load again and leaves its allocations behind as leaks.
        if (sdlContext) SDL_GL_DeleteContext(sdlContext);
        if (ownsWindow && window) SDL_DestroyWindow(window);
        if (ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Matches whole names in a space-separated list: EGL_KHR_surfaceless is not found in
// EGL_KHR_surfaceless_context, because the character after the match is an underscore. A null
// list, which a failed query returns, counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Failures of successive attempts are joined with "; ". Text may therefore remain after a fallback
// has succeeded, so callers must judge by the returned pointer, not by an empty error.
void appendError(std::string* error, const std::string& what) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += what;
}

// Needs a current context; glGetString gives null without one.
std::string rendererString() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "unknown";
}

std::unique_ptr<GlContext::State> eglSurfaceless(std::string* error) {
    auto s = std::make_unique<GlContext::State>();
    s->kind = GlContext::State::Kind::EglSurfaceless;
    // Client extensions are asked with no display, since they tell whether a surfaceless display
    // can be requested at all.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless") || !getPlatformDisplay) {
        appendError(error, "EGL: no surfaceless platform");
        return nullptr;
    }
    s->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (s->display == EGL_NO_DISPLAY || !eglInitialize(s->display, &major, &minor)) {
        s->display = EGL_NO_DISPLAY;
        appendError(error, "EGL: surfaceless display does not initialise");
        return nullptr;
    }
    // The context is later bound without any surface, which needs this extension. The API bound
    // here decides which kind of context eglCreateContext makes.
    if (!hasExtension(eglQueryString(s->display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !eglBindAPI(EGL_OPENGL_ES_API)) {
        appendError(error, "EGL: no surfaceless contexts");
        return nullptr;
    }
    // Nothing is drawn to an EGL surface, so no config is needed where the
    // driver allows that; Mesa's surfaceless software path lists no configs.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!hasExtension(eglQueryString(s->display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        // The call can succeed with no match, so the count is checked as well.
        if (!eglChooseConfig(s->display, configAttribs, &config, 1, &count) || count < 1) {
            appendError(error, "EGL: no ES 2 config");
            return nullptr;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s->eglContext = eglCreateContext(s->display, config, EGL_NO_CONTEXT, contextAttribs);
    if (s->eglContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(s->display, EGL_NO_SURFACE, EGL_NO_SURFACE, s->eglContext)) {
        appendError(error, "EGL: cannot create or bind an ES 2 context");
        return nullptr;
    }
    s->description = "EGL surfaceless, " + rendererString();
    return s;
}

// SDL applies these to contexts created afterwards, so they must be set before the context is made
// and after video is initialised.
void setEs2Attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

std::unique_ptr<GlContext::State> sdlOffscreen(std::string* error) {
    auto s = std::make_unique<GlContext::State>();
    s->kind = GlContext::State::Kind::SdlOffscreen;
    // Video that is already running is used with its current driver and left running at the end.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Without this hint SDL picks a desktop driver and may open a window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            appendError(error, std::string("SDL: ") + SDL_GetError());
            return nullptr;
        }
        s->ownsSdlVideo = true;
    }
    setEs2Attributes();
    // SDL needs a window to make a context. This one stays hidden and its size does not matter, as
    // drawing goes to the offscreen frame.
    s->window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    s->ownsWindow = s->window != nullptr;
    if (s->window) s->sdlContext = SDL_GL_CreateContext(s->window);
    if (!s->sdlContext || SDL_GL_MakeCurrent(s->window, s->sdlContext) != 0) {
        appendError(error, std::string("SDL offscreen GL: ") + SDL_GetError());
        return nullptr;
    }
    s->description = std::string("SDL ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                     ", " + rendererString();
    return s;
}

} // namespace

GlContext::GlContext(std::unique_ptr<State> s) : s_(std::move(s)) {}
GlContext::~GlContext() = default;

// Tries EGL alone, with no fallback to SDL. Sizes are raised to at least one pixel, so 0 x 720
// becomes 1 x 720.
std::unique_ptr<GlContext> GlContext::createSurfaceless(int pixelWidth, int pixelHeight, std::string* error) {
    std::unique_ptr<State> s = eglSurfaceless(error);
    if (!s) return nullptr;
    if (!s->frame.allocate(std::max(1, pixelWidth), std::max(1, pixelHeight))) {
        appendError(error, "GL: offscreen framebuffer incomplete");
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new GlContext(std::move(s)));
}

// Unbinds the context from the calling thread. A context can be current on one thread at a time,
// so this must come before another thread calls makeCurrent.
void GlContext::release() {
    if (s_->kind == State::Kind::EglSurfaceless)
        eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    else
        SDL_GL_MakeCurrent(s_->window, nullptr);
}

bool GlContext::makeCurrent() {
    // EGL reports success as EGL_TRUE, SDL as 0.
    if (s_->kind == State::Kind::EglSurfaceless)
        return eglMakeCurrent(s_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, s_->eglContext) == EGL_TRUE;
    return SDL_GL_MakeCurrent(s_->window, s_->sdlContext) == 0;
}

std::unique_ptr<GlContext> GlContext::createHeadless(int pixelWidth, int pixelHeight, std::string* error) {
    std::unique_ptr<State> s = eglSurfaceless(error);
    // SDL is tried only when the EGL context fails; a framebuffer that cannot be allocated ends
    // the attempt.
    if (!s) s = sdlOffscreen(error);
    if (!s) return nullptr;
    if (!s->frame.allocate(std::max(1, pixelWidth), std::max(1, pixelHeight))) {
        appendError(error, "GL: offscreen framebuffer incomplete");
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new GlContext(std::move(s)));
}

// Call before creating the window, because SDL chooses its pixel format then.
void GlContext::setWindowAttributes() {
    setEs2Attributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlContext> GlContext::createForWindow(SDL_Window* window, std::string* error) {
    if (!window) {
        appendError(error, "no window");
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->kind = State::Kind::SdlWindow;
    s->window = window;
    s->sdlContext = SDL_GL_CreateContext(window);
    if (!s->sdlContext) {
        // Some desktop drivers offer no ES profile; the shaders are written to
        // compile as desktop GLSL 1.10 too.
        appendError(error, std::string("SDL ES 2 context: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        s->sdlContext = SDL_GL_CreateContext(window);
    }
    if (!s->sdlContext || SDL_GL_MakeCurrent(window, s->sdlContext) != 0) {
        appendError(error, std::string("SDL GL context: ") + SDL_GetError());
        return nullptr;
    }
    // Acts on the current context, so it follows SDL_GL_MakeCurrent. Where waiting for the
    // display's refresh is refused, swaps happen at once.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(window, &s->frame.width, &s->frame.height);
    s->description = "SDL window, " + rendererString();
    return std::unique_ptr<GlContext>(new GlContext(std::move(s)));
}

bool GlContext::isHeadless() const {
    return s_->kind != State::Kind::SdlWindow;
}

uint32_t GlContext::windowFramebuffer() const {
    return s_->frame.fbo;
}

// A window dictates its own size and the arguments are ignored: asked for 800 x 600 with a
// drawable of 1600 x 1200, the frame reports 1600 x 1200.
void GlContext::ensureFramebufferSize(int pixelWidth, int pixelHeight) {
    if (!isHeadless()) {
        SDL_GL_GetDrawableSize(s_->window, &s_->frame.width, &s_->frame.height);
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

// Headless contexts have nothing to present, so glFinish blocks until the drawing is complete
// instead.
void GlContext::swap() {
    if (!isHeadless())
        SDL_GL_SwapWindow(s_->window);
    else
        glFinish();
}

const std::string& GlContext::description() const {
    return s_->description;
}

} // namespace qm
