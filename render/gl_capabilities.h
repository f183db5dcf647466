#pragma once

// Everything the game asks of the driver beyond OpenGL 1.x is probed here, once,
// after the window and its context exist. The toon shader needs the ARB shader
// object extensions; without them no shader entry point may be called at all,
// not even to switch back to the fixed-function pipeline.

// Initialises GLEW for the current context and probes the extension string.
// Later calls do nothing.
void initGlCapabilities();

// Sets the shader flag from an extension string as glGetString(GL_EXTENSIONS)
// gives it. initGlCapabilities passes the driver's own.
void probeShaderSupport(const char* extensions);

// Whether every extension the shader profiles need is named in the string, each
// as a plain substring ("GL_ARB_shading_language_100" satisfies
// "GL_ARB_shading_language"). A null string names nothing.
bool hasShadingExtensions(const char* extensions);

// Whether the shader entry points may be called.
bool shadersSupported();

// glUseProgramObjectARB(0) when shaders are supported; otherwise nothing, since
// the fixed-function pipeline is then the only one there is.
void useFixedFunctionPipeline();

// The framebuffer object entry points the driver offers: Core stands for
// OpenGL 3.0's, which the ARB_framebuffer_object extension offers under the
// same names; a driver of OpenGL 2.1 offers only the EXT ones
// (EXT_framebuffer_object with EXT_framebuffer_blit), and an older one none.
// None before initGlCapabilities.
enum class FramebufferEntryPoints { None, Ext, Core };
FramebufferEntryPoints offeredFramebufferEntryPoints();

// Whether the driver offers these entry points, the EXT ones also where it
// offers the core ones beside them; None is always there.
bool framebufferEntryPointsOffered(FramebufferEntryPoints entryPoints);

// Whether a packed depth and stencil renderbuffer may be made with the given
// entry points: always with the core ones, with the EXT ones only where the
// driver names EXT_packed_depth_stencil.
bool packedDepthStencilOffered(FramebufferEntryPoints entryPoints);
