#pragma once
// The carriage decoration, opened when the carriage is clean and mended: six categories, five items each, no
// locks.

#include "game/activities/dressup/DressUpScene.h"

#include <memory>

class Princess_BaggiDressUp_View : public DressUpScene {
public:
    Princess_BaggiDressUp_View() : DressUpScene(dressup::kCarriage) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<Princess_BaggiDressUp_View>(); }
    static std::unique_ptr<Princess_BaggiDressUp_View> create() {
        return makeFrameLayer<Princess_BaggiDressUp_View>();
    }
};
