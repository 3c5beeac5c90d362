/*
 * Plays short sprite reactions on a layer in two ways that share the same timelines. react()
 * creates sprites that remove themselves at the end, while ReactionPool lends out a waiting set,
 * and each part's last action returns its sprite to that set. A node that a part stands for runs
 * its own hide-and-show action alongside. The functions at the end build the part lists and hand
 * them to one way or the other.
 */
#include "game/kit/Reaction.h"

#include "engine/core/Actions.h"
#include "engine/core/Easing.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <array>
#include <string_view>

namespace {

constexpr float kPopSec = 0.3f;
constexpr float kFadeSec = 0.5f;
constexpr float kRiseBy = 80;
constexpr float kTurnDeg = 90;
// The action on a stood-in node that shows it again; a later reaction
// replaces it, so the node comes back when the last reaction ends.
constexpr int kComeBackTag = 0x5e11;

// Each motion lasts kReactionSec, which comeBack() relies on to show the stood-in node as its part
// leaves. Rise waits 1.0 second and fades for 0.5; Twinkle grows for 0.3, holds for 0.9 and
// shrinks for 0.3. A new motion must add up to 1.5 as well.
qm::ActionPtr motion(const ReactionPart& p) {
    switch (p.motion) {
    case ReactionMotion::InPlace:
        return qm::delay(kReactionSec);
    case ReactionMotion::Rise:
        return qm::spawn(qm::easeBackOut(qm::scaleTo(kPopSec, 1)), qm::moveBy(kReactionSec, {0, kRiseBy}),
                         qm::sequence(qm::delay(kReactionSec - kFadeSec), qm::fadeOut(kFadeSec)));
    case ReactionMotion::Twinkle:
        return qm::spawn(qm::rotateBy(kReactionSec, kTurnDeg),
                         qm::sequence(qm::easeBackOut(qm::scaleTo(kPopSec, 1)),
                                      qm::delay(kReactionSec - 2 * kPopSec), qm::scaleTo(kPopSec, 0)));
    }
    return qm::delay(kReactionSec);
}

// Shown hidden and small where it pops up, as a new sprite would be.
void setUp(qm::Sprite& s, const ReactionPart& p) {
    s.setPosition(p.at);
    s.setVisible(false);
    s.setScale(p.motion == ReactionMotion::InPlace ? 1.0f : 0.2f);
    // A pooled sprite arrives as its last run left it, turned by 90 degrees after Twinkle or faded
    // out after Rise, so both are put back.
    s.setRotation(0);
    s.setOpacity(255);
}

// What a part plays, `end` last.
qm::ActionPtr partAction(const ReactionPart& p, qm::ActionPtr end) {
    return qm::sequence(qm::delay(p.delaySec), qm::show(), motion(p), std::move(end));
}

// What the node a part stands for plays: hidden while the part shows.
qm::ActionPtr comeBack(const ReactionPart& p) {
    return qm::sequence(qm::delay(p.delaySec), qm::hide(), qm::delay(kReactionSec), qm::show());
}

void standIn(qm::Node& stood, qm::Action& back) {
    // Without this stop, the show() of an earlier reaction would bring the node back in the middle
    // of this one.
    stood.stopActionByTag(kComeBackTag);
    stood.runKeptAction(back)->setTag(kComeBackTag);
}

} // namespace

void react(qm::Node& layer, std::initializer_list<ReactionPart> parts) {
    for (const ReactionPart& p : parts) {
        auto sprite = qm::Sprite::create(p.image);
        setUp(*sprite, p);
        qm::Sprite* s = layer.addChild(std::move(sprite), p.z);
        s->runAction(partAction(p, qm::removeSelf()));
        if (!p.standsFor) continue;
        p.standsFor->stopActionByTag(kComeBackTag);
        p.standsFor->runAction(comeBack(p))->setTag(kComeBackTag);
    }
}

// One reusable group of sprites with their ready-made actions. A sprite is owned by `waiting`
// between runs and by the layer while it shows; `sprite` points to it throughout.
struct ReactionPool::Set {
    struct Part {
        ReactionPart recipe;
        std::unique_ptr<qm::Sprite> waiting; // null while it shows
        qm::Sprite* sprite = nullptr;
        qm::ActionPtr play, back;
    };
    std::vector<Part> parts;
    int showing = 0;

    // Same pictures, motions, timing, depth and stand-ins, wherever they show.
    bool plays(std::span<const ReactionPart> wanted) const {
        if (wanted.size() != parts.size()) return false;
        for (size_t i = 0; i < wanted.size(); ++i) {
            const ReactionPart &a = parts[i].recipe, &b = wanted[i];
            // Images are compared as text, not by pointer. The place is left out because play()
            // sets it anew.
            if (std::string_view(a.image) != b.image || a.z != b.z || a.motion != b.motion ||
                a.delaySec != b.delaySec || a.standsFor != b.standsFor)
                return false;
        }
        return true;
    }
};

ReactionPool::ReactionPool(qm::Node& layer) : layer_(layer) {}

ReactionPool::~ReactionPool() = default;

ReactionPool::Set& ReactionPool::make(std::span<const ReactionPart> parts) {
    auto set = std::make_unique<Set>();
    // The end actions keep this pointer. It stays good when sets_ grows, because only the owning
    // pointers move there, not the Set itself.
    Set* raw = set.get();
    set->parts.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Set::Part& part = set->parts[i];
        // This copies the image pointer, not its text, so the string must outlive the set, as a
        // literal does.
        part.recipe = parts[i];
        part.waiting = qm::Sprite::create(parts[i].image);
        part.sprite = part.waiting.get();
        // At its end the part leaves the layer, as a self-removing one would,
        // but to wait in its set.
        part.play = partAction(parts[i], qm::callFunc([raw, i] {
                                   Set::Part& p = raw->parts[i];
                                   if (qm::Node* parent = p.sprite->parent())
                                       if (auto kept = parent->detachChild(p.sprite)) {
                                           // Releasing first leaves the sprite with a single
                                           // owner, `waiting`.
                                           kept.release();
                                           p.waiting.reset(p.sprite);
                                       }
                                   --raw->showing;
                               }));
        if (parts[i].standsFor) part.back = comeBack(parts[i]);
    }
    sets_.push_back(std::move(set));
    return *raw;
}

void ReactionPool::prepare(std::span<const ReactionPart> parts, int sets) {
    for (int k = 0; k < sets; ++k)
        make(parts);
}

void ReactionPool::play(std::span<const ReactionPart> parts) {
    Set* set = nullptr;
    for (auto& s : sets_)
        if (s->showing == 0 && s->plays(parts)) {
            set = s.get();
            break;
        }
    if (!set) set = &make(parts);
    // Each part's end action takes one off, and the set can be chosen again at 0. The sparkles
    // start at 0, 0.25 and 0.5 seconds, so their set is free after 2.0.
    set->showing = int(set->parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Set::Part& part = set->parts[i];
        part.recipe.at = parts[i].at;
        setUp(*part.sprite, parts[i]);
        layer_.addChild(std::move(part.waiting), parts[i].z);
        part.sprite->runKeptAction(*part.play);
        if (part.back) standIn(*parts[i].standsFor, *part.back);
    }
}

namespace {

// The eye's position is in its parent's coordinates but is used in the layer's, so the two must
// agree. The second heart starts 0.3 seconds late and thus ends at 1.8.
std::array<ReactionPart, 3> petParts(qm::Node& eyes) {
    const qm::Vec2 e = eyes.position();
    return {{
        {"PrincessPetCare_View_EyeHappy.png", e, eyes.zOrder(), ReactionMotion::InPlace, 0, &eyes},
        {"Reaction_Heart.png", e + qm::Vec2{-150, 100}, kReactionZ, ReactionMotion::Rise},
        {"Reaction_Heart.png", e + qm::Vec2{150, 120}, kReactionZ, ReactionMotion::Rise, 0.3f},
    }};
}

std::array<ReactionPart, 2> horseParts(qm::Node& eye) {
    const qm::Vec2 e = eye.position();
    return {{
        {"PrincessHourseCare_View_CharacterEyeHappy.png", e, eye.zOrder(), ReactionMotion::InPlace, 0, &eye},
        {"Reaction_Heart.png", e + qm::Vec2{-40, 110}, kReactionZ, ReactionMotion::Rise, 0.2f},
    }};
}

std::array<ReactionPart, 3> sparkleParts(qm::Vec2 at) {
    return {{
        {"Reaction_Sparkle.png", at + qm::Vec2{-40, 30}, kReactionZ, ReactionMotion::Twinkle},
        {"Reaction_Sparkle.png", at + qm::Vec2{45, 10}, kReactionZ, ReactionMotion::Twinkle, 0.25f},
        {"Reaction_Sparkle.png", at + qm::Vec2{-5, -40}, kReactionZ, ReactionMotion::Twinkle, 0.5f},
    }};
}

// react() takes a braced list, so the array is spelled out element by element; sizes other than
// two or three need a branch of their own.
template <size_t N> void reactWith(qm::Node& layer, const std::array<ReactionPart, N>& parts) {
    if constexpr (N == 2)
        react(layer, {parts[0], parts[1]});
    else
        react(layer, {parts[0], parts[1], parts[2]});
}

} // namespace

void petDelights(qm::Node& layer, qm::Node& eyes) {
    reactWith(layer, petParts(eyes));
}

void horseDelights(qm::Node& layer, qm::Node& eye) {
    reactWith(layer, horseParts(eye));
}

void sparkleAt(qm::Node& layer, qm::Vec2 at) {
    reactWith(layer, sparkleParts(at));
}

void petDelights(ReactionPool& pool, qm::Node& eyes) {
    pool.play(petParts(eyes));
}

void horseDelights(ReactionPool& pool, qm::Node& eye) {
    pool.play(horseParts(eye));
}

void sparkleAt(ReactionPool& pool, qm::Vec2 at) {
    pool.play(sparkleParts(at));
}

// Pass the same node that will be used in play: sets are matched by node and z-order, and a
// mismatch makes play() build a new set.
void preparePetDelights(ReactionPool& pool, qm::Node& eyes) {
    pool.prepare(petParts(eyes));
}

void prepareHorseDelights(ReactionPool& pool, qm::Node& eye) {
    pool.prepare(horseParts(eye));
}

void prepareSparkles(ReactionPool& pool) {
    // Any place will do here, since play() moves the sprites.
    pool.prepare(sparkleParts({}));
}
