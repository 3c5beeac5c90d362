/*
 * Plays music and effects by calling the page's JavaScript sound bridge through EM_ASM, and keeps
 * its own record of what should be sounding. Play calls look for the file first, then tell the
 * bridge, update the record and notify the observer. Effects still running sit in playing_;
 * update() drops one-shots the bridge reports as ended, and the stop calls run it first. With no
 * bridge, the same flags and list serve as a silent model.
 */
#include "engine/audio/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>

namespace qm {

WebAudio::WebAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    // Asked once, here: a bridge that appears later is not noticed. Every later call into
    // Module.qmSound depends on this flag.
    bridge_ = EM_ASM_INT({ return Module.qmSound ? 1 : 0; }) != 0;
    if (bridge_) EM_ASM({ Module.qmSound.reset(); });
}

WebAudio::~WebAudio() {
    if (bridge_) EM_ASM({ Module.qmSound.reset(); });
}

std::string WebAudio::pathOf(const std::string& file) const {
    return assetsDir_.empty() ? file : assetsDir_ + '/' + file;
}

// A file the page is still downloading counts as found: the bridge plays it
// once it is here, as the desktop plays it from the start.
bool WebAudio::fileExists(const std::string& file) const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(pathOf(file), ec)) return true;
    return bridge_ && EM_ASM_INT({ return Module.qmSound.arriving() ? 1 : 0; }) != 0;
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // A missing file leaves the current music and its flags as they were.
    if (!fileExists(file)) return;
    // The temporary path lives until the end of this statement, and UTF8ToString copies it before
    // then.
    if (bridge_) EM_ASM({ Module.qmSound.playMusic(UTF8ToString($0), !!$1); }, pathOf(file).c_str(), loop);
    musicOn_ = true;
    musicPaused_ = false;
    notifyMusic(file, loop);
}

void WebAudio::stopBackgroundMusic() {
    if (bridge_) EM_ASM({ Module.qmSound.stopMusic(); });
    musicOn_ = false;
    musicPaused_ = false;
}

void WebAudio::pauseBackgroundMusic() {
    if (!musicOn_) return;
    if (bridge_) EM_ASM({ Module.qmSound.pauseMusic(); });
    musicPaused_ = true;
}

void WebAudio::resumeBackgroundMusic() {
    if (!musicOn_ || !musicPaused_) return;
    if (bridge_) EM_ASM({ Module.qmSound.resumeMusic(); });
    musicPaused_ = false;
}

bool WebAudio::isBackgroundMusicPlaying() const {
    // Music that does not loop runs out by itself.
    const bool ranOut = bridge_ && EM_ASM_INT({ return Module.qmSound.musicRanOut() ? 1 : 0; }) != 0;
    // musicOn_ stays true after a track runs out, so the bridge's answer has to be combined with
    // it.
    return musicOn_ && !musicPaused_ && !ranOut;
}

void WebAudio::setBackgroundMusicVolume(float volume01) {
    musicVolume_ = clamp01(volume01);
    if (bridge_) EM_ASM({ Module.qmSound.setMusicVolume($0); }, musicVolume_);
    notifyVolume();
}

EffectId WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is used up even when the file is missing, so a caller may hold an id that never
    // played.
    const EffectId id = nextId_++;
    if (!fileExists(file)) return id;
    if (bridge_) {
        // A pitch of zero or below would stall or reverse the source.
        const float rate = pitch > 0 ? pitch : 1.0f;
        EM_ASM({ Module.qmSound.play($0, UTF8ToString($1), !!$2, $3, $4, $5); }, id, pathOf(file).c_str(),
               loop, rate, clampPan(pan), clamp01(gain));
        playing_.push_back({id, loop});
    } else if (loop) {
        // Only loops are recorded here: without a bridge update() removes nothing, so a one-shot
        // would stay listed for good.
        playing_.push_back({id, loop});
    }
    notifyEffect(file, loop, id);
    return id;
}

bool WebAudio::bridgeStillPlays(EffectId id) const {
    return EM_ASM_INT({ return Module.qmSound.isPlaying($0) ? 1 : 0; }, id) != 0;
}

void WebAudio::stopEffect(EffectId id) {
    if (id == 0) return;
    // Drops ended one-shots first, so stopping one sends no stop event.
    update(0);
    auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; });
    if (it == playing_.end()) return;
    playing_.erase(it);
    if (bridge_) EM_ASM({ Module.qmSound.stop($0); }, id);
    notifyEffectStop(id);
}

void WebAudio::stopAllEffects() {
    update(0);
    // Each pass shrinks the list, as stopEffect either prunes the front entry or erases it.
    while (!playing_.empty())
        stopEffect(playing_.front().id);
}

void WebAudio::setEffectsVolume(float volume01) {
    effectsVolume_ = clamp01(volume01);
    if (bridge_) EM_ASM({ Module.qmSound.setEffectsVolume($0); }, effectsVolume_);
    notifyVolume();
}

void WebAudio::preloadEffect(const std::string& file) {
    if (bridge_ && fileExists(file))
        EM_ASM({ Module.qmSound.preload(UTF8ToString($0)); }, pathOf(file).c_str());
}

void WebAudio::update(float) {
    // A one-shot that ran out is over, not stopped: no stop event.
    if (bridge_)
        std::erase_if(playing_, [this](const Playing& p) { return !p.loop && !bridgeStillPlays(p.id); });
}

bool WebAudio::isEffectPlaying(EffectId id) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
        return p.id == id && (p.loop || !bridge_ || bridgeStillPlays(id));
    });
}

} // namespace qm
