/*
 * Builds five one-button menus stacked in one slot and spreads or gathers them as the gear is
 * pressed. Presses reach one handler, which disables the menus, schedules their release, plays the
 * tap and then acts on the sender's tag. The sound setting lives in a global that each new panel
 * reads when built, so it carries over from scene to scene; the fold state belongs to the panel
 * and starts closed.
 */
#include "game/app/Setting_Playarea.h"

#include "engine/audio/Audio.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/render/Transitions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ActivityFrame.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneFactories.h"

#include <string>

namespace {

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr const char* kSoundOn = "Sound-On.png";
constexpr const char* kSoundOff = "Sound-Off.png";
constexpr float kLockSec = 1.0f;
constexpr float kHomeDelaySec = 0.5f;
constexpr float kHomeTransitionSec = 1.0f;
constexpr float kGearScale = 1.2f;
constexpr float kFoldStepDesign = 120; // design units between unfolded buttons
constexpr int kMenuZ = 100;
const qm::Vec2 kSlotDesign{60, 700};

// Null without a director or its audio; the callers then skip the sound.
qm::Audio* audio() {
    qm::Director* d = qm::Director::current();
    return d && d->hasAudio() ? &d->audio() : nullptr;
}

void playTap() {
    if (qm::Audio* a = audio()) a->playEffect(kTapSound);
}

void applyVolumes(bool on) {
    qm::Audio* a = audio();
    if (!a) return;
    a->setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
    a->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
}

} // namespace

std::unique_ptr<Setting_Playarea> Setting_Playarea::create() {
    auto panel = std::make_unique<Setting_Playarea>();
    if (!panel->build()) return nullptr;
    return panel;
}

bool Setting_Playarea::build() {
    qm::Size win = qm::Director::current()->winSize();
    // In a 1280 x 768 window the units are 1.25 and 1, so buttons scale by their mean, 1.125, the
    // gear by 1.35, and the slot lies at (75, 700).
    unitX_ = win.width / 1024.0f;
    unitY_ = win.height / 768.0f;
    baseScale_ = (unitX_ + unitY_) / 2;

    struct ButtonDef {
        int index;
        Tag tag;
        const char* image;
    };
    // Creation order puts the gear's menu last, so when folded it lies on top
    // of the other four and takes their touches.
    const ButtonDef defs[] = {
        {1, kHome, "Menu-Button.png"},    {2, kSound, is_music_on ? kSoundOn : kSoundOff},
        {3, kShare, "Setting_Share.png"}, {4, kMore, "More.png"},
        {0, kGear, "Setting-Button.png"},
    };
    for (const ButtonDef& s : defs) {
        auto item =
            qm::MenuItemImage::create(s.image, s.image, [this](qm::MenuItemImage* b) { panel_clicked(b); });
        item->setTag(s.tag);
        item->setScale(s.tag == kGear ? baseScale_ * kGearScale : baseScale_);
        // Kept as a plain pointer before the item moves into its menu, which this layer then owns;
        // the index, not the creation order, sets the unfold distance.
        buttons_[size_t(s.index)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(kSlotDesign.x * unitX_, kSlotDesign.y * unitY_);
        menus_[size_t(s.index)] = addChild(std::move(menu), kMenuZ);
    }

    if (qm::Audio* a = audio()) {
        applyVolumes(is_music_on);
        if (is_music_on) a->resumeBackgroundMusic();
    }
    // The panel itself takes no touches; its menus do.
    return true;
}

void Setting_Playarea::setLocked(bool locked) {
    for (qm::Menu* m : menus_)
        m->setEnabled(!locked);
}

void Setting_Playarea::panel_enable(float) {
    setLocked(false);
}

// Calls the handler directly, so it works even while the menus are locked.
void Setting_Playarea::pressGear() {
    panel_clicked(gearButton());
}

void Setting_Playarea::panel_clicked(qm::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    setLocked(true);
    scheduleOnce(
        "panel_enable", [this](float dt) { panel_enable(dt); }, kLockSec);
    playTap();

    const float base = baseScale_;
    switch (tag) {
    case kGear:
        toggleFold();
        break;
    case kHome:
        // The bounce takes 0.4 s and so ends before the 0.5 s wait for the scene change. It
        // returns to base, not 1, to keep the window's scale.
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.9f * base), qm::scaleTo(0.2f, base)));
        scheduleOnce(
            "goto_levelScreen", [this](float dt) { goto_levelScreen(dt); }, kHomeDelaySec);
        break;
    case kSound:
        switchSound();
        break;
    case kShare:
        sender->runAction(qm::sequence(qm::scaleTo(0.2f, 0.5f * base), qm::scaleTo(0.2f, base)));
        AdmobHelper::shareApp();
        break;
    case kMore:
        sender->runAction(
            qm::sequence(qm::scaleTo(0.3f, 0.5f * base), qm::scaleTo(0.3f, base), qm::scaleTo(0.2f, base)));
        AdmobHelper::moreGames();
        break;
    default:
        break;
    }
}

void Setting_Playarea::toggleFold() {
    open_ = !open_;
    const float sign = open_ ? 1.0f : -1.0f;
    gearButton()->runAction(qm::sequence(qm::delay(0), qm::rotateBy(0.5f, 180 * sign)));

    // Relative moves: a press while the previous moves still run still ends
    // with every button at its folded or unfolded place.
    qm::Vec2 step;
    // Read on each press: folding undoes unfolding only if the mode has not changed in between.
    if (setting_panel_open_mode == kOpenModeDown)
        step = {0, -kFoldStepDesign * unitY_};
    else if (setting_panel_open_mode == kOpenModeRight)
        step = {kFoldStepDesign * unitX_, 0};
    // Downwards at unitY_ 1, button 3 moves by -360 to unfold and +360 to fold; the gear, index 0,
    // stays put.
    for (int i = 0; i < kButtonCount; ++i) {
        // 0.5 s for the gear up to 1.3 s for the last button, longer than the one-second lock, so
        // a press can catch it still moving.
        const float durationSec = 0.5f + 0.2f * float(i);
        buttons_[size_t(i)]->runAction(
            qm::sequence(qm::delay(0), qm::easeBackOut(qm::moveBy(durationSec, step * (float(i) * sign)))));
    }
}

// Muting sets both volumes to zero without pausing the music, which plays on unheard.
void Setting_Playarea::switchSound() {
    is_music_on = !is_music_on;
    const char* image = is_music_on ? kSoundOn : kSoundOff;
    qm::MenuItemImage* sound = buttons_[2];
    sound->setNormalImage(image);
    sound->setSelectedImage(image);
    applyVolumes(is_music_on);
    // The first tap was played muted; this one is heard.
    if (is_music_on) playTap();
}

void Setting_Playarea::goto_levelScreen(float) {
    qm::Director::current()->replaceScene(
        qm::TransitionProgressRadialCW::create(kHomeTransitionSec, makeLevelScreenScene()));
}
