#pragma once
// The fold-out settings panel of every activity: a gear that unfolds home,
// sound, share and more-games buttons in the direction of
// setting_panel_open_mode, and folds them back on the next press. Any press
// locks all five buttons for one second.
//
// The panel is window-sized; the owning activity places it (design units) and
// adds it above its content (ActivityLayer does both).

#include "engine/core/Layer.h"

#include <array>
#include <memory>

namespace qm {
class Menu;
class MenuItemImage;
class Node;
} // namespace qm

class Setting_Playarea : public qm::Layer {
  public:
    enum Tag { kGear = 1, kHome = 2, kSound = 3, kShare = 4, kMore = 5 };
    static constexpr int kButtonCount = 5;

    // nullptr when building fails.
    static std::unique_ptr<Setting_Playarea> create();

    // Click handler of all five buttons; the sender's tag picks the action.
    // Calling it with gearButton() presses the gear as the child would.
    void panel_clicked(qm::Node* sender);
    void pressGear();
    void panel_enable(float);
    void goto_levelScreen(float);

    bool isOpen() const { return open_; }
    // Index order: gear, home, sound, share, more (the index sets the unfold offset).
    qm::MenuItemImage* button(int index) const { return buttons_[size_t(index)]; }
    qm::Menu* menu(int index) const { return menus_[size_t(index)]; }
    qm::MenuItemImage* gearButton() const { return buttons_[0]; }
    float baseScale() const { return baseScale_; }

    const char* typeName() const override { return "Setting_Playarea"; }

  private:
    bool build();
    void setLocked(bool locked);
    void toggleFold();
    void switchSound();

    bool open_ = false;
    float baseScale_ = 1;
    float unitX_ = 1, unitY_ = 1; // window points per design unit, per axis
    std::array<qm::MenuItemImage*, kButtonCount> buttons_{};
    std::array<qm::Menu*, kButtonCount> menus_{};
};
