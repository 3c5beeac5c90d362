#pragma once
// The end of pet care, horse care and room cleaning: the settings panel's gear
// is pressed (a folded panel unfolds, an unfolded one folds), a cheer, four
// balloon bursts along the bottom edge, a translucent veil that swallows every
// touch below the panel, and the host's rate prompt while "Is_App_Rated" reads
// false. The three scenes derive from CompletingLayer and schedule its
// ComleteView once their last step has finished.

#include "engine/ui/MenuItemImage.h"
#include "game/kit/Celebration.h"

namespace qm {
class Menu;
}

// Non-owning; the scene layer owns the nodes.
struct CompletionView {
    qm::MenuItemImage* dimmingButton = nullptr;
    qm::Menu* dimmingMenu = nullptr;
};

// The veil's menu claims every touch on it whether or not onVeil does
// anything. The panel pressed is the layer's own settings panel.
void openCompletionView(ActivityLayer& layer, CompletionView& view, qm::MenuItemImage::Callback onVeil = {});

class CompletingLayer : public RewardingLayer {
public:
    using RewardingLayer::RewardingLayer;

    void ComleteView(float);
    // The veil swallows touches and does nothing with them.
    void BlackBG_clicked(qm::Node*) {}

    CompletionView Completion_View;
};
