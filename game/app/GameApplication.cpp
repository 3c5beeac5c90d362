#include "game/app/GameApplication.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/FirstScene.h"
#include "game/app/GameState.h"

std::unique_ptr<GameApplication> gameApplication;

GameApplication& createGameApplication() {
    gameApplication = std::make_unique<GameApplication>();
    return *gameApplication;
}

void useGameWindow(qm::Director& director) {
    director.setDesignResolutionFixedHeight(1024, 768);
    // Below 4:3 a window 768 high would cut the picker's outer buttons and
    // the activities' right-hand tools and pictures, all placed for at least
    // 1024 points: those screens see the whole design, letterboxed.
    director.setMinimumWindowWidth(1024);
}

void GameApplication::initGLContextAttrs() {
    setGLContextAttrs(
        {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamplingCount = 0});
}

bool GameApplication::applicationDidFinishLaunching() {
    qm::Director& director = *qm::Director::current();
    if (!hasView()) createView("quillmere");
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    useGameWindow(director);

    // Before the defaults and the first scene, so every scene comes up with
    // the music already playing.
    if (director.hasAudio()) {
        qm::Audio& audio = director.audio();
        audio.playBackgroundMusic("Snowlark.mp3", true);
        audio.setBackgroundMusicVolume(kMusicVolumeOn);
        audio.setEffectsVolume(kEffectsVolumeOn);
    }

    if (director.hasStore() && director.store().getInt(keys::FirstRun, 0) != 1)
        writeFirstRunDefaults(director.store());

    director.runWithScene(makeFirstScene());
    return true;
}

void GameApplication::writeFirstRunDefaults(qm::KeyValueStore& store) {
    // Hazard: the marker goes first, so a run killed part-way through a reset
    // keeps the later keys as they were (items stay unlocked).
    storeSetInt(store, keys::FirstRun, 1);
    storeSetBool(store, keys::AppRated, false);
    for (int i = 1; i <= keys::MakeUpCategories; ++i)
        for (int j = 1; j <= keys::ItemsPerCategory; ++j)
            storeSetBool(store, keys::makeUpItemLock(i, j), false);
    for (int i = 1; i <= keys::DressUpCategories; ++i)
        for (int j = 1; j <= keys::ItemsPerCategory; ++j)
            storeSetBool(store, keys::dressUpItemLock(i, j), false);
}

void GameApplication::applicationDidEnterBackground() {
    if (qm::Director* d = qm::Director::current()) d->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    if (qm::Director* d = qm::Director::current()) d->startAnimation();
}
