#pragma once
// The activity picker: a background, seven activity buttons and a home
// button. Building it shows the banner and a full-screen advertisement and
// clears the dress-up flags, so a reward arriving later unlocks nothing.

#include "game/kit/ActivityFrame.h"

#include <memory>
#include <vector>

namespace qm {
class Menu;
class MenuItemImage;
class Sprite;
} // namespace qm

class LevelScreen : public ActivityLayer {
public:
    // The home button's tag; an activity button carries the tag of its row
    // in the activity table.
    static constexpr int kHomeTag = 100;

    // No settings panel; open mode and banner left alone (it shows the banner itself).
    static constexpr FrameConfig kFrame{"LevelScreen", false,  kOpenModeUnchanged,
                                        nullptr,       {0, 0}, BackTo::Title};
    LevelScreen() : ActivityLayer(kFrame) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<LevelScreen>(); }
    static std::unique_ptr<LevelScreen> create() { return makeFrameLayer<LevelScreen>(); }

    // Tap sound, then the sender's activity through its row's transition.
    void Activity_clicked(qm::Node* sender);
    void Home_clicked(qm::Node* sender);

    // Keeps every touch; the buttons get theirs through their menus first.
    bool onTouchBegan(const qm::Touch& touch) override { return true; }

    qm::Sprite* background() const { return background_; }
    // The activity buttons in the order of their tags, then home.
    int buttonCount() const { return int(buttons_.size()); }
    qm::MenuItemImage* button(int index) const { return buttons_[size_t(index)]; }
    qm::Menu* menu(int index) const { return menus_[size_t(index)]; }

protected:
    bool init() override;

private:
    void addButton(const char* image, int tag, qm::Vec2 edge, qm::Vec2 offset,
                   void (LevelScreen::*handler)(qm::Node*));

    qm::Sprite* background_ = nullptr;
    std::vector<qm::MenuItemImage*> buttons_;
    std::vector<qm::Menu*> menus_;
};
