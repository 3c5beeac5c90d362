#pragma once
// Background music and sound effects. Files are bare asset names ("Snowlark.mp3",
// "Tap sound.mp3"); each backend resolves them inside the assets folder it was
// built with. Effect ids are handles: stopping a finished, stopped or unknown id
// does nothing, and an old id never reaches a newer effect.

#include "engine/audio/AudioObserver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Started, not paused, not stopped and not run out.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume01) = 0;
    virtual float backgroundMusicVolume() const = 0;

    // pan: -1 left .. 1 right; gain 0..1 is multiplied by the effects volume.
    // Returns a fresh id even when the file is missing (that id does nothing).
    // A view, so that naming a sound by a literal in play does not allocate.
    virtual EffectId playEffect(std::string_view file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    // Applies to the effects already playing as well.
    virtual void setEffectsVolume(float volume01) = 0;
    virtual float effectsVolume() const = 0;
    // Names a sound the scene being built will play. A backend that decodes
    // may do so at once or leave it to readySounds; one played before it is
    // decoded is decoded then, and plays.
    virtual void preloadEffect(const std::string& file) = 0;
    // Decodes named sounds in the order they were named until budgetBytes of
    // samples are spent (at least one sound a call); true when none is left.
    // Run while a transition shows, so a scene's opening frame does not
    // decode them all with its build.
    virtual bool readySounds(std::size_t budgetBytes) { return true; }

    // Advances time-dependent bookkeeping (finished one-shots); called once a frame.
    virtual void update(float dtSec) {}

    // Not owned; nullptr detaches. The observer must outlive its attachment.
    void setObserver(AudioObserver* observer) { observer_ = observer; }

protected:
    // Volumes, gains and pans arrive from game code; NaN must not reach a mixer.
    static float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
    static float clampPan(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

    void notifyMusic(const std::string& file, bool loop) {
        if (observer_) observer_->onMusic(file, loop);
    }
    void notifyEffect(std::string_view file, bool loop, EffectId id) {
        if (observer_) observer_->onEffect(file, loop, id);
    }
    void notifyEffectStop(EffectId id) {
        if (observer_) observer_->onEffectStop(id);
    }
    void notifyVolume() {
        if (observer_) observer_->onVolume(backgroundMusicVolume(), effectsVolume());
    }

private:
    AudioObserver* observer_ = nullptr;
};

} // namespace qm
