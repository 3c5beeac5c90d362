/*
 * Builds the layer from one centred background picture, handed over as its child.
 */
#include "game/activities/throwaway/ThrowAway_View.h"

#include "engine/core/Sprite.h"

bool ThrowAway_View::init() {
    auto bg = qm::Sprite::create("LevelScreen_BG.jpg");
    bg->setPosition(windowCentre());
    addChild(std::move(bg));
    return true;
}
