#pragma once
// The dress-up scenes played by taps on their buttons, with the real
// artwork (its sizes are the hit areas), recording audio, host and store.

#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "game/state/HostNatives.h"
#include "tests/game/dressup_access.h"
#include "tests/game/frame_fixture.h"

#include <string>

class DressUpTest : public FrameTest {
protected:
    DressUpTest() { resetDressUpGlobals(); }
    ~DressUpTest() override { resetDressUpGlobals(); }

    static void resetDressUpGlobals() {
        IS_PrincessMakeUp = IS_PrincessDressUp = false;
        for (int32_t* g :
             {&PrincessMakeUp_MainTool_clicked, &PrincessMakeUp_SubTool_clicked,
              &PrincessDressUp_MainTool_clicked, &PrincessDressUp_SubTool_clicked,
              &Princess_BaggiDressUp_View_MainTool_clicked, &Princess_BaggiDressUp_View_SubTool_clicked})
            *g = 1;
    }

    // Runs a new scene of class T on a screen of the given pixel width.
    template <class T> T* open(int pixelW = 1024) {
        director.setFrameSize(pixelW, 768);
        director.setDesignResolutionFixedHeight(1024, 768);
        auto scene = T::createScene();
        auto* layer = static_cast<T*>(scene->children().back().get());
        director.runWithScene(std::move(scene));
        director.step(kFrame);
        view = layer;
        return layer;
    }

    float W() const { return director.winSize().width; }
    static qm::Vec2 centreOf(const qm::Node* n) {
        const qm::Size s = n->contentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A tap on the middle of a button, which must be in view.
    void tapOn(const qm::Node* n) { tap(centreOf(n)); }
    void chooseCategory(int c) { tapOn(nodes().Main_Button[size_t(c)]); }
    // Items low in the column are out of view: those go through the handler,
    // as a tap would end there.
    void chooseItem(int j) {
        qm::Button* b = nodes().Sub_Button[size_t(j)];
        if (j <= 3)
            tapOn(b);
        else
            view->Sub_Button_clicked(b, qm::TouchEventType::ENDED);
    }
    // The reward as the host delivers it, from its own thread.
    void reward() {
        HostNatives::callCppMethod();
        director.step(kFrame);
    }

    // The picture an applied item shows, "" while it is hidden.
    std::string worn(int c) const {
        const qm::MenuItemImage* item = nodes().Char_Item[size_t(c)];
        return item->isVisible() ? item->textureName() : std::string();
    }
    std::string use(int c, int j) const { return view->itemUseFile(c, j); }
    int praise() const {
        int n = 0;
        for (const std::string& e : effects())
            for (const char* p : {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3",
                                  "ohwow.mp3", "owsome.mp3", "Perfect.mp3", "pretty.mp3"})
                n += e == p;
        return n;
    }
    int count(const std::string& file) const {
        int n = 0;
        for (const std::string& e : effects())
            n += e == file;
        return n;
    }

    // The nodes of the scene `view` points to.
    DressUpSceneTestAccess nodes() const { return DressUpSceneTestAccess(*view); }

    DressUpScene* view = nullptr;
};
