#include "game/app/GameApplication.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/FirstScene.h"
#include "game/state/GameState.h"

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
    // One flush for the whole block: the file on disk then holds all of it or
    // none, the marker included, so a start killed part-way runs it again;
    // and a first launch on slow flash pays for one durable write, not 162.
    store.setInt(keys::FirstRun, 1);
    store.setBool(keys::AppRated, false);
    for (int i = 1; i <= keys::MakeUpCategories; ++i)
        for (int j = 1; j <= keys::ItemsPerCategory; ++j)
            store.setBool(keys::makeUpItemLockKey(i, j).view(), false);
    for (int i = 1; i <= keys::DressUpCategories; ++i)
        for (int j = 1; j <= keys::ItemsPerCategory; ++j)
            store.setBool(keys::dressUpItemLockKey(i, j).view(), false);
    store.flush();
}

void GameApplication::applicationDidEnterBackground() {
    if (qm::Director* d = qm::Director::current()) d->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    if (qm::Director* d = qm::Director::current()) d->startAnimation();
}
