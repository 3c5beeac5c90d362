#pragma once
// The game played on the page's canvas, frames on the browser's animation
// frames, touch, mouse and keys into the dispatcher. Returns at once: the
// browser runs the loop.

#include "platform/Options.h"

namespace qm::platform {

void runWeb(const Options& options);

} // namespace qm::platform
