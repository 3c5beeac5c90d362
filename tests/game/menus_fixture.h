/*
 * Builds a menu scene through its factory, steps it one frame and returns its first child as the
 * screen to test, with helpers to drive it on and read what it shows and plays. Globals shared by
 * the menus are reset around each test. The scene owns the returned screen, so don't use that
 * pointer after a scene change.
 */
#pragma once
// The title screen, the picker and their popups and panel, run on the
// recording services of the frame tests.

#include "frame_fixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "game/menus/Baby_setting_panel.h"
#include "game/menus/LanguageSelection.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Mainscreen.h"
#include "game/state/DeviceLanguage.h"
#include "game/state/SceneFactories.h"

#include <algorithm>

class MenusTest : public FrameTest {
protected:
    MenusTest() { resetMenuGlobals(); }
    // Runs before the frame fixture is torn down, so no panel pointer, mode flag or language
    // carries over to the next test.
    ~MenusTest() override { resetMenuGlobals(); }

    static void resetMenuGlobals() {
        Mainscreen_setting = nullptr;
        IS_PrincessMakeUp = false;
        IS_PrincessDressUp = false;
        setDeviceLanguage("en");
    }

    template <class T> T* layerOfRunningScene() {
        // Null if no scene runs, the scene is empty or its first child is another type.
        qm::Scene* s = director.runningScene();
        return s && !s->children().empty() ? dynamic_cast<T*>(s->children().front().get()) : nullptr;
    }
    Mainscreen* runTitle() {
        director.runWithScene(makeTitleScene());
        director.step(kFrame);
        return layerOfRunningScene<Mainscreen>();
    }
    LevelScreen* runPicker() {
        director.runWithScene(makeLevelScreenScene());
        director.step(kFrame);
        return layerOfRunningScene<LevelScreen>();
    }
    // Steps until the running scene is called name, at most maxSec; false if it never is.
    bool stepUntilScene(const std::string& name, float maxSec) {
        // Rounds to whole frames: 0.4 s gives int(24.5) = 24 steps. A scene still in transition
        // doesn't count, and the check after the loop covers the last step.
        for (int i = 0, n = int(maxSec * 60 + 0.5f); i < n; ++i) {
            if (!director.isInTransition() && runningName() == name) return true;
            director.step(kFrame);
        }
        return !director.isInTransition() && runningName() == name;
    }
    void key(qm::KeyCode k) {
        director.eventDispatcher().keyReleased(k);
        director.step(kFrame);
    }
    int plays(const std::string& file) const {
        const auto all = effects();
        return int(std::count(all.begin(), all.end(), file));
    }
    static std::string texture(const qm::Sprite* s) {
        return s && s->texture() ? s->texture()->name() : std::string();
    }
    static std::string image(const qm::MenuItemImage* b, qm::ImageState s) {
        return b->stateImage(s) ? b->stateImage(s)->name() : std::string();
    }
    // Stretches each axis by itself: x 512 becomes 683 in a window 1366 wide.
    qm::Vec2 design(float x, float y) const {
        const qm::Size w = director.winSize();
        return {x * w.width / 1024, y * w.height / 768};
    }
    qm::Vec2 centre() const { return {director.winSize().width / 2, director.winSize().height / 2}; }
};
