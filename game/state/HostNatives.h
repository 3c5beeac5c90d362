#pragma once
// What the host activity calls in the game. The host may call from any
// thread, so each effect is posted to the game thread and applied at the
// start of the next frame, before that frame's pollers run.

namespace HostNatives {

void KeybackCalled();
void callCppMethod();
void TimerStart();
void LevelScreenCalled();
void NextLevelCalled();

// The reward itself, on the game thread: unlocks the item last touched in the
// running dress-up scene.
void applyReward();

} // namespace HostNatives
