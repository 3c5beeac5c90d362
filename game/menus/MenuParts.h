#pragma once
// Pieces the menu scenes share: their sounds, and for both fold-out settings
// panels the sound switch with its volumes and button images, the one-second
// lock and the relative fold moves.

#include "engine/core/Math.h"

#include <span>

namespace qm {
class Menu;
class MenuItemImage;
} // namespace qm

namespace menus {

inline constexpr const char* kTapSound = "tap_sound.mp3";
inline constexpr const char* kSoundOnImage = "Sound-On.png";
inline constexpr const char* kSoundOffImage = "Sound-Off.png";
// Every press locks the panel's buttons this long.
inline constexpr float kLockSec = 1.0f;
inline constexpr float kGearScale = 1.2f;
// Design units between two unfolded buttons.
inline constexpr float kFoldStepDesign = 120;

// Played once; nothing when the director has no audio.
void playSound(const char* file);
void playTap();
const char* soundImage(bool on);
// Music 0.3 and effects 1.0 when on, both 0 when off; the music keeps playing.
void applySoundVolumes(bool on);
// At build: volumes from is_music_on, and the music resumed when sound is on.
void startSound();
// The sound button's press: toggles is_music_on, swaps both images and the
// volumes, and replays the tap once sound is on (the first one was muted).
void switchSound(qm::MenuItemImage& soundButton);
// (W/1024 + H/768) / 2 of the window.
float baseScale();
void setLocked(std::span<qm::Menu* const> menus, bool locked);
// Button i moves by step * i (sign +1 unfolds, -1 folds back), eased with a
// back-out over 0.5 + 0.2 i seconds. Relative moves add up, so a press while
// the previous moves still run still ends on the proper places.
void foldMoves(std::span<qm::MenuItemImage* const> buttons, qm::Vec2 stepWindow, float sign);

} // namespace menus
