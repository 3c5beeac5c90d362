#pragma once
// The title screen's fold-out settings panel: a gear that unfolds rate, sound,
// share and more-games buttons downward and folds them back. Unlike the
// activities' panel its gear does not turn and it always unfolds downward,
// whatever setting_panel_open_mode says. Any press locks all five buttons for
// one second.
//
// The panel is window-sized; the title screen places it (design units) and
// presses its gear once built.

#include "engine/core/Layer.h"

#include <array>
#include <memory>

namespace qm {
class Menu;
class MenuItemImage;
} // namespace qm

class Baby_setting_panel : public qm::Layer {
  public:
    enum Tag { kGear = 1, kRate = 2, kSound = 3, kShare = 4, kMore = 5 };
    static constexpr int kButtonCount = 5;

    // nullptr when building fails.
    static std::unique_ptr<Baby_setting_panel> create();

    // Click handler of all five buttons; the sender's tag picks the action.
    void panel_clicked(qm::Node* sender);
    void panel_enable(float);

    bool isOpen() const { return open_; }
    // Index order: gear, rate, sound, share, more (the index sets the unfold offset).
    qm::MenuItemImage* button(int index) const { return buttons_[size_t(index)]; }
    qm::Menu* menu(int index) const { return menus_[size_t(index)]; }
    qm::MenuItemImage* gearButton() const { return buttons_[0]; }
    float baseScale() const { return baseScale_; }

    const char* typeName() const override { return "Baby_setting_panel"; }

  private:
    bool build();
    void pulse(qm::Node& button) const;

    bool open_ = false;
    float baseScale_ = 1;
    float unitY_ = 1; // window points per design unit, vertically
    std::array<qm::MenuItemImage*, kButtonCount> buttons_{};
    std::array<qm::Menu*, kButtonCount> menus_{};
};
