#pragma once
// The real player in a web page: the page's sound bridge (sound.js, at
// Module.qmSound) decodes the files in the browser and plays them through
// Web Audio. Call it from the game thread only.
//
// What the game is told never waits on the browser: a file is found when it
// is in the page's file system or the page is still downloading files, and
// it is reported to the observer at once, while decoding goes on behind. A looped effect or the music counts
// as playing until stopped; a one-shot until the browser says it ended. Without a bridge (a page that did not
// load it) the player is a silent model whose one-shots are over at once, as the desktop's is without a
// device.

#include "engine/audio/Audio.h"

#include <string>
#include <vector>

namespace qm {

class WebAudio : public Audio {
public:
    explicit WebAudio(std::string assetsDir);
    // Silences whatever this player started in the bridge.
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume01) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume01) override;
    float effectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& file) override;

    void update(float dtSec) override;

    bool hasBridge() const { return bridge_; }
    bool isEffectPlaying(EffectId id) const;

private:
    struct Playing {
        EffectId id;
        bool loop;
    };

    std::string pathOf(const std::string& file) const;
    bool fileExists(const std::string& file) const;
    bool bridgeStillPlays(EffectId id) const;

    std::string assetsDir_;
    bool bridge_ = false;
    std::vector<Playing> playing_;
    bool musicOn_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId nextId_ = 1;
};

} // namespace qm
