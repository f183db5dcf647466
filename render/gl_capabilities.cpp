/*
 * Probes the current context once for the ARB shader objects and keeps the answer in a file-level
 * flag that shadersSupported and useFixedFunctionPipeline read. initGlCapabilities starts GLEW and
 * then calls probeShaderSupport. The framebuffer queries check GLEW's loaded pointers each time
 * they are asked, and they prefer the core set over the EXT one.
 */
#include "render/gl_capabilities.h"

#include <GL/glew.h>

#include <cstring>

namespace {

bool initialised = false;
bool shaders = false;

constexpr const char* ShadingExtensions[] = {
    "GL_ARB_vertex_shader",
    "GL_ARB_fragment_shader",
    "GL_ARB_shader_objects",
    "GL_ARB_shading_language",
};

// The entry points the profiles and the drawing call. A driver that names the
// extensions but does not export one of these is treated as lacking them.
bool shaderEntryPointsLoaded() {
    return glCreateProgramObjectARB && glCreateShaderObjectARB && glShaderSourceARB &&
           glCompileShaderARB && glAttachObjectARB && glLinkProgramARB && glValidateProgramARB &&
           glGetObjectParameterivARB && glGetInfoLogARB && glUseProgramObjectARB &&
           glDeleteObjectARB;
}

bool coreFramebufferEntryPointsLoaded() {
    return glGenFramebuffers && glBindFramebuffer && glFramebufferRenderbuffer &&
           glFramebufferTexture2D && glCheckFramebufferStatus && glDeleteFramebuffers &&
           glGenRenderbuffers && glBindRenderbuffer && glRenderbufferStorage &&
           glDeleteRenderbuffers && glBlitFramebuffer;
}

bool extFramebufferEntryPointsLoaded() {
    // The EXT set also needs GLEW to report both extensions, not only exported pointers.
    return GLEW_EXT_framebuffer_object && GLEW_EXT_framebuffer_blit && glGenFramebuffersEXT &&
           glBindFramebufferEXT && glFramebufferRenderbufferEXT && glFramebufferTexture2DEXT &&
           glCheckFramebufferStatusEXT && glDeleteFramebuffersEXT && glGenRenderbuffersEXT &&
           glBindRenderbufferEXT && glRenderbufferStorageEXT && glDeleteRenderbuffersEXT &&
           glBlitFramebufferEXT;
}

} // namespace

void initGlCapabilities() {
    if (initialised)
        return;
    // This flag is set before glewInit runs, so a failed initialisation is not tried again and
    // leaves shaders false.
    initialised = true;
    if (glewInit() != GLEW_OK) {
        shaders = false;
        return;
    }
    // hasShadingExtensions turns a null extension string into no shader support.
    probeShaderSupport(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

bool hasShadingExtensions(const char* extensions) {
    if (!extensions)
        return false;
    for (const char* name : ShadingExtensions) {
        // Any missing name fails the whole set: with three of the four names present but
        // GL_ARB_shader_objects absent, shaders stay off.
        if (!std::strstr(extensions, name))
            return false;
    }
    return true;
}

void probeShaderSupport(const char* extensions) {
    shaders = hasShadingExtensions(extensions) && shaderEntryPointsLoaded();
}

bool shadersSupported() {
    return shaders;
}

void useFixedFunctionPipeline() {
    // shaders is false whenever any needed entry point is unloaded, so the call is made only when
    // the pointer exists.
    if (shaders)
        glUseProgramObjectARB(0);
}

FramebufferEntryPoints offeredFramebufferEntryPoints() {
    // Core is checked first, so a driver that exports both sets reports Core.
    if (coreFramebufferEntryPointsLoaded())
        return FramebufferEntryPoints::Core;
    if (extFramebufferEntryPointsLoaded())
        return FramebufferEntryPoints::Ext;
    return FramebufferEntryPoints::None;
}

bool framebufferEntryPointsOffered(FramebufferEntryPoints entryPoints) {
    switch (entryPoints) {
    case FramebufferEntryPoints::Core:
        return coreFramebufferEntryPointsLoaded();
    case FramebufferEntryPoints::Ext:
        return extFramebufferEntryPointsLoaded();
    case FramebufferEntryPoints::None:
        break;
    }
    // None falls through to here, since having no entry points is always on offer.
    return true;
}

bool packedDepthStencilOffered(FramebufferEntryPoints entryPoints) {
    switch (entryPoints) {
    case FramebufferEntryPoints::Core:
        return true;
    case FramebufferEntryPoints::Ext:
        return GLEW_EXT_packed_depth_stencil;
    case FramebufferEntryPoints::None:
        break;
    }
    // None has no renderbuffers to pack.
    return false;
}
