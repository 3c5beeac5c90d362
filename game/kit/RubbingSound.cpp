#include "game/kit/RubbingSound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "game/kit/ActivityFrame.h"
#include "game/kit/Sound.h"
#include "game/state/GameState.h"

namespace {
// The layer whose scene ran when the loop started: loops are started from
// touch handlers, and touches reach only the running scene.
const ActivityLayer* loopOwner = nullptr;
} // namespace

void startRubbingSound(const char* loopFile) {
    if (Is_Effect_Sound_Playing) return;
    qm::Audio* a = directorAudio();
    if (!a) return;
    Is_Effect_Sound_Playing = true;
    Effect_sound = a->playEffect(loopFile, true, 1.0f, 0.0f, 1.0f);
    loopOwner = ActivityLayer::running();
}

void stopRubbingSound() {
    if (!Is_Effect_Sound_Playing) return;
    Is_Effect_Sound_Playing = false;
    loopOwner = nullptr;
    if (qm::Audio* a = directorAudio()) a->stopEffect(Effect_sound);
}

void stopRubbingSoundOf(const ActivityLayer& owner) {
    if (loopOwner == &owner) stopRubbingSound();
}
