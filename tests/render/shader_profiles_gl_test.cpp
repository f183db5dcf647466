// Profiles built from fixture files under a real context: the messages, the
// fallback to the fixed-function pipeline and the program that ends up drawing.
#include "render/gl_capabilities.h"
#include "render/shader_profiles.h"

#include "tests/support/gl_context.h"
#include "tests/support/scratch_directory.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixtures: the vertex shader passes gl_Vertex through unchanged, so the quad drawn by
// drawnColour() fills the window, and each fragment shader paints one flat colour that tells which
// program drew.
const char* const PassVertex = "void main() { gl_Position = gl_Vertex; }\n";
const char* const RedFragment = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const GreenFragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
// The vec4 call is never closed, so this source fails to compile and its profile cannot link.
const char* const BrokenFragment = "void main() { gl_FragColor = vec4(1.0, 0.0; }\n";
// Compiles, but the linker finds no body for shade().
const char* const UnresolvedFragment = "vec4 shade();\nvoid main() { gl_FragColor = shade(); }\n";
// A body that does nothing; the trailing-blank case uses it only where the file's contents do not
// matter.
const char* const EmptyMain = "void main() {}\n";

// Each test gets a live context, shader support probed from the context's own extension string,
// and the fixture shaders written into a fresh scratch folder.
class ShaderProfiles : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        initGlCapabilities();
        probeShaderSupport(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
        // A fatal failure here skips the test body, so no test runs its shader checks on a display
        // without GLSL.
        ASSERT_TRUE(shadersSupported()) << "the test display offers no GLSL";
        // The trailing slash lets paths be built as directory + name, which is also how the
        // expected "not found" messages spell them.
        directory = scratch.path() + "/";
        write("pass.vert", PassVertex);
        write("red.frag", RedFragment);
        write("green.frag", GreenFragment);
        write("broken.frag", BrokenFragment);
        write("unresolved.frag", UnresolvedFragment);
        write("empty.glsl", EmptyMain);
    }

    // Profiles are released and the program unbound, so the next test starts with no profiles and
    // the fixed-function pipeline.
    void TearDown() override {
        releaseProfiles();
        glUseProgramObjectARB(0);
    }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(directory + name) << text;
    }

    // Loads a profiles file with this text and returns what went to stderr.
    std::string load(const std::string& text) {
        // Every test's profiles file has the same name, and each write replaces the previous one.
        write("shaders.txt", text);
        testing::internal::CaptureStderr();
        loadProfiles((directory + "shaders.txt").c_str());
        return testing::internal::GetCapturedStderr();
    }

    // Gives whatever applyProfile() printed to stderr; an empty string means it applied without
    // complaint.
    static std::string apply(const char* name) {
        testing::internal::CaptureStderr();
        applyProfile(name);
        return testing::internal::GetCapturedStderr();
    }

    // Zero here means no program is bound, that is, the fixed-function pipeline.
    static GLhandleARB currentProgram() { return glGetHandleARB(GL_PROGRAM_OBJECT_ARB); }

    // The colour a full-window quad gets with the current program, as RGB bytes.
    static std::array<unsigned char, 3> drawnColour() {
        // Depth, lighting and texturing are turned off so that, without a program, the quad shows
        // exactly its vertex colour.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A blue clear tells "the quad was not drawn" apart from every colour the tests expect:
        // red, green or white.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // White is the colour the fixed-function pipeline gives, so {255, 255, 255} means no
        // program drew the quad.
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        glFinish();
        std::array<unsigned char, 3> pixel{};
        glReadBuffer(GL_BACK);
        // Rows are read without padding to four bytes, so the three bytes land exactly in the
        // array.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Any pixel inside the window shows the quad's colour, because the quad covers all of clip
        // space.
        glReadPixels(8, 8, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // Each test's files in a folder of their own, removed after it.
    const ScratchDirectory scratch;
    std::string directory;
};

using Rgb = std::array<unsigned char, 3>;

// Two profiles share the name Toon; the second, green one is the one applied. "_FF" then unbinds
// the program, and the quad comes out white.
TEST_F(ShaderProfiles, TheLaterOfTwoProfilesWithOneNameDraws) {
    EXPECT_EQ(load("profileStart Toon\nVShaders pass.vert\nFShaders red.frag\nred\nendProfile\n"
                   "profileStart Toon\nVShaders pass.vert\nFShaders green.frag\ngreen\n"
                   "endProfile\n"),
              "");
    EXPECT_EQ(apply("Toon"), "");
    EXPECT_EQ(drawnColour(), (Rgb{0, 255, 0}));
    EXPECT_EQ(apply("_FF"), "");
    EXPECT_EQ(currentProgram(), 0u);
    EXPECT_EQ(drawnColour(), (Rgb{255, 255, 255}));
}

// A comment before the first profile, a blank line inside it, extra spaces and tabs, and trailing
// comments on the keyword lines are all passed over. The five lines are still read as name, vertex
// list, fragment list, description and end.
TEST_F(ShaderProfiles, SpacingCommentsAndBlankLinesDoNotShiftTheFiveLines) {
    EXPECT_EQ(load("# toon look\n"
                   "profileStart   Toon\n"
                   "\n"
                   "VShaders   pass.vert\t \n"
                   "# the colour\n"
                   "FShaders red.frag # comment\n"
                   "description\n"
                   "endProfile\n"),
              "");
    apply("Toon");
    EXPECT_EQ(drawnColour(), (Rgb{255, 0, 0}));
}

TEST_F(ShaderProfiles, AShaderThatDoesNotCompileBreaksOnlyItsProfile) {
    // Broken lists a shader that fails to compile before a good one. The compile failure still
    // spoils the whole profile, while Toon, defined after it, loads and draws normally.
    const std::string messages =
        load("profileStart Broken\nVShaders pass.vert\nFShaders broken.frag red.frag\nx\n"
             "endProfile\n"
             "profileStart Toon\nVShaders pass.vert\nFShaders red.frag\nx\nendProfile\n");
    // rfind at position 0 can only match at the start, so 0u means the messages begin with this
    // header; the compiler's log that follows differs from driver to driver.
    EXPECT_EQ(messages.rfind("Failed to compile source file broken.frag for shader profile "
                             "Broken:\n",
                             0),
              0u)
        << messages;
    // The failed profile is still kept (there is no "nonexistent" message), but applying it leaves
    // the fixed-function pipeline in place.
    EXPECT_EQ(apply("Broken"), "The profile Broken failed to link and cannot be applied. "
                               "Reverting to fixed function pipeline\n");
    EXPECT_EQ(currentProgram(), 0u);
    EXPECT_EQ(apply("Toon"), "");
    EXPECT_EQ(drawnColour(), (Rgb{255, 0, 0}));
}

TEST_F(ShaderProfiles, ALinkFailureIsReportedWithTheProgramLog) {
    const std::string messages =
        load("profileStart Unresolved\nVShaders pass.vert\nFShaders unresolved.frag\nx\n"
             "endProfile\n");
    EXPECT_EQ(messages.rfind("Linker error in shader profile Unresolved:\n", 0), 0u) << messages;
    // The output must run at least two characters past the header, so a bare newline does not pass
    // for the program log.
    EXPECT_GT(messages.size(), std::string("Linker error in shader profile Unresolved:\n\n").size())
        << "the log is missing";
    EXPECT_EQ(apply("Unresolved"), "The profile Unresolved failed to link and cannot be applied. "
                                   "Reverting to fixed function pipeline\n");
}

TEST_F(ShaderProfiles, AMissingShaderFileIsSkipped) {
    // The missing file is reported with its full path and skipped; pass.vert alone still builds a
    // profile that draws red.
    EXPECT_EQ(load("profileStart Toon\nVShaders missing.vert pass.vert\nFShaders red.frag\nx\n"
                   "endProfile\n"),
              "\tFile '" + directory + "missing.vert' not found\n");
    apply("Toon");
    EXPECT_EQ(drawnColour(), (Rgb{255, 0, 0}));
}

TEST_F(ShaderProfiles, BrokenDefinitionsAreReportedAndSkipped) {
    // Each broken definition is followed by the good Toon profile. The messages must match
    // exactly, and Toon must still draw green, which shows the parser picked up again after the
    // fault.
    struct Case {
        const char* what;
        std::string text;
        std::string messages;
    };
    const std::string good =
        "profileStart Toon\nVShaders pass.vert\nFShaders green.frag\nx\nendProfile\n";
    const std::vector<Case> cases = {
        {"start keyword in lower case", "profilestart Bad\nVShaders\nFShaders\nx\nendProfile\n",
         "Expected start of profile definition at profilestart Bad\n"},
        {"start keyword without a name", "profileStart\nVShaders\nFShaders\nx\nendProfile\n",
         "Expected start of profile definition at profileStart\n"},
        {"wrong vertex keyword", "profileStart Bad\nVShader pass.vert\nFShaders\nx\nendProfile\n",
         "Expecting 'VShader' at VShader pass.vert\n"},
        {"wrong fragment keyword", "profileStart Bad\nVShaders\nShaders red.frag\nx\nendProfile\n",
         "Expecting 'FShader' at Shaders red.frag\n"},
        {"wrong fifth line; resumes after the line naming endProfile",
         "profileStart Bad\nVShaders\nFShaders\nx\nendprofile\nstray\nold endProfile here\n",
         "Expected end of profile definition at endprofile\n"},
        {"an empty line while skipping does not end the skipping",
         "profileStart Bad\nVShaders\nFShaders\nx\nendprofile\n# note\n\nstray\nendProfile\n",
         "Expected end of profile definition at endprofile\n"},
        {"a trailing blank swallows the fragment line",
         "profileStart Bad\nVShaders empty.glsl \nFShaders empty.glsl\nx\nendProfile\n",
         "\tFile '" + directory + "FShaders' not found\nExpecting 'FShader' at x\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.text + good), c.messages) << c.what;
        EXPECT_EQ(apply("Toon"), "") << c.what;
        EXPECT_EQ(drawnColour(), (Rgb{0, 255, 0})) << c.what;
        // Without this, the Toon from the previous case would still be there and would hide a load
        // that failed to define it.
        releaseProfiles();
    }
}

TEST_F(ShaderProfiles, AProfileCutOffByTheEndOfTheFileIsKeptAsFailed) {
    // The file ends after the fragment line, so the end check quotes empty text. The cut-off
    // profile is kept, but as one that failed.
    EXPECT_EQ(load("profileStart Toon\nVShaders pass.vert\nFShaders red.frag\n"),
              "Expected end of profile definition at \n");
    EXPECT_EQ(apply("Toon"), "The profile Toon failed to link and cannot be applied. Reverting "
                             "to fixed function pipeline\n");
}

TEST_F(ShaderProfiles, ABlankLineAfterACommentEndsLoadingAtAProfileStart) {
    // A comment followed by a blank line stops loading silently before profileStart, so Toon is
    // never defined.
    EXPECT_EQ(load("# first\n\n"
                   "profileStart Toon\nVShaders pass.vert\nFShaders red.frag\nx\nendProfile\n"),
              "");
    EXPECT_EQ(apply("Toon"), "Tried to apply nonexistent profile Toon\n");
}

TEST_F(ShaderProfiles, UnknownNamesAndMissingFilesFallBackToFixedFunction) {
    testing::internal::CaptureStderr();
    loadProfiles((directory + "nothing_here.txt").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not find profiles at " + directory + "nothing_here.txt\n");
    EXPECT_EQ(apply("_FF"), "");
    EXPECT_EQ(apply("Toon"), "Tried to apply nonexistent profile Toon\n");
    EXPECT_EQ(currentProgram(), 0u);
}

TEST_F(ShaderProfiles, AnUnknownShaderTypeFailsTheList) {
    ShaderProfile profile;
    profile.name = "Geometry";
    testing::internal::CaptureStderr();
    // GL_TEXTURE_2D is not a shader type; the message gives its number in decimal, and the list is
    // rejected.
    EXPECT_FALSE(loadShaderList("VShaders pass.vert", profile, GL_TEXTURE_2D, directory));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Request to create an unknown shader type: 3553 Valid values are GL_VERTEX_SHADER "
              "and GL_FRAGMENT_SHADER\n");
}

// Counts calls made through the glUseProgramObjectARB entry point once it is pointed at
// countingUseProgram.
int programSwitches = 0;
void GLAPIENTRY countingUseProgram(GLhandleARB) {
    ++programSwitches;
}

TEST_F(ShaderProfiles, WithoutTheExtensionsNoShaderEntryPointIsCalled) {
    // This string lacks GL_ARB_shading_language, so shader support is turned off for the rest of
    // the test.
    probeShaderSupport("GL_ARB_vertex_shader GL_ARB_fragment_shader GL_ARB_shader_objects");
    const PFNGLUSEPROGRAMOBJECTARBPROC real = glUseProgramObjectARB;
    // GLEW entry points are function-pointer variables, so this assignment redirects every call
    // made through the name.
    glUseProgramObjectARB = countingUseProgram;
    programSwitches = 0;

    const std::string path = directory + "shaders.txt";
    EXPECT_EQ(load("profileStart Toon\nVShaders pass.vert\nFShaders red.frag\nx\nendProfile\n"),
              "Computer does not support basic shading.  Aborting attempt to load profiles from " +
                  path + "\n");
    EXPECT_EQ(shaderProfiles, nullptr);
    EXPECT_EQ(apply("_FF"), "");
    EXPECT_EQ(apply("Toon"), "Tried to apply nonexistent profile Toon\n");
    useFixedFunctionPipeline();
    // Zero switches shows that neither apply nor useFixedFunctionPipeline() touched the shader
    // entry point while support was off.
    EXPECT_EQ(programSwitches, 0);

    // Only non-fatal checks come before this line, so the real entry point is always restored.
    glUseProgramObjectARB = real;
}

// Each of the four names must occur somewhere in the string, with or without separators; a string
// missing any one of them, an empty string and a null pointer all give false.
TEST(ShadingExtensions, AreFoundAsPlainSubstrings) {
    struct Case {
        const char* extensions;
        bool found;
    };
    const Case cases[] = {
        {"GL_ARB_vertex_shader GL_ARB_fragment_shader GL_ARB_shader_objects "
         "GL_ARB_shading_language_100",
         true},
        {"GL_ARB_shading_languageGL_ARB_shader_objectsGL_ARB_fragment_shaderGL_ARB_vertex_shader",
         true},
        {"GL_ARB_vertex_shader GL_ARB_fragment_shader GL_ARB_shader_objects", false},
        {"GL_ARB_fragment_shader GL_ARB_shader_objects GL_ARB_shading_language_100", false},
        {"GL_ARB_vertex_shader GL_ARB_shader_objects GL_ARB_shading_language_100", false},
        {"GL_ARB_vertex_shader GL_ARB_fragment_shader GL_ARB_shading_language_100", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasShadingExtensions(c.extensions), c.found)
            << (c.extensions ? c.extensions : "(null)");
}

} // namespace
