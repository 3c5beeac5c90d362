#pragma once
// What every activity's play tests stand on: the activity's scene run on a
// screen of a given pixel size (1024 x 768 points high), its window width
// kept in W, and the sound globals it leaves behind reset after each test.

#include "game/app/GameApplication.h"
#include "game/state/GameState.h"
#include "tests/game/frame_fixture.h"

template <class V> class ActivityTest : public FrameTest {
protected:
    using View = V;

    ~ActivityTest() override {
        Is_Effect_Sound_Playing = false;
        Effect_sound = 0;
    }

    // Runs a new scene on a screen of the given pixel size.
    View* open(int pixelW = 1024, int pixelH = 768) {
        director.setFrameSize(pixelW, pixelH);
        useGameWindow(director);
        auto scene = View::createScene();
        view = static_cast<View*>(scene->children().back().get());
        director.runWithScene(std::move(scene));
        director.step(kFrame);
        W = director.winSize().width;
        return view;
    }

    View* view = nullptr;
    float W = 1024;
};
