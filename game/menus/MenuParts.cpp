/*
 * Implements the sound switch, the button lock and the fold moves of the menus. The sound
 * functions share is_music_on and reach the engine through audio(), which yields nullptr without a
 * director or an audio device; sounds and volumes are then skipped, but switchSound() still flips
 * the flag and the images.
 */
#include "game/menus/MenuParts.h"

#include "engine/audio/Audio.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameState.h"

namespace menus {

namespace {
qm::Audio* audio() {
    qm::Director* d = qm::Director::current();
    return d && d->hasAudio() ? &d->audio() : nullptr;
}
} // namespace

const char* soundImage(bool on) {
    return on ? kSoundOnImage : kSoundOffImage;
}

void playSound(const char* file) {
    if (qm::Audio* a = audio()) a->playEffect(file);
}

void playTap() {
    playSound(kTapSound);
}

void applySoundVolumes(bool on) {
    qm::Audio* a = audio();
    if (!a) return;
    a->setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
    a->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
}

void startSound() {
    applySoundVolumes(is_music_on);
    // The volumes are set first, so resumed music starts at the right level.
    if (qm::Audio* a = audio(); a && is_music_on) a->resumeBackgroundMusic();
}

void switchSound(qm::MenuItemImage& soundButton) {
    // Flipped first, because the images, the volumes and the tap below all follow the new value.
    is_music_on = !is_music_on;
    soundButton.setNormalImage(soundImage(is_music_on));
    soundButton.setSelectedImage(soundImage(is_music_on));
    applySoundVolumes(is_music_on);
    if (is_music_on) playTap();
}

float baseScale() {
    qm::Size win = qm::Director::current()->winSize();
    // The mean of both ratios: 1024 x 768 gives 1, and 2048 x 768 gives (2 + 1) / 2 = 1.5.
    return (win.width / 1024.0f + win.height / 768.0f) / 2;
}

void setLocked(std::span<qm::Menu* const> menus, bool locked) {
    for (qm::Menu* m : menus)
        m->setEnabled(!locked);
}

void foldMoves(std::span<qm::MenuItemImage* const> buttons, qm::Vec2 stepWindow, float sign) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Farther buttons take longer: with a step of 120, button 3 travels 360 in 1.1 s, and
        // button 0 stays in place.
        const float durationSec = 0.5f + 0.2f * float(i);
        buttons[i]->runAction(qm::sequence(
            qm::delay(0), qm::easeBackOut(qm::moveBy(durationSec, stepWindow * (float(i) * sign)))));
    }
}

} // namespace menus
