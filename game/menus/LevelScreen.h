#pragma once
// The activity picker: a background, seven activity buttons and a home
// button. Building it shows the banner and a full-screen advertisement and
// clears the dress-up flags, so a reward arriving later unlocks nothing.

#include "game/kit/ActivityFrame.h"

#include <array>
#include <memory>

namespace qm {
class Menu;
class MenuItemImage;
class Sprite;
class TransitionScene;
} // namespace qm

class LevelScreen : public ActivityLayer {
public:
    static constexpr int kButtonCount = 8;
    // The home button's tag; the activity buttons carry their ActivityTag.
    static constexpr int kHomeTag = 100;

    LevelScreen() : ActivityLayer(frames::LevelScreen) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<LevelScreen>(); }
    static std::unique_ptr<LevelScreen> create() { return makeFrameLayer<LevelScreen>(); }

    void Plantation_View_clicked(qm::Node* sender);
    void PrincessMakeUp_clicked(qm::Node* sender);
    void PrincessDressUp_clicked(qm::Node* sender);
    void PrincessPetCare_View_clicked(qm::Node* sender);
    void PrincessRoomCleaning_View_View_clicked(qm::Node* sender);
    void PrincessHourseCare_View_View_clicked(qm::Node* sender);
    void Princess_Baggi_View_View_clicked(qm::Node* sender);
    void Home_clicked(qm::Node* sender);

    // Keeps every touch; the buttons get theirs through their menus first.
    bool onTouchBegan(const qm::Touch& touch) override { return true; }

    qm::Sprite* background() const { return background_; }
    // In the order of the table: the seven activities, then home.
    qm::MenuItemImage* button(int index) const { return buttons_[size_t(index)]; }
    qm::Menu* menu(int index) const { return menus_[size_t(index)]; }

protected:
    bool init() override;

private:
    using TransitionMaker = std::unique_ptr<qm::TransitionScene> (*)(float, std::unique_ptr<qm::Scene>);
    // Tap sound, then the activity through its transition; an activity
    // without a scene yet leaves the picker running.
    void openActivity(int activityTag, TransitionMaker transition);

    qm::Sprite* background_ = nullptr;
    std::array<qm::MenuItemImage*, kButtonCount> buttons_{};
    std::array<qm::Menu*, kButtonCount> menus_{};
};
