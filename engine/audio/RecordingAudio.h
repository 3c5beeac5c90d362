#pragma once
// Audio for tests and headless runs without a sound device: records every call
// in order and keeps the state a player would have.
//
// Model: ids are 1, 2, 3 ... in call order. Every played effect counts as
// playing; a looped one until it is stopped, a one-shot until update() has
// advanced oneShotDurationSec past its start (a negative duration keeps
// one-shots playing until stopped). Music that does not loop never runs out.
// There are no files here, so every file counts as found.

#include "engine/audio/Audio.h"

#include <string>
#include <vector>

namespace qm {

class RecordingAudio : public Audio {
public:
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        EffectsVolume,
        PreloadEffect,
    };

    // One call as it was made; fields a kind does not use keep their defaults.
    struct Call {
        Kind kind;
        std::string file{};
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        EffectId id = 0;     // returned by PlayEffect, asked for by StopEffect
        float volume = 0.0f; // as requested, before clamping
    };

    explicit RecordingAudio(float oneShotDurationSec = 1.0f) : oneShotDurationSec_(oneShotDurationSec) {}

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume01) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    EffectId playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume01) override;
    float effectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& file) override;

    void update(float dtSec) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Kind kind) const;
    void clearCalls() { calls_.clear(); }

    bool isEffectPlaying(EffectId id) const;
    // Ids still playing, oldest first.
    std::vector<EffectId> playingEffects() const;
    // The last music started, even if it was stopped since; empty before any.
    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoop_; }

private:
    struct Playing {
        EffectId id;
        bool loop;
        float remainingSec;
    };

    void stopPlayingAt(std::size_t index);

    float oneShotDurationSec_;
    std::vector<Call> calls_;
    std::vector<Playing> playing_;
    EffectId nextId_ = 1;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicOn_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace qm
