#pragma once
// The princess dress-up: seven categories of clothes on the whole princess, with her hand drawn over her.

#include "game/activities/dressup/DressUpScene.h"

#include <memory>

class PrincessDressUp : public DressUpScene {
public:
    PrincessDressUp() : DressUpScene(dressup::kDressUp) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessDressUp>(); }
    static std::unique_ptr<PrincessDressUp> create() { return makeFrameLayer<PrincessDressUp>(); }
};
