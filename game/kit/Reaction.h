#pragma once
// A moment of delight on an activity's picture, when a step is done and at
// the end: a few extra sprites for about a second and a half (a happy eye in
// place of the open one, hearts floating up, a sparkle on what was just made
// clean), which then take themselves away. Sprites take no touches, play no
// sound and start no particle system, so a reaction changes neither the play
// nor the run's log.
//
//   Particle(0);
//   petDelights(*this, *Eye_Sprite);
//
// One call per celebration; a second one while the first still shows simply
// adds its sprites, and the eye it stands in for comes back when the last
// one ends.

#include "engine/base/Math.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace qm {
class Node;
}

inline constexpr float kReactionSec = 1.5f;
// Above the pictures and the tools, under the bursts, the buttons, the
// completion veil and the black fade.
inline constexpr int kReactionZ = 99;

enum class ReactionMotion {
    InPlace, // shown as it is, in place of `standsFor`, for the whole reaction
    Rise,    // pops up, floats upwards and fades out
    Twinkle, // pops up turning, then shrinks away
};

struct ReactionPart {
    const char* image;
    qm::Vec2 at; // layer coordinates
    int z;
    ReactionMotion motion;
    float delaySec = 0;            // from the start of the reaction
    qm::Node* standsFor = nullptr; // hidden while the part shows
};

// Adds each part to `layer`; every part has gone again kReactionSec (plus its
// delay) later.
void react(qm::Node& layer, std::initializer_list<ReactionPart> parts);

// Reactions made with the scene: a step's end in play then allocates
// nothing. A reaction played from the pool takes a waiting set of the same
// parts (any place), shows it as react() would, the parts joining the layer
// last, and takes it back when it ends; a set is made only when none waits.
class ReactionPool {
public:
    explicit ReactionPool(qm::Node& layer);
    ~ReactionPool();
    ReactionPool(const ReactionPool&) = delete;
    ReactionPool& operator=(const ReactionPool&) = delete;

    // Makes `sets` sets of these parts to wait (two let one start while the
    // last still shows).
    void prepare(std::span<const ReactionPart> parts, int sets = 2);
    void play(std::span<const ReactionPart> parts);
    // Sets made in all.
    size_t setCount() const { return sets_.size(); }

private:
    struct Set;
    Set& make(std::span<const ReactionPart> parts);
    qm::Node& layer_;
    std::vector<std::unique_ptr<Set>> sets_;
};

// The pet shuts its eyes in a smile and two hearts float up from its head.
void petDelights(qm::Node& layer, qm::Node& eyes);
// The horse's eye smiles and a heart floats up from its forehead.
void horseDelights(qm::Node& layer, qm::Node& eye);
// Three sparkles twinkle in turn round `at`: the room or the stable shines
// where it was just cleaned.
void sparkleAt(qm::Node& layer, qm::Vec2 at);

// The same from a layer's pool, and the pool made ready for them.
void petDelights(ReactionPool& pool, qm::Node& eyes);
void horseDelights(ReactionPool& pool, qm::Node& eye);
void sparkleAt(ReactionPool& pool, qm::Vec2 at);
void preparePetDelights(ReactionPool& pool, qm::Node& eyes);
void prepareHorseDelights(ReactionPool& pool, qm::Node& eye);
void prepareSparkles(ReactionPool& pool);
