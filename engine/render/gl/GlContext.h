#pragma once
// Owns an OpenGL ES 2 context and the framebuffer a window frame is drawn
// into. Headless contexts draw into an offscreen framebuffer of the requested
// pixel size (which can be read back at any time); windowed contexts draw into
// the window's default framebuffer and present it with swap().
//
// The context must be current on the thread that draws; a context is made
// current when it is created, and release() and makeCurrent() hand it from
// the thread that made it to the one that draws.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace qm {

class GlContext {
public:
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Tries EGL's surfaceless platform first, then SDL's offscreen video
    // driver; nullptr (with the reasons in *error) when neither gives a
    // context, so that the caller can fall back to the null renderer.
    static std::unique_ptr<GlContext> createHeadless(int pixelWidth, int pixelHeight,
                                                     std::string* error = nullptr);
    // EGL's surfaceless platform alone: it touches nothing of SDL, so it may
    // be made on a thread of its own while another starts SDL's audio.
    static std::unique_ptr<GlContext> createSurfaceless(int pixelWidth, int pixelHeight,
                                                        std::string* error = nullptr);

    // Sets the SDL GL attributes a game window needs (RGBA8, depth 24,
    // stencil 8, no multisampling, ES 2). Call before SDL_CreateWindow.
    static void setWindowAttributes();
    // Creates the context on a window made with SDL_WINDOW_OPENGL; asks for
    // vsync and goes on without it where the driver refuses.
    static std::unique_ptr<GlContext> createForWindow(SDL_Window* window, std::string* error = nullptr);

#ifdef __EMSCRIPTEN__
    // A WebGL 1 context drawing straight to the page's canvas (a CSS
    // selector such as "#canvas"); createHeadless in the browser draws to an
    // offscreen framebuffer on the same kind of context.
    static std::unique_ptr<GlContext> createForCanvas(const std::string& selector,
                                                      std::string* error = nullptr);
#endif

    // No longer current on this thread / current on this one.
    void release();
    bool makeCurrent();

    bool isHeadless() const;
    // The framebuffer object a window frame goes to: 0 for a real window.
    uint32_t windowFramebuffer() const;
    // Headless: reallocates the offscreen framebuffer when the size changes
    // (its content is then lost). Windowed: nothing, the window decides.
    void ensureFramebufferSize(int pixelWidth, int pixelHeight);
    int pixelWidth() const;
    int pixelHeight() const;

    // Presents the frame (windowed); headless frames stay in their
    // framebuffer and this waits until the frame is drawn, which paces the
    // frames as a swap does.
    void swap();
    // How the context was made, and the GL renderer string ("llvmpipe ...").
    const std::string& description() const;

    struct State;

private:
    explicit GlContext(std::unique_ptr<State> s);
    std::unique_ptr<State> s_;
};

} // namespace qm
