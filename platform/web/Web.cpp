#include "platform/web/Web.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/gl/GlContext.h"
#include "platform/Runtime.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace qm::platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseTouchId = 0;
// A tab left in the background must not fast-forward the game on return.
constexpr float kMaxFrameSec = 0.1f;

// The canvas is drawn at its CSS size times the device pixel ratio, so a
// phone's screen gets every pixel; the director letterboxes as on the desktop.
std::pair<int, int> canvasPixelSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    return {std::max(1, int(std::lround(cssW * ratio))), std::max(1, int(std::lround(cssH * ratio)))};
}

struct WebState {
    std::unique_ptr<Runtime> runtime;
    bool mouseDown = false;
    // Browser touch identifiers are reused and arbitrary; the dispatcher
    // gets its own small ids, one per finger while it is down.
    std::map<long, int> fingers;
    int nextFingerId = 1;
    double lastFrameMs = 0;
    bool leaving = false;     // the page is reloading to the title
    bool contextGone = false; // between webglcontextlost and webglcontextrestored

    Director& director() { return runtime->director(); }

    void updateFrameSize() {
        const auto [w, h] = canvasPixelSize();
        int curW = 0, curH = 0;
        emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
        if (curW != w || curH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
        if (GlContext* gl = runtime->glContext()) gl->ensureFramebufferSize(w, h);
        if (w != director().framePixelWidth() || h != director().framePixelHeight())
            director().setFrameSize(w, h);
    }

    // CSS pixels relative to the canvas, to window points.
    Vec2 cssPoint(double x, double y) {
        double cssW = 1, cssH = 1;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double sx = director().framePixelWidth() / std::max(1.0, cssW);
        const double sy = director().framePixelHeight() / std::max(1.0, cssH);
        return director().pixelToPoint(float(x * sx), float(y * sy));
    }

    void foreground() {
        // The time the tab was away is not game time.
        lastFrameMs = 0;
        runtime->enterForeground();
    }
};

WebState* state = nullptr; // the page's one game, alive until the page closes

// The activities' files arrive while the title plays; until they are all
// there no touch or key reaches the game, so no activity opens without its
// pictures.
bool allAssetsHere() {
    static bool here = false;
    if (!here) here = EM_ASM_INT({ return Module.qmAllAssets ? 1 : 0; }) != 0;
    return here;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!allAssetsHere()) return EM_TRUE;
    EventDispatcher& input = state->director().eventDispatcher();
    const Vec2 p = state->cssPoint(e->targetX, e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0) return EM_FALSE;
        state->mouseDown = true;
        input.touchBegan(kMouseTouchId, p);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (state->mouseDown) input.touchMoved(kMouseTouchId, p);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0 || !state->mouseDown) return EM_FALSE;
        state->mouseDown = false;
        input.touchEnded(kMouseTouchId, p);
        return EM_TRUE;
    default:
        return EM_FALSE;
    }
}

// Handled touches are taken from the browser, so it makes no mouse events
// of them and neither scrolls nor zooms the page.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!allAssetsHere()) return EM_TRUE;
    EventDispatcher& input = state->director().eventDispatcher();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = state->cssPoint(t.targetX, t.targetY);
        auto it = state->fingers.find(t.identifier);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: {
            if (it != state->fingers.end()) break;
            const int id = state->nextFingerId++;
            state->fingers[t.identifier] = id;
            input.touchBegan(id, p);
            break;
        }
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (it != state->fingers.end()) input.touchMoved(it->second, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (it == state->fingers.end()) break;
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                input.touchEnded(it->second, p);
            else
                input.touchCancelled(it->second, p);
            state->fingers.erase(it);
            break;
        default:
            break;
        }
    }
    return EM_TRUE;
}

bool isBackKey(const EmscriptenKeyboardEvent* e) {
    return std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0;
}

void toggleFullscreen() {
    EmscriptenFullscreenChangeEvent now;
    if (emscripten_get_fullscreen_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.isFullscreen) {
        emscripten_exit_fullscreen();
        return;
    }
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const bool enter = std::strcmp(e->key, "Enter") == 0;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && (std::strcmp(e->key, "F11") == 0 || (enter && e->altKey))) {
        if (!e->repeat) toggleFullscreen();
        return EM_TRUE;
    }
    if (!isBackKey(e)) return EM_FALSE;
    if (!allAssetsHere()) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) state->runtime->backPressed();
    if (type == EMSCRIPTEN_EVENT_KEYUP) state->runtime->backReleased();
    return EM_TRUE; // Backspace would otherwise leave the page
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden)
        state->runtime->enterBackground();
    else
        state->foreground();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    state->updateFrameSize();
    return EM_FALSE;
}

// Taking the loss (its default prevented) is what lets the browser give the
// context back; until then nothing can be drawn, so the game waits, and a
// half-done step goes on from where it was.
EM_BOOL onContextLost(int, const void*, void*) {
    state->contextGone = true;
    return EM_TRUE;
}

// The context is the same one, empty: every texture, atlas and render target
// comes back from its source when next drawn.
EM_BOOL onContextRestored(int, const void*, void*) {
    state->contextGone = false;
    state->lastFrameMs = 0;
    state->runtime->glContextLost();
    return EM_TRUE;
}

EM_BOOL onAnimationFrame(double nowMs, void*) {
    const float dtSec = state->lastFrameMs > 0 ? float((nowMs - state->lastFrameMs) / 1000.0)
                                               : state->director().animationInterval();
    state->lastFrameMs = nowMs;
    if (!state->runtime->inBackground() && !state->contextGone)
        state->runtime->stepIfAnimating(std::clamp(dtSec, 0.0f, kMaxFrameSec));
    // A page cannot close itself: a confirmed exit goes back to the title.
    if (state->runtime->quitRequested() && !state->leaving) {
        state->leaving = true;
        EM_ASM({ location.reload(); });
    }
    return EM_TRUE;
}

} // namespace

void runWeb(const Options& options) {
    // The first scene is laid out for the canvas's shape, as a window's is.
    Options sized = options;
    std::tie(sized.width, sized.height) = canvasPixelSize();
    state = new WebState;
    state->runtime = std::make_unique<Runtime>(sized);
    Runtime& runtime = *state->runtime;
    auto makeView = [&runtime](const std::string&, const GLContextAttrs&) {
        std::string error;
        runtime.useGl(GlContext::createForCanvas(kCanvas, &error));
        if (!error.empty()) std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return true;
    };
    std::string error;
    if (!runtime.launch(makeView, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return;
    }
    state->updateFrameSize();
    std::printf("%s\n", runtime.startupLine().c_str());

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, onContextRestored);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

} // namespace qm::platform
