/*
 * Checks an audio player that logs each call made to it and models which sounds are playing from
 * the time passed to update(). Two records are looked at: calls() holds what callers asked for,
 * while an attached ObserverLog hears what took effect. The tests drive the player directly and
 * then compare either record, or the playing state, with a full expected value. Each builds its
 * own player, so ids start at 1 and volumes at 1.
 */
#include "engine/audio/RecordingAudio.h"
#include "ObserverLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

using Kind = RecordingAudio::Kind;
using Strings = std::vector<std::string>;

// Every effect is stopped before the third play, yet it gets 3 and not a freed number. A caller
// holding an old id can therefore never stop a later effect by mistake.
TEST(RecordingAudio, IdsStartAtOneAndNeverRepeat) {
    RecordingAudio audio;
    const EffectId a = audio.playEffect("a.mp3");
    const EffectId b = audio.playEffect("b.mp3", true);
    audio.stopEffect(b);
    audio.stopAllEffects();
    const EffectId c = audio.playEffect("a.mp3");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

TEST(RecordingAudio, RecordsEveryCallInOrderWithItsArguments) {
    RecordingAudio audio;
    audio.playBackgroundMusic("Snowlark.mp3", true);
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
    audio.preloadEffect("Tap sound.mp3");
    // Pitch, pan and gain all differ from their defaults and from each other, so swapped or
    // dropped arguments would show.
    const EffectId id = audio.playEffect("Shower_Sound.mp3", true, 1.5f, -0.25f, 0.75f);
    audio.stopEffect(id);
    // No effect ever had id 77. The call is still recorded, because the log keeps requests whether
    // or not they did anything.
    audio.stopEffect(77);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();

    // Fields that a kind of call does not use are expected at neutral values: empty file, no loop,
    // pitch 1, pan 0, gain 1, id 0, volume 0.
    struct Want {
        Kind kind;
        std::string file;
        bool loop;
        float pitch, pan, gain;
        EffectId id;
        float volume;
    };
    const std::vector<Want> want = {
        {Kind::PlayMusic, "Snowlark.mp3", true, 1, 0, 1, 0, 0},
        {Kind::MusicVolume, "", false, 1, 0, 1, 0, 0.3f},
        {Kind::EffectsVolume, "", false, 1, 0, 1, 0, 1.0f},
        {Kind::PreloadEffect, "Tap sound.mp3", false, 1, 0, 1, 0, 0},
        {Kind::PlayEffect, "Shower_Sound.mp3", true, 1.5f, -0.25f, 0.75f, id, 0},
        {Kind::StopEffect, "", false, 1, 0, 1, id, 0},
        {Kind::StopEffect, "", false, 1, 0, 1, 77, 0},
        {Kind::PauseMusic, "", false, 1, 0, 1, 0, 0},
        {Kind::ResumeMusic, "", false, 1, 0, 1, 0, 0},
        {Kind::StopAllEffects, "", false, 1, 0, 1, 0, 0},
        {Kind::StopMusic, "", false, 1, 0, 1, 0, 0},
    };
    // Fatal on a mismatch, because the loop below indexes calls() up to the size of want.
    ASSERT_EQ(audio.calls().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& got = audio.calls()[i];
        EXPECT_EQ(got.kind, want[i].kind);
        EXPECT_EQ(got.file, want[i].file);
        EXPECT_EQ(got.loop, want[i].loop);
        EXPECT_FLOAT_EQ(got.pitch, want[i].pitch);
        EXPECT_FLOAT_EQ(got.pan, want[i].pan);
        EXPECT_FLOAT_EQ(got.gain, want[i].gain);
        EXPECT_EQ(got.id, want[i].id);
        EXPECT_FLOAT_EQ(got.volume, want[i].volume);
    }
    // The real id and 77 both count.
    EXPECT_EQ(audio.callsOf(Kind::StopEffect).size(), 2u);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(RecordingAudio, LoopPlaysUntilStoppedAndOneShotRunsOutAfterItsDuration) {
    RecordingAudio audio; // one-shots last 1 s
    test::ObserverLog log;
    audio.setObserver(&log);
    const EffectId loop = audio.playEffect("JadvaCutter.mp3", true);
    const EffectId once = audio.playEffect("Tap sound.mp3");

    // 0.6 s leaves the one-shot 0.4 s to go; the next 0.5 s brings it to 1.1 s, past its end. The
    // 100 s after that shows that no amount of time ends a loop.
    audio.update(0.6f);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.update(0.5f);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    audio.update(100.0f);
    EXPECT_EQ(audio.playingEffects(), std::vector<EffectId>{loop});

    audio.stopEffect(loop);
    EXPECT_TRUE(audio.playingEffects().empty());
    // Running out is not a stop; only the loop's stop is reported.
    EXPECT_EQ(log.events,
              (Strings{"effect JadvaCutter.mp3 loop 1", "effect Tap sound.mp3 once 2", "stop 1"}));
}

TEST(RecordingAudio, StoppingAnIdThatIsNotPlayingChangesNothing) {
    RecordingAudio audio;
    test::ObserverLog log;
    const EffectId playing = audio.playEffect("Cream_playing.mp3", true);
    const EffectId stopped = audio.playEffect("Cream_playing.mp3", true);
    // Makes two kinds of spent id: a loop stopped by hand and a one-shot that the 2 s update runs
    // out. The observer is attached only afterwards, so the log holds nothing but what the stops
    // below cause.
    const EffectId finished = audio.playEffect("Button_Tap.mp3");
    audio.stopEffect(stopped);
    audio.update(2.0f);
    audio.setObserver(&log);

    // Covers ids below the first valid one, one never handed out, and the two spent ones. The loop
    // still playing must survive each of them.
    for (EffectId id : {0, -1, 999, stopped, finished}) {
        SCOPED_TRACE(id);
        audio.stopEffect(id);
        EXPECT_EQ(audio.playingEffects(), std::vector<EffectId>{playing});
    }
    EXPECT_TRUE(log.events.empty());
}

TEST(RecordingAudio, StopAllReportsEachEffectStillPlaying) {
    RecordingAudio audio;
    test::ObserverLog log;
    audio.setObserver(&log);
    audio.playEffect("a.mp3", true);
    audio.playEffect("b.mp3");
    audio.playEffect("c.mp3");
    // The two one-shots, ids 2 and 3, run out here. The loop with id 1 and the later one-shot with
    // id 4 remain, so only those two are reported as stopped.
    audio.update(5.0f);
    audio.playEffect("d.mp3");
    log.events.clear();

    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_EQ(log.events, (Strings{"stop 1", "stop 4"}));
}

// With a negative duration no one-shot ever times out, so a test can decide itself when a sound
// ends.
TEST(RecordingAudio, NegativeDurationKeepsOneShotsUntilStopped) {
    RecordingAudio audio(-1.0f);
    const EffectId id = audio.playEffect("cheering.mp3");
    audio.update(1000.0f);
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

TEST(RecordingAudio, VolumesAreClampedAndReportedTogether) {
    // NaN compares false with every number, so a plain range check would let it through; it is
    // expected to come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float music, effects;
        float wantMusic, wantEffects;
    };
    const Case cases[] = {
        {0.3f, 1.0f, 0.3f, 1.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1.5f, -2.0f, 1.0f, 0.0f},
        {nan, nan, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        RecordingAudio audio;
        test::ObserverLog log;
        audio.setObserver(&log);
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
        audio.setBackgroundMusicVolume(c.music);
        audio.setEffectsVolume(c.effects);
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.wantMusic);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.wantEffects);
        // Each setter reports once, even when its value does not change, as with effects set to 1
        // in the first case.
        ASSERT_EQ(log.events.size(), 2u);
        // The expected lines come from the same formatter as the real ones, so they cannot differ
        // in how floats are printed. For the case 1.5 and -2 they are "volume 1 1", then "volume 1
        // 0".
        test::ObserverLog expect;
        expect.onVolume(c.wantMusic, 1.0f);
        expect.onVolume(c.wantMusic, c.wantEffects);
        EXPECT_EQ(log.events, expect.events);
    }
}

TEST(RecordingAudio, MusicPausesResumesAndStops) {
    RecordingAudio audio;
    test::ObserverLog log;
    audio.setObserver(&log);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume without music starts nothing";

    audio.playBackgroundMusic("Snowlark.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "Snowlark.mp3");
    EXPECT_TRUE(audio.musicLoops());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";
    // Only the start of music is reported; pausing, resuming and stopping leave no line.
    EXPECT_EQ(log.events, Strings{"music Snowlark.mp3 loop"});
}

TEST(RecordingAudio, DetachedObserverHearsNothing) {
    RecordingAudio audio;
    test::ObserverLog log;
    audio.setObserver(&log);
    audio.setObserver(nullptr);
    // The inner play runs first and hands its id to the stop, so this line would log two events
    // and the next a third if the observer were still attached.
    audio.stopEffect(audio.playEffect("a.mp3", true));
    audio.setEffectsVolume(0.5f);
    EXPECT_TRUE(log.events.empty());
}

} // namespace
} // namespace qm
