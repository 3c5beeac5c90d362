#pragma once
// The fold-out settings panel of every activity: a gear that unfolds home,
// sound, share and more-games buttons in the direction of
// setting_panel_open_mode, and folds them back on the next press. Any press
// locks all five buttons for one second.
//
// The panel is window-sized; the owning activity places it (design units) and
// adds it above its content (ActivityLayer does both).

#include "game/kit/PanelParts.h"

#include <memory>

class Setting_Playarea : public panel::FoldPanel {
public:
    // Index order: gear, home, sound, share, more (the index sets the unfold offset).
    enum Tag { kGear = 1, kHome = 2, kSound = 3, kShare = 4, kMore = 5 };

    // nullptr when building fails.
    static std::unique_ptr<Setting_Playarea> create();
    ~Setting_Playarea() override;

    // Makes `global` (one of the scenes' Setting_* globals) point at this
    // panel. When the panel dies it clears the global, if the global still
    // points here: a later scene's panel may have taken it over meanwhile.
    void publishIn(Setting_Playarea*& global);

    // Calling it with gearButton() presses the gear as the child would.
    void panel_clicked(qm::Node* sender) override;
    void pressGear();
    void goto_levelScreen(float);

    const char* typeName() const override { return "Setting_Playarea"; }

private:
    bool build();
    void toggleFold();

    Setting_Playarea** global_ = nullptr;
};
