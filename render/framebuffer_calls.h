#pragma once

#include "render/gl_capabilities.h"

#include <GL/glew.h>

// The framebuffer object entry points, OpenGL 3.0's or the EXT ones of an
// OpenGL 2.1 driver, which take the same arguments and the same enumerant
// values (GL_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER, GL_READ_FRAMEBUFFER and their
// bindings included), so code that draws into a framebuffer calls through
// these and works with either. A depth buffer with stencil is attached at
// both points, which both kinds accept.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    bool packedDepthStencil = false;
};

// The entry points of the given kind; null for None and for a kind the
// driver does not offer.
const FramebufferCalls* framebufferCalls(FramebufferEntryPoints entryPoints);
