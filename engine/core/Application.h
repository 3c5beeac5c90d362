#pragma once
// The engine's application base class: the platform calls these hooks, the
// game overrides them. Every hook runs on the game thread.
//
// Order the platform keeps: initGLContextAttrs() -> (the platform creates its
// drawing surface, or lets the launch hook ask for one with createView) ->
// applicationDidFinishLaunching() -> frames, interrupted by
// applicationDidEnterBackground() / applicationWillEnterForeground().

#include <functional>
#include <string>
#include <utility>

namespace qm {

// Bits per channel of the surface; multisamplingCount 0 means off.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    // Makes the drawing surface named viewName with the given attributes;
    // false when the platform could not make one.
    using ViewFactory = std::function<bool(const std::string& viewName, const GLContextAttrs& attrs)>;

    virtual ~Application() = default;

    // Before the surface exists: hand the wanted attributes to setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Once, when the engine can draw. The game sets itself up and runs its first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    void setGLContextAttrs(const GLContextAttrs& attrs) { attrs_ = attrs; }
    const GLContextAttrs& glContextAttrs() const { return attrs_; }

    // ---- the drawing surface ("view")
    // Platforms that create the surface lazily install a factory; platforms
    // that already have one (a phone's surface) call attachView instead.
    void setViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }
    void attachView(std::string viewName) {
        viewName_ = std::move(viewName);
        hasView_ = true;
    }
    bool hasView() const { return hasView_; }
    const std::string& viewName() const { return viewName_; }
    // Without a factory the view is only named: nothing here can draw, and
    // the engine's default (null) renderer stays in place.
    bool createView(const std::string& viewName) {
        if (hasView_) return true;
        if (viewFactory_ && !viewFactory_(viewName, attrs_)) return false;
        attachView(viewName);
        return true;
    }

private:
    GLContextAttrs attrs_;
    ViewFactory viewFactory_;
    std::string viewName_;
    bool hasView_ = false;
};

} // namespace qm
