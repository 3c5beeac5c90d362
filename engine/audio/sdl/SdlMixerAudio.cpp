#include "engine/audio/sdl/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

namespace qm {

namespace {

constexpr int kSampleRateHz = 44100;
constexpr int kOutputChannels = 2; // stereo, or panning has nothing to act on
constexpr int kBufferFrames = 1024;
constexpr int kInitialMixChannels = 64;
constexpr int kMaxMixChannels = 256;

// SDL_mixer's device, channels and music are process-wide; a second player
// would stop and re-volume the first one's channels, so only one may own them.
std::atomic<bool> mixerTaken{false};

int mixVolume(float volume01) {
    return static_cast<int>(std::lround(volume01 * MIX_MAX_VOLUME));
}

// Balance, not constant power: the centre keeps full volume on both sides.
void setPan(int channel, float pan) {
    const auto side = [](float v) { return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, v))); };
    // (255, 255) unregisters the panning effect rather than running a no-op one.
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
}

// SDL_mixer makes a channel's panning record the first time the channel is
// panned; making them when the channels are, centred, keeps that out of the
// first sounds a scene plays.
void preparePanning(int fromChannel, int toChannel) {
    for (int ch = fromChannel; ch < toChannel; ++ch)
        setPan(ch, 0.0f);
}

} // namespace

SdlMixerAudio::SdlMixerAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    slots_.resize(kInitialMixChannels);
    if (mixerTaken.exchange(true)) return;
    ownsMixer_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioSubsystem_ = true;
    // MP3 may be missing from this SDL_mixer build; WAV still plays then.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRateHz, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) return;
    open_ = true;
    slots_.resize(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(kInitialMixChannels))));
    preparePanning(0, static_cast<int>(slots_.size()));
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

SdlMixerAudio::~SdlMixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
    }
    if (audioSubsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (ownsMixer_) mixerTaken = false;
}

std::string SdlMixerAudio::pathOf(std::string_view file) const {
    std::string path = assetsDir_;
    if (!path.empty()) path += '/';
    path += file;
    return path;
}

bool SdlMixerAudio::fileExists(std::string_view file) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(file), ec);
}

Mix_Chunk* SdlMixerAudio::chunkFor(std::string_view file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(pathOf(file).c_str());
    chunks_.emplace(std::string(file), chunk);
    return chunk;
}

// Silent slots only ever hold loops, which play until stopped.
bool SdlMixerAudio::channelBusy(int channel) const {
    if (slots_[static_cast<std::size_t>(channel)].id == 0) return false;
    return !open_ || Mix_Playing(channel) != 0;
}

int SdlMixerAudio::freeChannel() {
    const int count = static_cast<int>(slots_.size());
    for (int ch = 0; ch < count; ++ch)
        if (!channelBusy(ch)) return ch;
    if (count >= kMaxMixChannels) return -1;
    int grown = std::min(count * 2, kMaxMixChannels);
    if (open_) grown = Mix_AllocateChannels(grown);
    if (grown <= count) return -1;
    if (open_) preparePanning(count, grown);
    slots_.resize(static_cast<std::size_t>(grown));
    return count;
}

void SdlMixerAudio::applyVolume(int channel) const {
    Mix_Volume(channel, mixVolume(slots_[static_cast<std::size_t>(channel)].gain * effectsVolume_));
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (open_) {
        Mix_Music* music = Mix_LoadMUS(pathOf(file).c_str());
        if (!music) return;
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = music;
        // loops = 1 is a single play-through; 0 would also mean once, -1 forever.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            musicOn_ = false;
            return;
        }
        // A pause from the previous music must not carry over.
        Mix_ResumeMusic();
    } else if (!fileExists(file)) {
        return;
    }
    musicOn_ = true;
    musicPaused_ = false;
    notifyMusic(file, loop);
}

void SdlMixerAudio::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
    musicOn_ = false;
    musicPaused_ = false;
}

void SdlMixerAudio::pauseBackgroundMusic() {
    if (!musicOn_) return;
    if (open_) Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerAudio::resumeBackgroundMusic() {
    if (!musicOn_ || !musicPaused_) return;
    if (open_) Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    // Music that does not loop runs out by itself.
    return musicOn_ && !musicPaused_ && (!open_ || Mix_PlayingMusic() != 0);
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume01) {
    musicVolume_ = clamp01(volume01);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
    notifyVolume();
}

EffectId SdlMixerAudio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    const EffectId id = nextId_++;
    Mix_Chunk* chunk = open_ ? chunkFor(file) : nullptr;
    if (open_ ? chunk == nullptr : !fileExists(file)) return id;
    if (!open_ && !loop) {
        notifyEffect(file, loop, id);
        return id;
    }
    const int ch = freeChannel();
    if (ch < 0) return id;
    Slot& slot = slots_[static_cast<std::size_t>(ch)];
    slot = {.id = id, .loop = loop, .gain = clamp01(gain), .pitch = pitch};
    if (open_) {
        // Volume and pan go on before the start so the first samples already have them.
        applyVolume(ch);
        setPan(ch, clampPan(pan));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            slot = {};
            return id;
        }
    }
    notifyEffect(file, loop, id);
    return id;
}

void SdlMixerAudio::stopEffect(EffectId id) {
    if (id == 0) return;
    const int ch = channelOf(id);
    if (ch < 0) return;
    if (open_) Mix_HaltChannel(ch);
    slots_[static_cast<std::size_t>(ch)] = {};
    notifyEffectStop(id);
}

void SdlMixerAudio::stopAllEffects() {
    for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
        const EffectId id = slots_[static_cast<std::size_t>(ch)].id;
        if (id != 0) stopEffect(id);
    }
}

void SdlMixerAudio::setEffectsVolume(float volume01) {
    effectsVolume_ = clamp01(volume01);
    if (open_)
        for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch)
            if (channelBusy(ch)) applyVolume(ch);
    notifyVolume();
}

void SdlMixerAudio::preloadEffect(const std::string& file) {
    if (!open_ || chunks_.contains(file) || std::find(named_.begin(), named_.end(), file) != named_.end())
        return;
    named_.push_back(file);
}

bool SdlMixerAudio::readySounds(std::size_t budgetBytes) {
    std::size_t spent = 0, taken = 0;
    for (; taken < named_.size() && (taken == 0 || spent < budgetBytes); ++taken) {
        // Played before its turn: decoded then already.
        if (chunks_.contains(named_[taken])) continue;
        const Mix_Chunk* chunk = chunkFor(named_[taken]);
        spent += chunk ? std::max<std::size_t>(1, chunk->alen) : 1;
    }
    named_.erase(named_.begin(), named_.begin() + static_cast<std::ptrdiff_t>(taken));
    return named_.empty();
}

void SdlMixerAudio::update(float dtSec) {
    for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch)
        if (!channelBusy(ch)) slots_[static_cast<std::size_t>(ch)] = {};
}

bool SdlMixerAudio::isEffectPlaying(EffectId id) const {
    return channelOf(id) >= 0;
}

int SdlMixerAudio::channelOf(EffectId id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch)
        if (slots_[static_cast<std::size_t>(ch)].id == id) return channelBusy(ch) ? ch : -1;
    return -1;
}

std::size_t SdlMixerAudio::cachedChunkCount() const {
    return static_cast<std::size_t>(std::count_if(chunks_.begin(), chunks_.end(),
                                                  [](const auto& entry) { return entry.second != nullptr; }));
}

} // namespace qm
