#pragma once

#include "platform/Options.h"

namespace qm::platform {

// The game in a resizable SDL window with GL, sound, mouse and touch input,
// paced to 60 Hz. With --script the script plays in the window and the run
// ends after its last command. Returns the process exit status.
int runDesktop(const Options& options);

} // namespace qm::platform
