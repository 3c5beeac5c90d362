#pragma once
// The title screen's fold-out settings panel: a gear that unfolds rate, sound,
// share and more-games buttons downward and folds them back. Unlike the
// activities' panel its gear does not turn and it always unfolds downward,
// whatever setting_panel_open_mode says. Any press locks all five buttons for
// one second.
//
// The panel is window-sized; the title screen places it (design units) and
// presses its gear once built.

#include "game/kit/PanelParts.h"

#include <memory>

class Baby_setting_panel : public panel::FoldPanel {
public:
    // Index order: gear, rate, sound, share, more (the index sets the unfold offset).
    enum Tag { kGear = 1, kRate = 2, kSound = 3, kShare = 4, kMore = 5 };

    // nullptr when building fails.
    static std::unique_ptr<Baby_setting_panel> create();
    // Clears Mainscreen_setting if it still points here.
    ~Baby_setting_panel() override;

    void panel_clicked(qm::Node* sender) override;

    const char* typeName() const override { return "Baby_setting_panel"; }

private:
    bool build();
    void pulse(qm::Node& button) const;
};
