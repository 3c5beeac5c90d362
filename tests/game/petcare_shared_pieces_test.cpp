// The pieces pet care shares with the other care activities: the rubbing
// sound rule and the black fade between steps.

#include "tests/game/petcare_fixture.h"

#include "game/kit/BlackFade.h"
#include "game/kit/RubbingSound.h"

namespace {
using Kind = qm::RecordingAudio::Kind;
} // namespace

TEST_F(PetCareTest, OneRubbingLoopAtATimeStoppedByIdOnlyWhilePlaying) {
    stopRubbingSound();
    EXPECT_TRUE(audio->calls().empty()) << "nothing to stop";

    startRubbingSound("towel_playing.mp3");
    // The second start names another file on purpose: while one loop plays, a request for a
    // different sound is dropped, neither queued nor swapped in.
    startRubbingSound("Cream_playing.mp3");
    const auto plays = audio->callsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "towel_playing.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.0f);
    EXPECT_EQ(plays[0].pan, 0.0f);
    EXPECT_EQ(plays[0].gain, 1.0f);
    EXPECT_TRUE(Is_Effect_Sound_Playing);
    EXPECT_EQ(Effect_sound, plays[0].id);

    stopRubbingSound();
    // By now the playing flag is cleared, so this repeat must send no second StopEffect.
    stopRubbingSound();
    const auto stops = audio->callsOf(Kind::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_FALSE(audio->isEffectPlaying(plays[0].id));
    EXPECT_FALSE(Is_Effect_Sound_Playing);

    // The file refused earlier starts now, which shows that the stop freed the single loop slot.
    startRubbingSound("Cream_playing.mp3");
    EXPECT_EQ(audio->callsOf(Kind::PlayEffect).back().file, "Cream_playing.mp3");
}

TEST_F(PetCareTest, TheBlackFadeWaitsFadesInHoldsAndFadesOut) {
    director.runWithScene(std::make_unique<qm::Scene>());
    qm::Node* overlay = director.runningScene()->addChild(qm::Node::create());
    overlay->setOpacity(0);
    runBlackFade(*overlay);
    struct Probe {
        float atSec;
        int lo, hi;
    };
    // Times count from the start of the fade. The 110 to 145 range brackets half opacity, about
    // 127, midway through each ramp.
    const Probe probes[] = {{0.9f, 0, 0},     {1.5f, 110, 145}, {2.2f, 255, 255},
                            {2.9f, 255, 255}, {3.5f, 110, 145}, {4.1f, 0, 0}};
    float now = 0;
    for (const Probe& p : probes) {
        // Steps only the difference, e.g. 1.5 - 0.9 = 0.6 s.
        step(p.atSec - now);
        now = p.atSec;
        EXPECT_GE(overlay->opacity(), p.lo) << "at " << p.atSec << " s";
        EXPECT_LE(overlay->opacity(), p.hi) << "at " << p.atSec << " s";
    }

    // Started again while black: the old fade does not pull it out early.
    runBlackFade(*overlay);
    step(2.5f);
    EXPECT_EQ(overlay->opacity(), 255);
    runBlackFade(*overlay);
    // The replaced fade would now be 4.0 s old and almost clear. The new one is midway through its
    // fade-in, which must not dim an overlay already black.
    step(1.5f);
    EXPECT_EQ(overlay->opacity(), 255) << "one fade at a time";
    // 1.5 + 3.0 = 4.5 s after the restart, past the fade's end.
    step(3.0f);
    EXPECT_EQ(overlay->opacity(), 0);
}
