#pragma once
// The game's application object: the engine calls its hooks, it sets up the
// window, the music and the first-run defaults and runs the first scene.

#include "engine/core/Application.h"

#include <memory>

namespace qm {
class Director;
class KeyValueStore;
} // namespace qm

// The window every scene is laid out on: 768 points high and as wide as the
// screen's shape asks, never narrower than the 1024-point design.
void useGameWindow(qm::Director& director);

class GameApplication : public qm::Application {
public:
    void initGLContextAttrs() override;
    // Uses Director::current() and whichever of its audio and store are set.
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and restarts; music and effects are left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Runs whenever "temp" is not 1: 162 writes, each flushed at once.
    static void writeFirstRunDefaults(qm::KeyValueStore& store);
};

// The one application of the process. Assigning a new one destroys the old.
extern std::unique_ptr<GameApplication> gameApplication;

// The start-up entry: makes the application and hands it to gameApplication.
GameApplication& createGameApplication();
