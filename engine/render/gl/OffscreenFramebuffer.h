#pragma once
// The framebuffer a headless window frame is drawn into, whatever made the
// context: a colour texture of the frame's pixel size. Needs a current context.

#include "engine/render/gl/GlCheck.h"

#include <cstdint>

namespace qm {

struct OffscreenFramebuffer {
    uint32_t fbo = 0, colour = 0;
    int width = 0, height = 0;
    GlCheck check;

    // Replaces any earlier one (its content is lost); false when the driver
    // calls the result incomplete. Leaves it bound and cleared to black.
    bool allocate(int w, int h);
    void release();
    // Allocates anew only when the size (at least 1 x 1) changes.
    void resize(int w, int h);
};

} // namespace qm
