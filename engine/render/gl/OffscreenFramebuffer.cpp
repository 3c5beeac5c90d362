/*
 * Keeps a texture-backed framebuffer as raw GL names, where 0 means none; resize goes through
 * allocate on a size change, and allocate starts with release.
 */
#include "engine/render/gl/OffscreenFramebuffer.h"

#include "engine/render/gl/GlCheck.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace qm {

void OffscreenFramebuffer::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteTextures(1, &colour);
    // Zeroed names let release run again, as allocate does first, without deleting anything twice.
    fbo = colour = 0;
}

// A colour texture rather than a renderbuffer: RGBA8 renderbuffers are an
// extension in ES 2, RGBA textures are not.
bool OffscreenFramebuffer::allocate(int w, int h) {
    release();
    width = w;
    height = h;
    GlCheck::forgetEarlierErrors();
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    check.made("the offscreen window frame", w, h, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return ok;
}

void OffscreenFramebuffer::resize(int w, int h) {
    // Clamped before the comparison, so repeated 0 x 0 requests match a 1 x 1 frame and keep it.
    w = std::max(1, w);
    h = std::max(1, h);
    if (w != width || h != height) allocate(w, h);
}

} // namespace qm
