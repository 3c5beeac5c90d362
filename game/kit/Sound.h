#pragma once
// One-shot sound effects, for every scene: pitch 1, pan 0, gain 1, not
// looping. Silent when the director runs without audio (some tests), so
// callers never check.

void playSoundOnce(const char* file);
