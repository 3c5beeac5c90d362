#include "game/kit/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"

void playSoundOnce(const char* file) {
    qm::Director* d = qm::Director::current();
    if (d && d->hasAudio()) d->audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
