#pragma once
// One-shot sound effects, for every scene: pitch 1, pan 0, gain 1, not
// looping. Silent when the director runs without audio (some tests), so
// callers never check.

namespace qm {
class Audio;
}

void playSoundOnce(const char* file);

// Decodes a sound while the scene is built, so that its first play, in the
// middle of a drag, neither reads the disk nor allocates.
void preloadSound(const char* file);

// The running director's audio; null when there is none, for the callers
// that hold or stop sounds rather than fire them.
qm::Audio* directorAudio();
