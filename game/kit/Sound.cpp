/*
 * Plays and preloads effects through the current director's audio. Both the director and its audio
 * may be absent, and directorAudio folds the two cases into one null for its callers to test.
 */
#include "game/kit/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"

qm::Audio* directorAudio() {
    qm::Director* d = qm::Director::current();
    return d && d->hasAudio() ? &d->audio() : nullptr;
}

void playSoundOnce(const char* file) {
    if (qm::Audio* a = directorAudio()) a->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void preloadSound(const char* file) {
    if (qm::Audio* a = directorAudio()) a->preloadEffect(file);
}
