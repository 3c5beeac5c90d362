#pragma once
// A colour layer that holds a scene's pieces under a tint so faint (alpha 2
// of 255) that it changes no pixel a child could see. It keeps its colour
// and opacity, as the scene gives them, but does not fill its whole area with
// them every frame: that costs as much as drawing the background again.
//
//   auto layer = std::make_unique<ClearLayer>(qm::Color4B{123, 23, 22, 2}, winSize());

#include "engine/core/Layer.h"

#include <cstdint>

class ClearLayer : public qm::ColorLayer {
public:
    using ColorLayer::ColorLayer;
    void draw(qm::Renderer& r, const qm::Affine& world) override {
        if (showsColour()) ColorLayer::draw(r, world);
    }
    bool showsColour() const { return opacity() > kUnseenAlpha; }

private:
    static constexpr uint8_t kUnseenAlpha = 2;
};
