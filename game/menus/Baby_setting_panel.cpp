/*
 * Runs the title screen's settings panel. A press goes through panel_clicked, which locks the
 * buttons and then acts on the sender's tag: the gear flips open_ and moves the others up or down,
 * while the rest animate themselves and do their job at once. The global Mainscreen_setting is
 * only cleared here, so whoever creates the panel has to set it.
 */
#include "game/menus/Baby_setting_panel.h"

#include "engine/core/Actions.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/PanelParts.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"

namespace {
// Where all five buttons sit while folded, design units within the panel.
const qm::Vec2 kSlotDesign{700, 150};
} // namespace

std::unique_ptr<Baby_setting_panel> Baby_setting_panel::create() {
    auto p = std::make_unique<Baby_setting_panel>();
    if (!p->build()) return nullptr;
    return p;
}

Baby_setting_panel::~Baby_setting_panel() {
    // Another panel may have taken the global over by now, and clearing it without the test would
    // lose that one.
    if (Mainscreen_setting == this) Mainscreen_setting = nullptr;
}

bool Baby_setting_panel::build() {
    // The gear comes last, so its menu lies on top of the others while folded.
    const panel::ButtonDef defs[] = {
        {1, kRate, "Rate-Us.png"},        {2, kSound, panel::soundImage(is_music_on)},
        {3, kShare, "Share-Button.png"},  {4, kMore, "More.png"},
        {0, kGear, "Setting-Button.png"},
    };
    addButtons(defs, kSlotDesign);
    return true;
}

// Shrinks to half, overshoots to 1.2 and settles on the base scale, 0.8 s in all. Ending on
// baseScale_ keeps repeated presses from changing the button's size.
void Baby_setting_panel::pulse(qm::Node& button) const {
    button.runAction(qm::sequence(qm::scaleTo(0.3f, 0.5f * baseScale_), qm::scaleTo(0.3f, 1.2f * baseScale_),
                                  qm::scaleTo(0.2f, baseScale_)));
}

void Baby_setting_panel::panel_clicked(qm::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    lockForPress();

    switch (tag) {
    case kGear: {
        open_ = !open_;
        // The flip comes first, so the sign matches the new state: 1 moves the buttons down by the
        // negative y step, -1 moves them back.
        foldMoves({0, -panel::kFoldStepDesign * unit_.y}, open_ ? 1.0f : -1.0f);
        break;
    }
    case kRate:
        pulse(*sender);
        AdmobHelper::rateUs();
        break;
    case kSound:
        pulse(*sender);
        // Index 2 is the sound button's place in build; its tag is 3.
        panel::switchSound(*button(2));
        break;
    case kShare:
        panel::playTap();
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.5f * baseScale_), qm::scaleTo(0.2f, baseScale_)));
        AdmobHelper::shareApp();
        break;
    case kMore:
        pulse(*sender);
        AdmobHelper::moreGames();
        break;
    default:
        break;
    }
}
