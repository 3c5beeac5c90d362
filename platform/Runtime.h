#pragma once
// What a run of the game is made of, whatever shows it: the Director and its
// services (store, audio, host, textures, random source), the log, the GL
// context once a view exists, and the application. Headless and windowed
// runs differ only in the view they create and how they drive frames.

#include "engine/core/Application.h"
#include "platform/Options.h"

#include <functional>
#include <memory>
#include <string>

class GameApplication;

namespace qm {
class Director;
class GlContext;
class RecordingHost;
} // namespace qm

namespace qm::platform {

class DesktopHost;

class RunLog;

class Runtime {
public:
    explicit Runtime(Options options);
    // Tears down in the order the pieces need: application, scenes and
    // renderer while the GL context is still current, then the context, then
    // the log that heard them all.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Builds the services and the log, then runs the application's hooks up
    // to the end of the launch; the launch asks makeView for its surface.
    // False with a one-line reason when the log cannot be created or the
    // store path is not a regular file; a store that only cannot be read or
    // written is said in one line on stderr and the launch goes on.
    bool launch(Application::ViewFactory makeView, std::string* error);

    // Draws with GL from now on; keeps the null renderer (and drops the
    // context) when the renderer cannot be set up on it.
    void useGl(std::unique_ptr<GlContext> context);
    // Runs once the launch has built the first scene, before a named scene
    // replaces it: where a view made meanwhile on a thread of its own joins.
    void whenFirstSceneBuilt(std::function<void()> fn) { firstSceneBuilt_ = std::move(fn); }
    GlContext* glContext() const { return gl_.get(); }
    // The GL context lost its objects and was made current anew (a phone's
    // surface coming back): the renderer uploads everything again from the
    // files when next drawn.
    void glContextLost();
    // Deletes every GL object the renderer made and carries on as after a
    // real loss (the lose_context script command); nothing without GL.
    void simulateContextLoss();

    Director& director() { return *director_; }
    Application& application();
    const Options& options() const { return options_; }

    // One frame of dtSec unless the app is in the background (then the frame
    // loop is stopped and nothing runs).
    bool stepIfAnimating(float dtSec);

    // The app leaves or returns (a minimised window, a hidden tab); each is
    // told to the application once however often the platform repeats it.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

    // The back key, through the host's dialog first when one is open.
    void backPressed();
    void backReleased();
    // The exit dialog was confirmed.
    bool quitRequested() const { return quitRequested_; }

    // "quillmere: started (renderer gl, 1366x768)"
    std::string startupLine() const;

private:
    Options options_;
    std::unique_ptr<RunLog> log_;
    std::unique_ptr<GlContext> gl_;
    std::function<void()> firstSceneBuilt_;
    std::unique_ptr<Director> director_;
    DesktopHost* desktopHost_ = nullptr; // owned by the director
    bool quitRequested_ = false;
    bool inBackground_ = false;
};

} // namespace qm::platform
