/*
 * Checks the SDL_mixer player against the mixer itself: the tests act through the player, then ask
 * both the player and the Mix_ functions what is playing and how loud. The fixture writes short
 * sine WAV files into a temporary folder once for the suite and gives each test a fresh player
 * with an ObserverLog attached. Only one player at a time can hold the process's mixer, so a test
 * that needs it elsewhere first lets go of the fixture's. Tests outside the fixture cover a
 * machine without an audio device and MP3 decoding.
 */
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "ObserverLog.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <set>

#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// 16-bit mono PCM: the one format SDL_mixer decodes with no codec library.
void writeSineWav(const fs::path& path, int durationMs, float frequencyHz) {
    constexpr std::uint32_t rateHz = 44100;
    // Multiplying first keeps the division exact for whole results: 200 ms gives 44100 * 200 /
    // 1000 = 8820 frames, or 17640 bytes. The 32-bit product has room for about 97 seconds.
    const std::uint32_t frames = rateHz * static_cast<std::uint32_t>(durationMs) / 1000;
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes as they lie in memory, which matches the little-endian order of
    // a WAV file only on a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, then come the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow, up to the bits per sample.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rateHz);
    // Bytes per second, then bytes per frame, then bits per sample; for one 16-bit channel these
    // are 88200, 2 and 16.
    u32(rateHz * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * frequencyHz * i / rateHz);
        // The peak of 8000 is about a quarter of full scale. The value goes through a signed type
        // first, because converting a negative double straight to an unsigned one is undefined;
        // -8000 ends up as 57536.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 8000)));
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, not left empty, as the two can mean
    // different things to a reader.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class SdlMixerAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Run straight from a shell, this keeps the tests off the real sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("qm_audio_test_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeSineWav(dir_ / "beep.wav", 200, 880);
        writeSineWav(dir_ / "Tap sound.wav", 150, 660);
        writeSineWav(dir_ / "hum.wav", 400, 220);
        // The name is 23 characters long, beyond what common standard libraries store inside a
        // std::string, so any copy of it would reach the heap.
        writeSineWav(dir_ / "a long rubbing loop.wav", 400, 330);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        audio_.emplace(dir_.string());
        // Fatal, because the tests go on to ask the mixer about channels, which means nothing
        // without an open device.
        ASSERT_TRUE(audio_->isOpen()) << "the dummy audio driver should always open";
        audio_->setObserver(&log_);
    }

    static fs::path dir_;
    // Optional so that SetUp can build it once the folder exists, and a test can close it early to
    // free the mixer.
    std::optional<SdlMixerAudio> audio_;
    test::ObserverLog log_;
};

fs::path SdlMixerAudioTest::dir_;

TEST_F(SdlMixerAudioTest, LoopPlaysOnAChannelUntilStopped) {
    SdlMixerAudio& audio = *audio_;
    const EffectId id = audio.playEffect("hum.wav", true);
    ASSERT_GT(id, 0);
    // The player's ids are its own; this gives the mixer channel behind one, so the test can ask
    // SDL_mixer directly.
    const int ch = audio.channelOf(id);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    audio.update(1.0f / 60);
    EXPECT_TRUE(audio.isEffectPlaying(id));

    audio.stopEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(Mix_Playing(ch));
    // The second stop of the same id must do nothing: the log below holds a single stop line.
    audio.stopEffect(id);
    EXPECT_EQ(log_.events,
              (Strings{"effect hum.wav loop " + std::to_string(id), "stop " + std::to_string(id)}));
}

// Channels are reused while ids are not. A stop with an old id must be recognised as stale, or it
// would silence whatever took over that channel.
TEST_F(SdlMixerAudioTest, OldIdNeverStopsTheEffectThatReusedItsChannel) {
    SdlMixerAudio& audio = *audio_;
    const EffectId old = audio.playEffect("hum.wav", true);
    const int ch = audio.channelOf(old);
    audio.stopEffect(old);
    const EffectId fresh = audio.playEffect("Tap sound.wav", true);
    ASSERT_EQ(audio.channelOf(fresh), ch) << "the freed channel is taken first";
    EXPECT_GT(fresh, old);

    audio.stopEffect(old);
    audio.update(1.0f / 60);
    EXPECT_TRUE(audio.isEffectPlaying(fresh));
    EXPECT_TRUE(Mix_Playing(ch));

    // The same after a stop of everything.
    audio.stopAllEffects();
    const EffectId third = audio.playEffect("beep.wav", true);
    audio.stopEffect(fresh);
    audio.stopEffect(old);
    EXPECT_TRUE(audio.isEffectPlaying(third));
    const std::string f = std::to_string(fresh);
    // The last event is still the start of the third effect, so neither stale stop was reported.
    // The one stop line for the second effect came from stopAllEffects.
    EXPECT_EQ(log_.events.back(), "effect beep.wav loop " + std::to_string(third));
    EXPECT_EQ(std::count(log_.events.begin(), log_.events.end(), "stop " + f), 1);
}

TEST_F(SdlMixerAudioTest, AllBusyChannelsMakeRoomForMore) {
    SdlMixerAudio& audio = *audio_;
    std::vector<EffectId> ids;
    std::set<int> channels;
    // SDL_mixer starts with 8 channels, so 70 loops at once need more to be allocated. Seventy
    // different channels, none of them -1, show that no loop was refused or cut off to make room.
    for (int i = 0; i < 70; ++i) {
        ids.push_back(audio.playEffect("hum.wav", true));
        channels.insert(audio.channelOf(ids.back()));
    }
    EXPECT_EQ(channels.size(), ids.size());
    EXPECT_FALSE(channels.contains(-1));
    for (EffectId id : ids)
        EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_EQ(std::set<EffectId>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(SdlMixerAudioTest, MissingFilesAreHarmlessAndSilent) {
    SdlMixerAudio& audio = *audio_;
    // Music is started first so that the failed request below has something it could wrongly stop.
    audio.playBackgroundMusic("hum.wav", true);
    log_.events.clear();

    const EffectId a = audio.playEffect("nope.mp3", true);
    const EffectId b = audio.playEffect("nope.mp3");
    audio.preloadEffect("also missing.mp3");
    audio.playBackgroundMusic("nope.mp3", false);
    // A missing file still uses up an id, so callers can store and stop it like any other. It
    // never counts as playing, and neither its start nor its stop is reported.
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    audio.stopEffect(a);
    audio.stopEffect(b);
    EXPECT_EQ(audio.cachedChunkCount(), 0u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a missing file leaves the music alone";
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(SdlMixerAudioTest, EachFileIsDecodedOnce) {
    SdlMixerAudio& audio = *audio_;
    // A one-shot, a loop and a preload of the same file share one decoded chunk. For the second
    // file the preload only queues it and the play that follows decodes it, which makes two.
    audio.playEffect("beep.wav");
    audio.playEffect("beep.wav", true);
    audio.preloadEffect("beep.wav");
    EXPECT_EQ(audio.cachedChunkCount(), 1u);
    audio.preloadEffect("Tap sound.wav");
    audio.playEffect("Tap sound.wav");
    EXPECT_EQ(audio.cachedChunkCount(), 2u);
}

// A tool's loop starts and stops over and over in play, named by a literal
// longer than a short string's own room: once preloaded, none of that may
// reach the heap.
TEST_F(SdlMixerAudioTest, APreloadedEffectPlaysWithoutAllocating) {
    SdlMixerAudio& audio = *audio_;
    audio.setObserver(nullptr); // the event log's lines are its own business
    audio.preloadEffect("a long rubbing loop.wav");
    // The unlimited budget decodes the queue now. Both this and the preload must come before the
    // counter is created, or their allocations would be counted too.
    audio.readySounds(SIZE_MAX);
    test::AllocationCounter allocations;
    // Repeating the round also catches a cost that appears only when a stopped effect is started
    // again.
    for (int i = 0; i < 3; ++i) {
        const EffectId id = audio.playEffect("a long rubbing loop.wav", true);
        ASSERT_TRUE(audio.isEffectPlaying(id));
        audio.stopEffect(id);
        audio.update(1.0f / 60);
    }
    EXPECT_EQ(0, allocations.count());
}

TEST_F(SdlMixerAudioTest, EffectVolumeIsGainTimesEffectsVolumeOnPlayingChannels) {
    SdlMixerAudio& audio = *audio_;
    // Gains of 1, 0.5 and 3, the last capped at 1. The different pans must not show in the channel
    // volume.
    const int full = audio.channelOf(audio.playEffect("hum.wav", true));
    const int half = audio.channelOf(audio.playEffect("hum.wav", true, 1.0f, 0.5f, 0.5f));
    const int loud = audio.channelOf(audio.playEffect("hum.wav", true, 1.0f, -1.0f, 3.0f));

    struct Case {
        float effects;
        int wantFull, wantHalf;
    };
    // SDL_mixer's full volume is 128, so effects at 0.5 with a gain of 0.5 give 32. The cases run
    // in turn on the same playing channels: the last one checks that the sound comes back after 0,
    // and 7 is treated as 1.
    const Case cases[] = {{1.0f, 128, 64}, {0.5f, 64, 32}, {0.0f, 0, 0}, {7.0f, 128, 64}, {1.0f, 128, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effects);
        audio.setEffectsVolume(c.effects);
        // Passing -1 makes the mixer report the volume without changing it.
        EXPECT_EQ(Mix_Volume(full, -1), c.wantFull);
        EXPECT_EQ(Mix_Volume(half, -1), c.wantHalf);
        EXPECT_EQ(Mix_Volume(loud, -1), c.wantFull) << "gain is capped at 1";
    }
    audio.setEffectsVolume(0.0f);
    const int later = audio.channelOf(audio.playEffect("beep.wav", true));
    EXPECT_EQ(Mix_Volume(later, -1), 0) << "a muted player starts new effects muted";
}

TEST_F(SdlMixerAudioTest, MusicVolumeMapsToTheMixerRange) {
    SdlMixerAudio& audio = *audio_;
    // 0.3 * 128 is 38.4, which the mixer holds as 38; values outside 0 to 1 go to the nearer end.
    const float cases[][2] = {{0.3f, 38}, {0.0f, 0}, {1.0f, 128}, {-1.0f, 0}, {4.0f, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        audio.setBackgroundMusicVolume(c[0]);
        EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(c[1]));
    }
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
    test::ObserverLog want;
    want.onVolume(0.3f, 1.0f);
    EXPECT_EQ(log_.events.back(), want.events.back());
    // The player gives back the value it was set to, not one worked out from the mixer's 38, which
    // would be about 0.297.
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.3f);
}

TEST_F(SdlMixerAudioTest, MusicLoopsPausesAndResumes) {
    SdlMixerAudio& audio = *audio_;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("hum.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Mix_PlayingMusic also counts paused music as playing, so the pause has to be read from
    // Mix_PausedMusic.
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PausedMusic());

    // New music while paused plays; a pause does not carry over.
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("Tap sound.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PausedMusic());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";
    // Only the two starts are logged; pauses, resumes and the stop leave no line.
    EXPECT_EQ(log_.events, (Strings{"music hum.wav loop", "music Tap sound.wav loop"}));
}

TEST_F(SdlMixerAudioTest, SecondPlayerStaysSilentAndLeavesTheFirstAlone) {
    const EffectId first = audio_->playEffect("hum.wav", true);
    {
        // The inner scope also destroys the second player before the checks, so its closing down
        // must not disturb the first one either.
        SdlMixerAudio second(dir_.string());
        EXPECT_FALSE(second.isOpen());
        second.stopAllEffects();
        second.setEffectsVolume(0.0f);
    }
    EXPECT_TRUE(audio_->isEffectPlaying(first));
    // Still at full volume: muting the second player did not reach the first one's channel.
    EXPECT_EQ(Mix_Volume(audio_->channelOf(first), -1), 128);
}

// Stands outside the fixture, whose SetUp insists on a device that opens.
TEST(SdlMixerAudioSilent, WithoutADeviceItKeepsTheModel) {
    const fs::path dir = fs::temp_directory_path() / ("qm_audio_silent_" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeSineWav(dir / "beep.wav", 50, 440);
    {
        // SDL cannot open a driver of this name, so the player finds no device. It is declared
        // before the player and so restored after it, which leaves the earlier setting for later
        // tests.
        ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        SdlMixerAudio audio(dir.string());
        test::ObserverLog log;
        audio.setObserver(&log);
        ASSERT_FALSE(audio.isOpen());

        const EffectId loop = audio.playEffect("beep.wav", true);
        const EffectId once = audio.playEffect("beep.wav");
        const EffectId missing = audio.playEffect("nope.wav", true);
        EXPECT_EQ((std::vector<EffectId>{loop, once, missing}), (std::vector<EffectId>{1, 2, 3}));
        // Without a device, update() alone moves time on: 10 s is far beyond the 50 ms file, so
        // the one-shot ends and the loop does not.
        audio.update(10.0f);
        EXPECT_TRUE(audio.isEffectPlaying(loop));
        EXPECT_FALSE(audio.isEffectPlaying(once));
        EXPECT_FALSE(audio.isEffectPlaying(missing));
        audio.stopEffect(loop);
        audio.stopEffect(once);
        EXPECT_FALSE(audio.isEffectPlaying(loop));

        audio.playBackgroundMusic("beep.wav", false);
        // The missing file neither replaces the music already started nor shows up in the log.
        audio.playBackgroundMusic("nope.wav", true);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.setEffectsVolume(0.5f);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
        // Stopping the finished one-shot adds no line. The music volume is reported as 1 because
        // it was never set.
        EXPECT_EQ(log.events, (Strings{"effect beep.wav loop 1", "effect beep.wav once 2", "stop 1",
                                       "music beep.wav once", "volume 1 0.5"}));
    }
    fs::remove_all(dir);
}

// The game's sounds are MP3; this checks that the installed mixer decodes them.
TEST(SdlMixerAudioMp3, DecodesAnMp3FromTheAssets) {
    std::string mp3;
    std::error_code ec;
    // With an error code, a folder that cannot be read gives an empty range instead of an
    // exception, and the test is skipped.
    for (const auto& entry : fs::directory_iterator(QM_SOURCE_ASSETS, ec))
        if (entry.path().extension() == ".mp3") {
            // Directory order is not specified, so which MP3 is picked may vary; the check on the
            // cache prints its name on failure.
            mp3 = entry.path().filename().string();
            break;
        }
    if (mp3.empty()) GTEST_SKIP() << "no MP3 in the assets folder";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerAudio audio(QM_SOURCE_ASSETS);
    ASSERT_TRUE(audio.isOpen());
    const EffectId id = audio.playEffect(mp3, true);
    // One cached chunk means the decoding worked, as a file that fails to load is not cached.
    EXPECT_EQ(audio.cachedChunkCount(), 1u) << mp3;
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

// Named sounds are decoded in naming order, one budget at a time, and a sound
// played before its turn plays at once and is not decoded twice.
TEST_F(SdlMixerAudioTest, NamedSoundsWaitForReadySoundsButPlayWhenAskedFirst) {
    SdlMixerAudio& audio = *audio_;
    for (const char* file : {"beep.wav", "hum.wav", "Tap sound.wav", "nope.wav"})
        audio.preloadEffect(file);
    // Naming a sound that is already waiting adds no second entry, so four remain, the missing
    // file among them.
    audio.preloadEffect("beep.wav");
    EXPECT_EQ(audio.cachedChunkCount(), 0u) << "naming a sound decodes nothing";
    EXPECT_EQ(audio.waitingSoundCount(), 4u);

    const EffectId early = audio.playEffect("Tap sound.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(early));
    EXPECT_EQ(log_.events, (Strings{"effect Tap sound.wav loop " + std::to_string(early)}));

    // A byte's budget still decodes one sound a call.
    EXPECT_FALSE(audio.readySounds(1));
    EXPECT_EQ(audio.cachedChunkCount(), 2u); // beep, and the tap played early
    EXPECT_FALSE(audio.readySounds(1));      // hum
    EXPECT_TRUE(audio.readySounds(1));       // the tap skipped, the missing file remembered
    // Beep, hum and the tap; the missing file leaves the queue without adding a chunk.
    EXPECT_EQ(audio.cachedChunkCount(), 3u);
    EXPECT_EQ(audio.waitingSoundCount(), 0u);
}

// What a scene names while it is built is decoded in the frames of the
// transition that brings it in, not with the build.
TEST_F(SdlMixerAudioTest, AScenesSoundsAreDecodedDuringItsTransitionNotAtItsBuild) {
    audio_.reset(); // the process's one mixer goes to the director's player
    Director director;
    auto owned = std::make_unique<SdlMixerAudio>(dir_.string());
    // Taken before ownership moves to the director; moving the pointer does not move the player,
    // so the reference stays valid.
    SdlMixerAudio& audio = *owned;
    ASSERT_TRUE(audio.isOpen());
    director.setAudio(std::move(owned));
    director.runWithScene(std::make_unique<Scene>());

    // The constructor reaches the player through the current director, so the director and its
    // audio must be in place before this scene is built.
    struct SoundScene : Scene {
        SoundScene() {
            for (const char* file : {"beep.wav", "hum.wav", "Tap sound.wav"})
                Director::current()->audio().preloadEffect(file);
        }
    };
    auto scene = std::make_unique<SoundScene>();
    EXPECT_EQ(audio.cachedChunkCount(), 0u);
    director.replaceScene(std::make_unique<TransitionScene>(0.5f, std::move(scene)));
    // Neither building the scene nor handing over the transition has decoded anything; the three
    // sounds are still waiting.
    EXPECT_EQ(audio.cachedChunkCount(), 0u);
    // 30 steps of 1/60 s add up to the 0.5 s of the transition, so by its end all three sounds
    // must have been decoded along the way.
    for (int i = 0; i < 30; ++i)
        director.step(1.0f / 60);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(audio.cachedChunkCount(), 3u);
    EXPECT_EQ(audio.waitingSoundCount(), 0u);
}

} // namespace
} // namespace qm
