/*
 * Builds named GLSL programs from a profiles file and makes them current on request. loadProfiles
 * hands each definition to loadProfile, which creates a program object, fills it through
 * loadShaderList for the vertex list and then the fragment list, checks the closing line and links
 * it. Every profile that got a name is pushed onto shaderProfiles, newest first, with program 0
 * when any step failed. applyProfile looks names up in that list and falls back to the
 * fixed-function pipeline, and releaseProfiles empties it.
 */
#include "render/shader_profiles.h"

#include "render/gl_capabilities.h"
#include "render/profile_reader.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <type_traits>
#include <vector>

// ShaderProfile stores the program in an unsigned int, so the build stops unless the ARB handle
// type is exactly that type.
static_assert(std::is_same_v<GLhandleARB, unsigned int>, "program handles are stored as unsigned");

// Empty until loadProfiles runs; releaseProfiles leaves it null again.
ShaderProfile* shaderProfiles = nullptr;

namespace {

constexpr const char VertexKeyword[] = "VShaders";
constexpr const char FragmentKeyword[] = "FShaders";

// The reported length counts the terminating NUL. The buffer gets one extra zeroed byte, and the
// string is built from the count actually written, so no NUL ends up inside it. A zero or negative
// length gives an empty string without asking for the log.
std::string infoLog(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length <= 0)
        return std::string();
    std::vector<GLcharARB> text(static_cast<std::size_t>(length) + 1, '\0');
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, text.data());
    return std::string(text.data(), static_cast<std::size_t>(written));
}

GLint objectParameter(GLhandleARB object, GLenum parameter) {
    GLint value = 0;
    glGetObjectParameterivARB(object, parameter, &value);
    return value;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

void pushProfile(ShaderProfile* profile) {
    profile->next = shaderProfiles;
    shaderProfiles = profile;
}

// A profile whose build failed is kept under its name with program 0, so that
// applying it reports the failure instead of finding nothing.
void keepFailedProfile(ShaderProfile* profile) {
    if (profile->program) {
        glDeleteObjectARB(profile->program);
        profile->program = 0;
    }
    pushProfile(profile);
}

// Reads one definition from its first line on. The profile is kept (newest
// first) once it has a name, working or not.
void loadProfile(std::FILE* file, const std::string& firstLine, const std::string& directory) {
    std::string name;
    if (!profileNameOf(firstLine, name)) {
        std::fprintf(stderr, "Expected start of profile definition at %s\n", firstLine.c_str());
        skipToEndOfProfile(file);
        return;
    }
    // The program object exists from here on, so every failure path below goes through
    // keepFailedProfile, which deletes it.
    auto* profile = new ShaderProfile;
    profile->name = name;
    profile->program = glCreateProgramObjectARB();

    // The vertex list must be the line right after the name and the fragment list the next one.
    // The || stops at the first failure, so after a bad vertex list the fragment line is left to
    // skipToEndOfProfile.
    if (!loadShaderList(readProfileLine(file), *profile, GL_VERTEX_SHADER_ARB, directory) ||
        !loadShaderList(readProfileLine(file), *profile, GL_FRAGMENT_SHADER_ARB, directory)) {
        skipToEndOfProfile(file);
        keepFailedProfile(profile);
        return;
    }
    // The line after the fragment list is read and not checked; the one after it must close the
    // definition.
    readProfileLine(file);
    const std::string last = readProfileLine(file);
    if (last != ProfileEndKeyword) {
        std::cerr << "Expected end of profile definition at " << last << std::endl;
        skipToEndOfProfile(file);
        keepFailedProfile(profile);
        return;
    }
    glLinkProgramARB(profile->program);
    // Validating replaces the program's log on some drivers, so a failed link
    // is reported, with the linker's own log, before validation would run.
    if (!objectParameter(profile->program, GL_OBJECT_LINK_STATUS_ARB)) {
        std::fprintf(stderr, "Linker error in shader profile %s:\n", profile->name.c_str());
        std::cerr << infoLog(profile->program) << "\n";
        keepFailedProfile(profile);
        return;
    }
    // The validation result is not read; a profile that linked is kept as working.
    glValidateProgramARB(profile->program);
    pushProfile(profile);
}

// The first match in newest-first order wins, so a later definition of a name hides an earlier
// one; failed profiles are found too.
const ShaderProfile* findProfile(const char* name) {
    for (const ShaderProfile* profile = shaderProfiles; profile; profile = profile->next) {
        if (profile->name == name)
            return profile;
    }
    return nullptr;
}

} // namespace

bool loadShaderList(const std::string& line, ShaderProfile& profile, unsigned int type,
                    const std::string& directory) {
    const char* keyword = nullptr;
    if (type == GL_VERTEX_SHADER_ARB) {
        keyword = VertexKeyword;
        if (line.compare(0, std::strlen(keyword), keyword) != 0) {
            std::cerr << "Expecting 'VShader' at " << line << std::endl;
            return false;
        }
    } else if (type == GL_FRAGMENT_SHADER_ARB) {
        keyword = FragmentKeyword;
        if (line.compare(0, std::strlen(keyword), keyword) != 0) {
            std::cerr << "Expecting 'FShader' at " << line << std::endl;
            return false;
        }
    } else {
        std::fprintf(stderr,
                     "Request to create an unknown shader type: %u Valid values are "
                     "GL_VERTEX_SHADER and GL_FRAGMENT_SHADER\n",
                     type);
        return false;
    }

    // File names start after the keyword and are read from the profiles file's directory. A file
    // that cannot be read is only reported, so a list whose files are all missing still succeeds
    // with nothing attached.
    for (const std::string& fileName : shaderFileNames(line, std::strlen(keyword))) {
        const std::string path = directory + fileName;
        std::string source;
        if (!readWholeFile(path, source)) {
            std::fprintf(stderr, "\tFile '%s' not found\n", path.c_str());
            continue;
        }
        const GLhandleARB shader = glCreateShaderObjectARB(type);
        const GLcharARB* text = source.c_str();
        glShaderSourceARB(shader, 1, &text, nullptr);
        glCompileShaderARB(shader);
        // A compile failure deletes this shader and fails the list; shaders attached earlier stay
        // on the program until the program is deleted.
        if (!objectParameter(shader, GL_OBJECT_COMPILE_STATUS_ARB)) {
            std::fprintf(stderr, "Failed to compile source file %s for shader profile %s:\n",
                         fileName.c_str(), profile.name.c_str());
            std::cerr << infoLog(shader) << "\n";
            glDeleteObjectARB(shader);
            return false;
        }
        glAttachObjectARB(profile.program, shader);
        // Flagged for deletion: the program keeps it until the program goes.
        glDeleteObjectARB(shader);
    }
    return true;
}

void loadProfiles(const char* path) {
    // The file is opened before the support check, so that early return closes it again.
    std::FILE* file = std::fopen(path, "r");
    const std::string directory = shaderDirectory(path);

    if (!shadersSupported()) {
        std::cerr << "Computer does not support basic shading.  Aborting "
                  << "attempt to load profiles from " << path << std::endl;
        if (file)
            std::fclose(file);
        return;
    }
    if (!file) {
        std::cerr << "Could not find profiles at " << path << std::endl;
        return;
    }
    for (;;) {
        const std::string first = readProfileLine(file);
        // An empty first line ends loading; any other line starts a definition, even one that does
        // not name a profile.
        if (first.empty())
            break;
        loadProfile(file, first, directory);
    }
    std::fclose(file);
}

void applyProfile(const char* name) {
    if (std::strcmp(name, FixedFunctionProfile) == 0) {
        useFixedFunctionPipeline();
        return;
    }
    const ShaderProfile* profile = findProfile(name);
    if (!profile) {
        std::fprintf(stderr, "Tried to apply nonexistent profile %s\n", name);
        useFixedFunctionPipeline();
        return;
    }
    // Failed profiles are kept with program 0, which is checked first so the link status is never
    // asked of object 0.
    if (!profile->program || !objectParameter(profile->program, GL_OBJECT_LINK_STATUS_ARB)) {
        std::fprintf(stderr,
                     "The profile %s failed to link and cannot be applied. Reverting to fixed "
                     "function pipeline\n",
                     name);
        useFixedFunctionPipeline();
        return;
    }
    glUseProgramObjectARB(profile->program);
}

void releaseProfiles() {
    while (shaderProfiles) {
        ShaderProfile* profile = shaderProfiles;
        shaderProfiles = profile->next;
        // The program is deleted only while shader support is reported; the node is freed either
        // way.
        if (profile->program && shadersSupported())
            glDeleteObjectARB(profile->program);
        delete profile;
    }
}
