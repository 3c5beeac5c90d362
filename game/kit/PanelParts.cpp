/*
 * Builds a panel of five buttons folded onto one slot and carries out what its presses share: the
 * lock, the tap, the sliding moves and the sound switch. addButtons fills the button and menu
 * arrays that locking and folding then use unchecked, so it must run first. It also takes its
 * first volumes from is_music_on, the shared flag that the sound switch flips.
 */
#include "game/kit/PanelParts.h"

#include "engine/audio/Audio.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/Sound.h"
#include "game/state/GameState.h"

#include <algorithm>

namespace panel {

namespace {
constexpr int kMenuZ = 100;
} // namespace

const char* soundImage(bool on) {
    return on ? kSoundOnImage : kSoundOffImage;
}

void playTap() {
    playSoundOnce(kTapSound);
}

void applySoundVolumes(bool on) {
    qm::Audio* a = directorAudio();
    if (!a) return;
    a->setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
    a->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
}

void switchSound(qm::MenuItemImage& soundButton) {
    is_music_on = !is_music_on;
    soundButton.setNormalImage(soundImage(is_music_on));
    soundButton.setSelectedImage(soundImage(is_music_on));
    // The volumes go up before the tap, which would otherwise play at zero effects volume.
    applySoundVolumes(is_music_on);
    if (is_music_on) playTap();
}

qm::Vec2 windowPerDesign() {
    qm::Size win = qm::Director::current()->winSize();
    return {win.width / 1024.0f, win.height / 768.0f};
}

void FoldPanel::addButtons(std::span<const ButtonDef, kButtonCount> defs, qm::Vec2 slotDesign) {
    unit_ = windowPerDesign();
    // The shorter axis, not the mean: on a wide window the mean would push
    // the enlarged gear over the top edge and let the column's buttons touch.
    baseScale_ = std::min(unit_.x, unit_.y);
    // In a 2048 x 1152 window the units are 2.0 and 1.5, so buttons scale by 1.5 and the gear by
    // 1.8. The arrays go by index but the child order by defs, so the indices must be 0 to 4, each
    // once.
    for (const ButtonDef& d : defs) {
        auto item =
            qm::MenuItemImage::create(d.image, d.image, [this](qm::MenuItemImage* b) { panel_clicked(b); });
        item->setTag(d.tag);
        item->setScale(d.index == 0 ? baseScale_ * kGearScale : baseScale_);
        buttons_[size_t(d.index)] = item.get();
        auto menu = qm::Menu::createWithItem(std::move(item));
        menu->setPosition(slotDesign.x * unit_.x, slotDesign.y * unit_.y);
        menus_[size_t(d.index)] = addChild(std::move(menu), kMenuZ);
    }
    applySoundVolumes(is_music_on);
    if (qm::Audio* a = directorAudio(); a && is_music_on) a->resumeBackgroundMusic();
}

void FoldPanel::setLocked(bool locked) {
    for (qm::Menu* m : menus_)
        m->setEnabled(!locked);
}

void FoldPanel::panel_enable(float) {
    setLocked(false);
}

void FoldPanel::lockForPress() {
    setLocked(true);
    scheduleOnce(
        "panel_enable", [this](float dt) { panel_enable(dt); }, kLockSec);
    playTap();
}

void FoldPanel::foldMoves(qm::Vec2 stepWindow, float sign) {
    // Button 0 gets a zero step and stays put; button 3 travels three steps in 1.1 seconds, so it
    // outlasts kLockSec.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const float durationSec = 0.5f + 0.2f * float(i);
        buttons_[i]->runAction(qm::sequence(
            qm::delay(0), qm::easeBackOut(qm::moveBy(durationSec, stepWindow * (float(i) * sign)))));
    }
}

} // namespace panel
