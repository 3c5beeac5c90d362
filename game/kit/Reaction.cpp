#include "game/kit/Reaction.h"

#include "engine/core/Actions.h"
#include "engine/core/Easing.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace {

constexpr float kPopSec = 0.3f;
constexpr float kFadeSec = 0.5f;
constexpr float kRiseBy = 80;
constexpr float kTurnDeg = 90;
// The action on a stood-in node that shows it again; a later reaction
// replaces it, so the node comes back when the last reaction ends.
constexpr int kComeBackTag = 0x5e11;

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

} // namespace

void react(qm::Node& layer, std::initializer_list<ReactionPart> parts) {
    for (const ReactionPart& p : parts) {
        auto sprite = qm::Sprite::create(p.image);
        sprite->setPosition(p.at);
        sprite->setVisible(false);
        if (p.motion != ReactionMotion::InPlace) sprite->setScale(0.2f);
        qm::Sprite* s = layer.addChild(std::move(sprite), p.z);
        s->runAction(qm::sequence(qm::delay(p.delaySec), qm::show(), motion(p), qm::removeSelf()));
        if (!p.standsFor) continue;
        p.standsFor->stopActionByTag(kComeBackTag);
        qm::Action* back = p.standsFor->runAction(
            qm::sequence(qm::delay(p.delaySec), qm::hide(), qm::delay(kReactionSec), qm::show()));
        back->setTag(kComeBackTag);
    }
}

void petDelights(qm::Node& layer, qm::Node& eyes) {
    const qm::Vec2 e = eyes.position();
    react(layer,
          {
              {"PrincessPetCare_View_EyeHappy.png", e, eyes.zOrder(), ReactionMotion::InPlace, 0, &eyes},
              {"Reaction_Heart.png", e + qm::Vec2{-150, 100}, kReactionZ, ReactionMotion::Rise},
              {"Reaction_Heart.png", e + qm::Vec2{150, 120}, kReactionZ, ReactionMotion::Rise, 0.3f},
          });
}

void horseDelights(qm::Node& layer, qm::Node& eye) {
    const qm::Vec2 e = eye.position();
    react(layer, {
                     {"PrincessHourseCare_View_CharacterEyeHappy.png", e, eye.zOrder(),
                      ReactionMotion::InPlace, 0, &eye},
                     {"Reaction_Heart.png", e + qm::Vec2{-40, 110}, kReactionZ, ReactionMotion::Rise, 0.2f},
                 });
}

void sparkleAt(qm::Node& layer, qm::Vec2 at) {
    react(layer,
          {
              {"Reaction_Sparkle.png", at + qm::Vec2{-40, 30}, kReactionZ, ReactionMotion::Twinkle},
              {"Reaction_Sparkle.png", at + qm::Vec2{45, 10}, kReactionZ, ReactionMotion::Twinkle, 0.25f},
              {"Reaction_Sparkle.png", at + qm::Vec2{-5, -40}, kReactionZ, ReactionMotion::Twinkle, 0.5f},
          });
}
