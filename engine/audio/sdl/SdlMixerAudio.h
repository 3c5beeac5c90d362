#pragma once
// The real player on SDL_mixer. Call it from the game thread only.
//
// Opens the default audio device; if that fails (no sound card, or another
// SdlMixerAudio already holds the process's one mixer) it stays silent and keeps
// working as a model: ids are handed out, a found file is reported to the
// observer, a looped effect or the music counts as playing until stopped, and a
// silent one-shot is over at once (its length is unknown without decoding).
//
// Finished channels are noticed by polling Mix_Playing, never by SDL_mixer's
// finish callback, which runs on the audio thread.

#include "engine/audio/Audio.h"

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class SdlMixerAudio : public Audio {
public:
    explicit SdlMixerAudio(std::string assetsDir);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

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
    bool readySounds(std::size_t budgetBytes) override;

    void update(float dtSec) override;

    // True when a device was opened; false means the silent model above.
    bool isOpen() const { return open_; }
    bool isEffectPlaying(EffectId id) const;
    // The mixer channel id plays on, or -1 when it is not playing.
    int channelOf(EffectId id) const;
    // Decoded effects held in memory; missing files are not counted.
    std::size_t cachedChunkCount() const;
    // Named and not decoded yet.
    std::size_t waitingSoundCount() const { return named_.size(); }

private:
    // What one mixer channel is playing; id 0 means nothing of ours.
    struct Slot {
        EffectId id = 0;
        bool loop = false;
        float gain = 1.0f;
        // SDL_mixer cannot resample a playing chunk, so pitch is kept but not heard.
        float pitch = 1.0f;
    };

    std::string pathOf(std::string_view file) const;
    bool fileExists(std::string_view file) const;
    Mix_Chunk* chunkFor(std::string_view file);
    bool channelBusy(int channel) const;
    int freeChannel();
    void applyVolume(int channel) const;

    std::string assetsDir_;
    bool ownsMixer_ = false;
    bool audioSubsystem_ = false;
    bool open_ = false;
    // nullptr values remember missing files, so a missing sound never touches the disk twice.
    // Looked up by a view: a sound played again finds its chunk without a
    // string being made for the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Mix_Chunk*, NameHash, std::equal_to<>> chunks_;
    // Named by preloadEffect, oldest first, for readySounds to decode.
    std::vector<std::string> named_;
    std::vector<Slot> slots_;
    Mix_Music* music_ = nullptr;
    bool musicOn_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId nextId_ = 1;
};

} // namespace qm
