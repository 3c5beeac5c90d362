#include "engine/render/gl/GlCheck.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace qm {

void GlCheck::forgetEarlierErrors() {
#ifndef NDEBUG
    // GL keeps a flag per kind of error until it is read. Bounded, as a lost
    // context may answer every read with an error.
    for (int kinds = 0; kinds < 8 && glGetError() != GL_NO_ERROR; ++kinds) {
    }
#endif
}

void GlCheck::made(const char* what, int pixelWidth, int pixelHeight, bool framebuffer) {
#ifndef NDEBUG
    const GLenum error = glGetError();
    const GLenum status = framebuffer ? glCheckFramebufferStatus(GL_FRAMEBUFFER) : GL_FRAMEBUFFER_COMPLETE;
    if (error == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE) return;
    forgetEarlierErrors();
    if (refusals_++ > 0) return;
    if (error != GL_NO_ERROR)
        std::fprintf(stderr, "GL error 0x%04x making %s of %d x %d pixels\n", error, what, pixelWidth,
                     pixelHeight);
    else
        std::fprintf(stderr, "GL framebuffer incomplete (0x%04x) for %s of %d x %d pixels\n", status, what,
                     pixelWidth, pixelHeight);
#endif
}

} // namespace qm
