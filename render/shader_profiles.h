#pragma once

#include <string>

// A named GLSL program built from the profiles file at start-up. Drawing code
// asks for a profile by name and gets either its program or, whenever anything
// is wrong, the fixed-function pipeline and a message on standard error.
struct ShaderProfile {
    std::string name;
    // The GL program object (a GLhandleARB); 0 when the profile failed to
    // build, and applying it then reports the failure.
    unsigned int program = 0;
    ShaderProfile* next = nullptr;
};

// Newest first: a later definition of a name hides an earlier one.
extern ShaderProfile* shaderProfiles;

// Applying this name selects the fixed-function pipeline without a lookup.
constexpr const char FixedFunctionProfile[] = "_FF";

// Builds shaderProfiles from the profiles file at path; shader file names in it
// are relative to the file's directory. Needs the GL context and
// initGlCapabilities. Every fault is reported on standard error and loading goes
// on with the next profile; without shader support nothing is loaded.
void loadProfiles(const char* path);

// Compiles every shader named on a "VShaders" or "FShaders" line and attaches
// the ones that compiled to profile's program. type is GL_VERTEX_SHADER_ARB or
// GL_FRAGMENT_SHADER_ARB (a GLenum). A missing file is reported and skipped; a wrong
// keyword, an unknown type or a shader that does not compile fails the list.
bool loadShaderList(const std::string& line, ShaderProfile& profile, unsigned int type,
                    const std::string& directory);

// Makes the named profile's program current, or program 0 when the name is "_FF",
// unknown, or names a profile that did not link. Leaves the pipeline alone when
// the driver has no shader support.
void applyProfile(const char* name);

// Deletes every profile and its program.
void releaseProfiles();
