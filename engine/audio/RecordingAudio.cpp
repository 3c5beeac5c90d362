/*
 * Plays nothing: a command is logged with its arguments as given, then applied to a small model of
 * what would be sounding, and observers are told last. Effects wait in playing_ until a stop or
 * update removes them, so time passes only through update. Queries read the log or the model and
 * change neither.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace qm {

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back({.kind = Kind::PlayMusic, .file = file, .loop = loop});
    musicFile_ = file;
    musicLoop_ = loop;
    musicOn_ = true;
    musicPaused_ = false;
    notifyMusic(file, loop);
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back({.kind = Kind::StopMusic});
    musicOn_ = false;
    musicPaused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back({.kind = Kind::PauseMusic});
    // Without music the call is logged but no pause is kept.
    if (musicOn_) musicPaused_ = true;
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back({.kind = Kind::ResumeMusic});
    musicPaused_ = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() const {
    return musicOn_ && !musicPaused_;
}

void RecordingAudio::setBackgroundMusicVolume(float volume01) {
    calls_.push_back({.kind = Kind::MusicVolume, .volume = volume01});
    // Asking for 1.5 logs 1.5 but sets 1.0; NaN sets 0.
    musicVolume_ = clamp01(volume01);
    notifyVolume();
}

EffectId RecordingAudio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    const EffectId id = nextId_++;
    calls_.push_back({.kind = Kind::PlayEffect,
                      .file = std::string(file),
                      .loop = loop,
                      .pitch = pitch,
                      .pan = pan,
                      .gain = gain,
                      .id = id});
    playing_.push_back({id, loop, oneShotDurationSec_});
    notifyEffect(file, loop, id);
    return id;
}

void RecordingAudio::stopPlayingAt(std::size_t index) {
    // The id is copied because the erase destroys its entry. Erasing before notifying means an
    // observer that queries the id finds it already stopped. index must be below playing_.size().
    const EffectId id = playing_[index].id;
    playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(index));
    notifyEffectStop(id);
}

void RecordingAudio::stopEffect(EffectId id) {
    calls_.push_back({.kind = Kind::StopEffect, .id = id});
    auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; });
    // An unknown or finished id is logged but raises no stop event.
    if (it != playing_.end()) stopPlayingAt(static_cast<std::size_t>(it - playing_.begin()));
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back({.kind = Kind::StopAllEffects});
    // Removes the oldest first, with one stop event per effect but a single logged call.
    while (!playing_.empty())
        stopPlayingAt(0);
}

void RecordingAudio::setEffectsVolume(float volume01) {
    calls_.push_back({.kind = Kind::EffectsVolume, .volume = volume01});
    effectsVolume_ = clamp01(volume01);
    notifyVolume();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    calls_.push_back({.kind = Kind::PreloadEffect, .file = file});
}

void RecordingAudio::update(float dtSec) {
    // With a duration of -1 a one-shot starts at -1 seconds remaining, so without this return the
    // first update would drop it.
    if (oneShotDurationSec_ < 0) return;
    // A one-shot that runs out is over, not stopped: no stop event.
    for (Playing& p : playing_)
        if (!p.loop) p.remainingSec -= dtSec;
    // A 1-second one-shot updated twice by 0.5 reaches 0 and goes here.
    std::erase_if(playing_, [](const Playing& p) { return !p.loop && p.remainingSec <= 0; });
}

std::vector<RecordingAudio::Call> RecordingAudio::callsOf(Kind kind) const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const Call& c) { return c.kind == kind; });
    return out;
}

bool RecordingAudio::isEffectPlaying(EffectId id) const {
    return std::any_of(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; });
}

std::vector<EffectId> RecordingAudio::playingEffects() const {
    std::vector<EffectId> ids;
    // New effects are appended and removals keep the order, so no sort is needed.
    for (const Playing& p : playing_)
        ids.push_back(p.id);
    return ids;
}

} // namespace qm
