/*
 * Hands out one fixed table of framebuffer entry points per kind, filled from GLEW's loaded core
 * or EXT function pointers, so that callers draw into framebuffers the same way whichever kind the
 * driver offers. framebufferCalls checks that the kind is offered before building or returning
 * anything; the first call that passes builds both tables at once, and later calls return the same
 * addresses.
 */
#include "render/framebuffer_calls.h"

namespace {

FramebufferCalls coreCalls() {
    FramebufferCalls calls;
    calls.genFramebuffers = glGenFramebuffers;
    calls.bindFramebuffer = glBindFramebuffer;
    calls.framebufferTexture2D = glFramebufferTexture2D;
    calls.framebufferRenderbuffer = glFramebufferRenderbuffer;
    calls.checkFramebufferStatus = glCheckFramebufferStatus;
    calls.deleteFramebuffers = glDeleteFramebuffers;
    calls.genRenderbuffers = glGenRenderbuffers;
    calls.bindRenderbuffer = glBindRenderbuffer;
    calls.renderbufferStorage = glRenderbufferStorage;
    calls.deleteRenderbuffers = glDeleteRenderbuffers;
    calls.blitFramebuffer = glBlitFramebuffer;
    calls.packedDepthStencil = packedDepthStencilOffered(FramebufferEntryPoints::Core);
    return calls;
}

FramebufferCalls extCalls() {
    FramebufferCalls calls;
    calls.genFramebuffers = glGenFramebuffersEXT;
    calls.bindFramebuffer = glBindFramebufferEXT;
    calls.framebufferTexture2D = glFramebufferTexture2DEXT;
    calls.framebufferRenderbuffer = glFramebufferRenderbufferEXT;
    calls.checkFramebufferStatus = glCheckFramebufferStatusEXT;
    calls.deleteFramebuffers = glDeleteFramebuffersEXT;
    calls.genRenderbuffers = glGenRenderbuffersEXT;
    calls.bindRenderbuffer = glBindRenderbufferEXT;
    calls.renderbufferStorage = glRenderbufferStorageEXT;
    calls.deleteRenderbuffers = glDeleteRenderbuffersEXT;
    calls.blitFramebuffer = glBlitFramebufferEXT;
    calls.packedDepthStencil = packedDepthStencilOffered(FramebufferEntryPoints::Ext);
    return calls;
}

} // namespace

const FramebufferCalls* framebufferCalls(FramebufferEntryPoints entryPoints) {
    // None and a kind that is not offered both yield null, so a caller tests the result before
    // calling through it.
    if (entryPoints == FramebufferEntryPoints::None || !framebufferEntryPointsOffered(entryPoints))
        return nullptr;
    // Made once the driver has been probed, which the test above needs.
    static const FramebufferCalls core = coreCalls();
    static const FramebufferCalls ext = extCalls();
    // Any kind that passed the test above and is not Core is Ext here.
    return entryPoints == FramebufferEntryPoints::Core ? &core : &ext;
}
