#include "platform/Desktop.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "platform/Runtime.h"
#include "platform/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::platform {

namespace {

constexpr int kMouseTouchId = 0;
// A stall (debugger, dragged window) must not fast-forward the game.
constexpr float kMaxFrameSec = 0.1f;
constexpr const char* kWindowIcon = "Window_Icon.png";
// The game's view keeps its lower-case name; the title bar shows the name a
// player reads on the box.
constexpr const char* kWindowTitle = "Quillmere";

struct DesktopState {
    SDL_Window* window = nullptr;
    Runtime* runtime = nullptr;
    bool quit = false;
    bool mouseDown = false;
    // SDL finger ids are 64-bit and arbitrary; the dispatcher wants small ints.
    std::map<SDL_FingerID, int> fingers;
    int nextFingerId = 1;
    // The window's size before it went fullscreen.
    int windowedWidth = 0, windowedHeight = 0;

    Director& director() { return runtime->director(); }

    void updateFrameSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w > 0 && h > 0) director().setFrameSize(w, h);
    }

    // Window coordinates (what SDL reports for the mouse) to window points,
    // through drawable pixels so that high-DPI screens map right.
    Vec2 mousePoint(int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = float(director().framePixelWidth()) / std::max(1, ww);
        float sy = float(director().framePixelHeight()) / std::max(1, wh);
        return director().pixelToPoint(x * sx, y * sy);
    }
    Vec2 fingerPoint(float nx, float ny) {
        return director().pixelToPoint(nx * director().framePixelWidth(), ny * director().framePixelHeight());
    }

    void background() { runtime->enterBackground(); }
    void foreground() { runtime->enterForeground(); }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (!full) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Without a window manager nothing gives the window its old size back.
        if (full && windowedWidth > 0) SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        updateFrameSize();
    }
    static bool isFullscreenKey(const SDL_KeyboardEvent& k) {
        const bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
        return k.keysym.sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT));
    }

    static bool isBackKey(SDL_Keycode k) {
        return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
    }

    // inputAllowed: false while a script plays, so that stray mouse moves
    // cannot change its outcome.
    void handle(const SDL_Event& e, bool inputAllowed) {
        EventDispatcher& input = director().eventDispatcher();
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            foreground();
            break;
        case SDL_RENDER_DEVICE_RESET:
            // A phone's or a browser's context went with its surface and SDL
            // made a new one current: nothing of ours is on it.
            runtime->glContextLost();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                background();
                break;
            case SDL_WINDOWEVENT_RESTORED:
                foreground();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                updateFrameSize();
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            // The window's own business, so a script playing does not stop it.
            if (isFullscreenKey(e.key) && !e.key.repeat) toggleFullscreen();
            break;
        default:
            break;
        }
        if (!inputAllowed) return;
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = true;
            input.touchBegan(kMouseTouchId, mousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            input.touchMoved(kMouseTouchId, mousePoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                break;
            mouseDown = false;
            input.touchEnded(kMouseTouchId, mousePoint(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN: {
            int id = nextFingerId++;
            fingers[e.tfinger.fingerId] = id;
            input.touchBegan(id, fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end())
                input.touchMoved(it->second, fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                input.touchEnded(it->second, fingerPoint(e.tfinger.x, e.tfinger.y));
                fingers.erase(it);
            }
            break;
        case SDL_KEYDOWN:
            if (isBackKey(e.key.keysym.sym) && !e.key.repeat) runtime->backPressed();
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) runtime->backReleased();
            break;
        default:
            break;
        }
    }

    void pumpEvents(bool inputAllowed) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e, inputAllowed);
    }

    // One paced frame of dtSec: vsync (when the driver gives it) blocks in
    // swap; the sleep covers drivers without it and faster displays.
    void frame(float dtSec, Uint64 startTicks) {
        if (runtime->stepIfAnimating(dtSec)) {
            if (GlContext* gl = runtime->glContext()) gl->swap();
        }
        double spentMs =
            double(SDL_GetPerformanceCounter() - startTicks) * 1000.0 / SDL_GetPerformanceFrequency();
        double wantMs = director().animationInterval() * 1000.0;
        if (spentMs + 1.0 < wantMs) SDL_Delay(Uint32(wantMs - spentMs));
    }
};

bool displayMissing() {
    // An explicit driver choice (offscreen, kmsdrm ...) is the caller's; let SDL judge it.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

// With DISPLAY or WAYLAND_DISPLAY naming a server that does not answer, SDL
// falls back to a driver without a screen and the game would run unseen.
bool onScreenDriver() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view name = current ? current : "";
    return name == "x11" || name == "wayland";
}

std::string displayNames() {
    std::string names;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v)
            names += std::string(names.empty() ? "" : ", ") + var + "=" + v;
    return names;
}

// The game's icon beside its title; a missing picture leaves the default.
void setWindowIcon(SDL_Window* window, const std::string& assetsDir) {
    std::ifstream in(assetsDir + "/" + kWindowIcon, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = bytes.empty() ? nullptr : TextureCache::decode(kWindowIcon, bytes.data(), bytes.size());
    if (!texture || !texture->hasPixels()) return;
    // The window manager wants straight alpha; textures hold premultiplied.
    std::vector<uint8_t> rgba = texture->pixels();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (const int a = rgba[i + 3]; a > 0 && a < 255)
            for (size_t c = 0; c < 3; ++c)
                rgba[i + c] = uint8_t(std::min(255, rgba[i + c] * 255 / a));
    const int w = texture->pixelWidth(), h = texture->pixelHeight();
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

void reportNoDisplay(const char* why) {
    std::fprintf(
        stderr,
        "quillmere: no display to open a window on (%s); run headless with --headless --script FILE, "
        "or under a virtual display: xvfb-run quillmere\n",
        why);
}

} // namespace

int runDesktop(const Options& options) {
    std::string error;
    Script script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    if (displayMissing()) {
        reportNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 2;
    }
    // The touch screen sends finger events of its own; synthesised mouse
    // events would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only the kind of server named is tried, so a dead one fails the start
    // with SDL's reason instead of a fallback driver's noise.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); !driver || !*driver) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* x11 = std::getenv("DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    wayland && *wayland ? (x11 && *x11 ? "wayland,x11" : "wayland") : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string names = displayNames();
        reportNoDisplay((names.empty() ? std::string(SDL_GetError())
                                       : "no display server answers at " + names + ": " + SDL_GetError())
                            .c_str());
        return 2;
    }
    if (!onScreenDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
        reportNoDisplay(("no display server answers at " + displayNames()).c_str());
        return 2;
    }
    Options windowed = options;
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitWindowToScreen(windowed, usable.w, usable.h);

    int status = 0;
    DesktopState state;
    {
        Runtime runtime(windowed);
        state.runtime = &runtime;
        auto makeView = [&](const std::string&, const GLContextAttrs& attrs) {
            GlContext::setWindowAttributes();
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
            state.window = SDL_CreateWindow(
                kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width, windowed.height,
                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!state.window) {
                error = std::string("cannot open a window: ") + SDL_GetError();
                return false;
            }
            setWindowIcon(state.window, windowed.assetsDir);
            runtime.useGl(GlContext::createForWindow(state.window, &error));
            if (!runtime.glContext()) {
                error =
                    "cannot draw in the window: " + (error.empty() ? std::string("no GL context") : error);
                return false;
            }
            state.updateFrameSize();
            return true;
        };

        if (!runtime.launch(makeView, &error) || !runtime.glContext()) {
            std::fprintf(stderr, "quillmere: %s\n", error.c_str());
            status = 2;
        } else {
            std::printf("%s\n", runtime.startupLine().c_str());
            std::fflush(stdout);
            if (!script.commands.empty()) {
                // Game time runs in the script's fixed steps; the window only shows it.
                ScriptRunner runner(runtime.director(), runtime.application(), [&](float dtSec) {
                    Uint64 start = SDL_GetPerformanceCounter();
                    state.pumpEvents(false);
                    state.frame(dtSec, start);
                });
                runner.setBackKey(
                    [&runtime](bool pressed) { pressed ? runtime.backPressed() : runtime.backReleased(); });
                runner.setStopWhen([&runtime] { return runtime.quitRequested(); });
                runner.setLoseContext([&runtime] { runtime.simulateContextLoss(); });
                // A window manager may refuse; the frame follows what the window became.
                runner.setResize([&state](int w, int h) {
                    SDL_SetWindowSize(state.window, w, h);
                    state.updateFrameSize();
                });
                if (!runner.run(script, &error)) {
                    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
                    status = 2;
                }
            } else {
                Uint64 last = SDL_GetPerformanceCounter();
                while (!state.quit && !runtime.quitRequested()) {
                    if (state.runtime->inBackground()) {
                        // Frame loop stopped: sleep until the window comes back.
                        SDL_Event e;
                        if (SDL_WaitEventTimeout(&e, 100)) state.handle(e, true);
                        last = SDL_GetPerformanceCounter();
                        continue;
                    }
                    Uint64 start = SDL_GetPerformanceCounter();
                    state.pumpEvents(true);
                    float dt = float(double(start - last) / SDL_GetPerformanceFrequency());
                    last = start;
                    state.frame(std::clamp(dt, 0.0f, kMaxFrameSec), start);
                }
            }
        }
        // The runtime (scenes, renderer, GL context) goes before its window.
    }
    if (state.window) SDL_DestroyWindow(state.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    return status;
}

} // namespace qm::platform
