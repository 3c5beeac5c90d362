#pragma once

#include "platform/Options.h"

namespace qm::platform {

// No window: renders offscreen (or not at all where no GL exists), plays the
// script in fixed 1/60 s steps as fast as the machine allows. Returns the
// process exit status.
int runHeadless(const Options& options);

} // namespace qm::platform
