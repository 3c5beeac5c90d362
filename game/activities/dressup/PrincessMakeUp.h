#pragma once
// The make-up activity: nine categories of make-up and jewellery on a close-up of the princess.

#include "game/activities/dressup/DressUpScene.h"

#include <memory>

class PrincessMakeUp : public DressUpScene {
public:
    PrincessMakeUp() : DressUpScene(dressup::kMakeUp) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessMakeUp>(); }
    static std::unique_ptr<PrincessMakeUp> create() { return makeFrameLayer<PrincessMakeUp>(); }
};
