// The kit's reactions: each part shows for its time and goes by itself, the
// node it stands in for comes back after the last reaction, and a reaction
// is quiet: no sound, no particles, and touches still reach the layer.

#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "game/kit/Reaction.h"
#include "platform/HeapCounter.h"
#include "tests/game/frame_fixture.h"

#include <string>
#include <vector>

namespace {

class ReactionTest : public FrameTest {
protected:
    // The layer's sprites showing `image`, visible or not.
    int parts(const char* image, bool visibleOnly = false) const {
        int n = 0;
        for (const auto& c : layer->children())
            if (auto* s = dynamic_cast<qm::Sprite*>(c.get()))
                n += s->textureName() == image && (!visibleOnly || s->isVisible());
        return n;
    }
    ProbeLayer* layer = run(frames::PrincessPetCare_View);
};

struct Case {
    const char* what;
    ReactionMotion motion;
    float delaySec;
};

TEST_F(ReactionTest, EachPartShowsForItsTimeThenGoes) {
    const Case cases[] = {
        {"in place, at once", ReactionMotion::InPlace, 0},
        {"rising, later", ReactionMotion::Rise, 0.5f},
        {"twinkling, at once", ReactionMotion::Twinkle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto eye = qm::Sprite::create("PrincessPetCare_View_EyeAnim_0.png");
        qm::Sprite* stood = layer->addChild(std::move(eye));
        react(*layer, {{"Reaction_Heart.png", {300, 400}, kReactionZ, c.motion, c.delaySec, stood}});
        ASSERT_EQ(parts("Reaction_Heart.png"), 1);
        if (c.delaySec > 0) {
            step(c.delaySec - 0.1f);
            EXPECT_EQ(parts("Reaction_Heart.png", true), 0) << "not before its delay";
            EXPECT_TRUE(stood->isVisible());
            step(0.1f);
        }
        step(0.2f);
        EXPECT_EQ(parts("Reaction_Heart.png", true), 1);
        EXPECT_FALSE(stood->isVisible()) << "the part stands in for it";
        step(kReactionSec - 0.1f);
        EXPECT_EQ(parts("Reaction_Heart.png"), 0) << "gone by itself";
        EXPECT_TRUE(stood->isVisible()) << "back after the reaction";
        layer->removeChild(stood);
    }
}

TEST_F(ReactionTest, TheStoodInNodeComesBackAfterTheLastOfTwo) {
    qm::Sprite* eye = layer->addChild(qm::Sprite::create("PrincessPetCare_View_EyeAnim_0.png"));
    petDelights(*layer, *eye);
    step(1.0f);
    petDelights(*layer, *eye);
    step(kReactionSec - 1.0f + 0.1f);
    EXPECT_FALSE(eye->isVisible()) << "the second reaction still smiles";
    EXPECT_EQ(parts("PrincessPetCare_View_EyeHappy.png", true), 1);
    step(1.0f);
    EXPECT_TRUE(eye->isVisible());
    EXPECT_EQ(parts("PrincessPetCare_View_EyeHappy.png"), 0);
}

TEST_F(ReactionTest, PlaysNoSoundStartsNoParticlesAndTakesNoTouch) {
    qm::Sprite* eye = layer->addChild(qm::Sprite::create("PrincessHourseCare_View_CharacterEyeOPEN.png"));
    eye->setPosition({500, 400});
    audio->clearCalls();
    petDelights(*layer, *eye);
    horseDelights(*layer, *eye);
    sparkleAt(*layer, {500, 400});
    step(0.5f);
    EXPECT_TRUE(effects().empty());
    for (const auto& c : layer->children())
        EXPECT_EQ(dynamic_cast<qm::ParticleSystem*>(c.get()), nullptr);
    EXPECT_EQ(parts("Reaction_Sparkle.png", true), 3);
    tap({500, 400});
    EXPECT_EQ(layer->began, 1) << "a touch on the sparkles reaches the scene";
}

// A reaction from the pool plays as a fresh one does, frame by frame, the
// second time too (its sprites put back as they were made), and playing it
// again allocates nothing.
TEST_F(ReactionTest, APooledReactionPlaysAsAFreshOneAndAgainWithoutAllocating) {
    qm::Sprite* eye = layer->addChild(qm::Sprite::create("PrincessPetCare_View_EyeAnim_0.png"));
    eye->setPosition({400, 500});
    // Every reaction sprite's state, frame by frame, until all have gone.
    auto record = [&] {
        std::vector<std::string> frames;
        for (int f = 0; f < 120; ++f) {
            std::string line = eye->isVisible() ? "eye " : "- ";
            for (const auto& c : layer->children())
                if (auto* s = dynamic_cast<qm::Sprite*>(c.get()); s && s != eye)
                    line += s->textureName() + (s->isVisible() ? " v " : " h ") +
                            std::to_string(s->position().x) + "," + std::to_string(s->position().y) + " " +
                            std::to_string(s->scaleX()) + " " + std::to_string(s->rotation()) + " " +
                            std::to_string(int(s->opacity())) + "; ";
            frames.push_back(line);
            step(1.0f / 60);
        }
        return frames;
    };
    const size_t before = layer->childCount();
    petDelights(*layer, *eye);
    const std::vector<std::string> fresh = record();
    ASSERT_EQ(layer->childCount(), before);

    ReactionPool pool(*layer);
    preparePetDelights(pool, *eye);
    EXPECT_EQ(pool.setCount(), 2u);
    for (const char* which : {"first", "again"}) {
        SCOPED_TRACE(which);
        const uint64_t allocs = qm::platform::heapCounts().other;
        petDelights(pool, *eye);
        if (qm::platform::heapCountsAvailable()) {
            EXPECT_EQ(qm::platform::heapCounts().other - allocs, 0u);
        }
        EXPECT_EQ(record(), fresh);
        EXPECT_EQ(layer->childCount(), before) << "its sprites wait in the pool";
    }
    // One while another still shows takes the second set; a third is made.
    for (int k = 0; k < 3; ++k) {
        petDelights(pool, *eye);
        step(0.2f);
    }
    EXPECT_EQ(pool.setCount(), 3u);
    step(2 * kReactionSec);
    EXPECT_TRUE(eye->isVisible()) << "back after the last";
    EXPECT_EQ(layer->childCount(), before);
}

} // namespace
