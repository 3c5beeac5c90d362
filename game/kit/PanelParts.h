#pragma once
// What both fold-out settings panels (the activities' and the title
// screen's) share: their sounds, the sound switch with its volumes and button
// images, the five buttons each in a menu of its own, the one-second lock and
// the relative fold moves. The menu scenes use the sounds too.

#include "engine/core/Layer.h"

#include <array>
#include <span>

namespace qm {
class Menu;
class MenuItemImage;
} // namespace qm

namespace panel {

inline constexpr const char* kTapSound = "tap_sound.mp3";
inline constexpr const char* kSoundOnImage = "Sound-On.png";
inline constexpr const char* kSoundOffImage = "Sound-Off.png";
// Every press locks the panel's buttons this long.
inline constexpr float kLockSec = 1.0f;
inline constexpr float kGearScale = 1.2f;
// Design units between two unfolded buttons.
inline constexpr float kFoldStepDesign = 120;

// The panels' tap, played once (playSoundOnce).
void playTap();
const char* soundImage(bool on);
// Music 0.3 and effects 1.0 when on, both 0 when off; the music keeps playing.
void applySoundVolumes(bool on);
// The sound button's press: toggles is_music_on, swaps both images and the
// volumes, and replays the tap once sound is on (the first one was muted).
void switchSound(qm::MenuItemImage& soundButton);
// Window points per design unit (1024 x 768 canvas), per axis.
qm::Vec2 windowPerDesign();

// Index 0 is the gear; the index also sets the unfold offset.
struct ButtonDef {
    int index;
    int tag;
    const char* image;
};

// A window-sized panel of five buttons, each alone in a menu, all folded onto
// one slot. The owner places the panel (design units) and adds it.
class FoldPanel : public qm::Layer {
public:
    static constexpr int kButtonCount = 5;

    // Click handler of all five buttons; the sender's tag picks the action.
    virtual void panel_clicked(qm::Node* sender) = 0;
    void panel_enable(float);

    bool isOpen() const { return open_; }
    qm::MenuItemImage* button(int index) const { return buttons_[size_t(index)]; }
    qm::Menu* menu(int index) const { return menus_[size_t(index)]; }
    qm::MenuItemImage* gearButton() const { return buttons_[0]; }
    // min(W/1024, H/768) of the window.
    float baseScale() const { return baseScale_; }

protected:
    // Adds the buttons at slotDesign in the order given, so the last one's
    // menu lies on top while all are folded and takes their touches; they get
    // baseScale(), the gear kGearScale times that. Then sets the volumes from
    // is_music_on and resumes the music when sound is on. The panel itself
    // takes no touches; its menus do.
    void addButtons(std::span<const ButtonDef, kButtonCount> defs, qm::Vec2 slotDesign);
    // Every press starts here: all five buttons locked for kLockSec, and the tap.
    void lockForPress();
    // Button i moves by step * i (sign +1 unfolds, -1 folds back), eased with
    // a back-out over 0.5 + 0.2 i seconds. Relative moves add up, so a press
    // while the previous moves still run still ends on the proper places.
    void foldMoves(qm::Vec2 stepWindow, float sign);

    bool open_ = false;
    float baseScale_ = 1;
    qm::Vec2 unit_{1, 1}; // window points per design unit, per axis

private:
    void setLocked(bool locked);

    std::array<qm::MenuItemImage*, kButtonCount> buttons_{};
    std::array<qm::Menu*, kButtonCount> menus_{};
};

} // namespace panel
