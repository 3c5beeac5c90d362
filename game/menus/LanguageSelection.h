#pragma once
// The language popup of the title screen: a dark backdrop that takes every
// touch, a panel sliding in from the left, eleven pulsing language buttons
// and a close button. A language button stores "set_language" and rebuilds
// the title screen at once; closing only moves the popup out of the window.
//
// Positions are on a canvas of 1024 x 768 (768 x 1024 upright) scaled by
// min(fx, fy) about the window centre, with fx, fy = W/1024, H/768 in
// landscape and W/768, H/1024 otherwise; where fx = fy, (X, Y) is the window
// point (fx X, fy Y). Only the black backdrop is stretched over the window.

#include "engine/core/Layer.h"

#include <array>
#include <memory>

namespace qm {
class Menu;
class MenuItemImage;
} // namespace qm

class LanguageSelection : public qm::Layer {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kBackdropTag = 1000;
    static constexpr int kCloseTagLandscape = 1001;
    static constexpr int kCloseTagPortrait = 420;

    // nullptr when building fails.
    static std::unique_ptr<LanguageSelection> create();

    // Click handler of every button of the popup, by the sender's tag:
    // language button i has tag i and stores language i + 1.
    void Button_TouchMethod(qm::Node* sender);

    qm::MenuItemImage* backdrop() const { return backdrop_; }
    qm::MenuItemImage* closeButton() const { return close_; }
    qm::Menu* closeMenu() const { return closeMenu_; }
    qm::MenuItemImage* languageButton(int tag) const { return languages_[size_t(tag)]; }
    qm::Menu* languageMenu(int tag) const { return languageMenus_[size_t(tag)]; }

    const char* typeName() const override { return "LanguageSelection"; }

private:
    bool build();

    qm::Size win_;
    float fx_ = 1, fy_ = 1;
    qm::MenuItemImage* backdrop_ = nullptr;
    qm::MenuItemImage* close_ = nullptr;
    qm::Menu* closeMenu_ = nullptr;
    std::array<qm::MenuItemImage*, kLanguageCount> languages_{};
    std::array<qm::Menu*, kLanguageCount> languageMenus_{};
};
