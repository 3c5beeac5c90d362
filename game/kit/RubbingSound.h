#pragma once
// The looping sound of a tool at work. One loop at a time for the whole game,
// kept in the globals Is_Effect_Sound_Playing / Effect_sound so that every
// care scene follows the same rule:
//   - a tool covers a check point and no loop plays -> start the tool's loop;
//   - a touch ends, or a step finishes -> stop it;
//   - the scene goes -> the frame stops it (ActivityLayer's destruction), if
//     that scene started it.
// The loop never restarts while it plays, so a second tool sound cannot pile
// up on the first.

// Pitch 1, pan 0, gain 1, looping.
void startRubbingSound(const char* loopFile);
// Does nothing when no loop plays.
void stopRubbingSound();

class ActivityLayer;
// Stops the loop only if it was started while `owner`'s scene was running.
void stopRubbingSoundOf(const ActivityLayer& owner);
