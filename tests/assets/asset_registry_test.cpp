/*
 * Tests how AssetRegistry builds its texture and mesh tables from the two lists that texturesPath
 * and meshesPath point at. Records are whitespace-separated triples that may span lines, a later
 * duplicate name replaces an earlier one, and the built-in empty mesh is always present. Death
 * tests pin the exact output and exit status of each fault: unknown names, missing lists, and
 * textures or meshes that cannot be loaded. Texture pixels are decoded only at first use, through
 * prepareTexture or bindTexture. Building from files read ahead on another thread must end, and
 * fill the tables, exactly as reading in place does.
 */
#include "assets/asset_registry.h"
#include "assets/texture_first_use.h"

#include "tests/assets/scratch_files.h"
#include "tests/support/bmp_file.h"
#include "tests/support/exact_match.h"
#include "tests/support/fault_exit.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// 4 x 1 pixels of one grey level, so each file can be told apart.
std::string greyBmp(int level) {
    // 12 bytes fill the 4 pixels at 3 bytes each, and every byte is level, so the decoded
    // pixels[0] reads back as level.
    return bmpFile(4, 1, std::string(12, static_cast<char>(level)));
}

// One record of the textures list.
std::string textureRecord(const std::string& name, const std::string& path, int number) {
    return name + " " + path + " " + std::to_string(number) + "\n";
}

// The smallest PLYX-style mesh: three vertices and one face.
const std::string Triangle = "Vertex 1 0 0 0\nVertex 2 1 0 0\nVertex 3 0 1 0\nFace 1 1 2 3\n";

// Writes the two lists into a scratch directory and points the data path
// table at them. Paths inside the lists are written in full.
class Registry : public testing::Test {
protected:
    void SetUp() override {
        texturesList = dir.path("textures.txt");
        meshesList = dir.path("meshes.txt");
        // The path globals hold pointers into these members, which live as long as the fixture.
        texturesPath = texturesList.c_str();
        meshesPath = meshesList.c_str();
        // Both lists start empty, so a test writes only the list it needs.
        writeTextures("");
        writeMeshes("");
    }

    void writeTextures(const std::string& text) { dir.write("textures.txt", text); }
    void writeMeshes(const std::string& text) { dir.write("meshes.txt", text); }
    // Writes a file and gives its full path.
    std::string file(const std::string& name, const std::string& bytes) {
        return dir.write(name, bytes);
    }

    ScratchDirectory dir;
    std::string texturesList;
    std::string meshesList;
};

TEST_F(Registry, ReadsRecordsSpreadOverLinesAndLaterDuplicatesWin) {
    const std::string first = file("first.bmp", greyBmp(10));
    const std::string second = file("second.bmp", greyBmp(20));
    const std::string other = file("other.bmp", greyBmp(30));
    // The records run over lines and mixed whitespace: grass first 1, stone other 2, then grass
    // second 3. The later grass replaces the earlier one, leaving two entries.
    writeTextures("grass " + first + " 1\n" + "stone\n" + other + "\n\n 2   " + "grass\t" + second +
                  "\n3");
    AssetRegistry registry;
    const Texture* grass = registry.findTexture("grass");
    EXPECT_EQ(grass->textureId, 3u);
    // The pixels exist only once the number has had its first use, so it is prepared before they
    // are read.
    prepareTexture(3);
    ASSERT_TRUE(grass->pixels);
    EXPECT_EQ(grass->pixels[0], 20);
    const Texture* stone = registry.findTexture("stone");
    EXPECT_EQ(stone->textureId, 2u);
    prepareTexture(2);
    ASSERT_TRUE(stone->pixels);
    EXPECT_EQ(stone->pixels[0], 30);

    EXPECT_EQ(registry.textures.size(), 2u);
}

TEST_F(Registry, EmptyIsAlwaysThereAndDuplicateMeshesReplace) {
    AssetRegistry bare;
    const Mesh* empty = bare.findMesh("empty");
    // With both lists empty, the empty mesh is the only entry: its box reaches 0.5 in y and it has
    // no display list.
    EXPECT_FLOAT_EQ(empty->boxMax.y, 0.5f);
    EXPECT_EQ(empty->displayList, 0u);
    EXPECT_EQ(bare.meshes.size(), 1u);

    const std::string small = file("small.txt", Triangle);
    const std::string tall = file("tall.obj", "v 0 0 0\nv 1 0 0\nv 0 5 0\nf 1 2 3\n");
    // The mesh type is a field of its own and may sit on the next line. rock is listed twice, and
    // the later OBJ, 5 tall, is the one kept.
    writeMeshes("rock " + small + " plyxmesh\nrock " + tall + " objmesh\n" + "pebble " + small +
                "\nplyxmesh\n");
    AssetRegistry registry;
    EXPECT_FLOAT_EQ(registry.findMesh("rock")->boxMax.y, 5.0f);
    EXPECT_NE(dynamic_cast<ObjMesh*>(registry.findMesh("rock")), nullptr);
    EXPECT_NE(dynamic_cast<PlyxMesh*>(registry.findMesh("pebble")), nullptr);
    EXPECT_NE(dynamic_cast<Utility::EmptyMesh*>(registry.findMesh("empty")), nullptr);
}

TEST_F(Registry, LongestFieldsFit) {
    // 255 characters is the longest name read as one field. The overlong test shows what happens
    // at 256.
    const std::string name(255, 'n');
    const std::string bmp = file("b.bmp", greyBmp(1));
    writeTextures(name + " " + bmp + " 5\n");
    writeMeshes(name + " " + file("m.txt", Triangle) + " plyxmesh\n");
    AssetRegistry registry;
    EXPECT_EQ(registry.findTexture(name)->textureId, 5u);
    EXPECT_NE(registry.findMesh(name), nullptr);
}

using RegistryDeath = Registry;

// Building the registry from the lists as written ends the process with
// status, having printed exactly output on standard output.
void expectLoadingToEnd(int status, const std::string& output) {
    // Only standard output is matched against output, so text on other streams is not counted.
    EXPECT_EXIT(
        {
            exitOnFaults();
            {
                matchStandardOutputOnly();
                AssetRegistry registry;
            };
        },
        testing::ExitedWithCode(status), exactly(output));
}

TEST_F(RegistryDeath, UnknownNamesEndTheProgram) {
    const std::string bmp = file("b.bmp", greyBmp(1));
    writeTextures("button_go " + bmp + " 1\n");
    // One letter short of "objmesh": skipped without a word.
    writeMeshes("fence " + file("f.txt", Triangle) + " objmes\n");
    // The registry is built with good lists. Each statement below only does a lookup, whose
    // failure prints the name as given and ends with 255.
    AssetRegistry registry;
    EXPECT_EXIT(
        {
            exitOnFaults();
            registry.findMesh("fence");
        },
        testing::ExitedWithCode(255), exactly("\nFatal error: unable to find mesh, fence\n"));
    EXPECT_EXIT(
        {
            exitOnFaults();
            registry.findTexture("Button_go");
        },
        testing::ExitedWithCode(255),
        exactly("\nFatal error: unable to find texture, Button_go\n"));
    EXPECT_EXIT(
        {
            exitOnFaults();
            registry.findMesh("Empty");
        },
        testing::ExitedWithCode(255), exactly("\nFatal error: unable to find mesh, Empty\n"));
}

TEST_F(RegistryDeath, MissingListsEndWithTheErrorNumber) {
    const std::string missing = dir.path("none.txt");
    // The message names the missing path with strerror's text, and the exit status is the errno
    // value itself.
    const std::string message =
        "Loading resource " + missing + " failed: " + std::strerror(ENOENT) + "\n";
    EXPECT_EXIT(
        {
            exitOnFaults();
            {
                matchStandardOutputOnly();
                texturesPath = missing.c_str();
                AssetRegistry registry;
            };
        },
        testing::ExitedWithCode(ENOENT), exactly(message));
    // A missing meshes list fails with the same message and status as a missing textures list.
    EXPECT_EXIT(
        {
            exitOnFaults();
            {
                matchStandardOutputOnly();
                meshesPath = missing.c_str();
                AssetRegistry registry;
            };
        },
        testing::ExitedWithCode(ENOENT), exactly(message));
}

TEST_F(RegistryDeath, TextureThatCannotBeLoadedEndsWithStatusOne) {
    // 60 bytes are more than the header but less than the pixel data, so the image fails while its
    // data is read.
    const std::string cut = file("cut.bmp", greyBmp(1).substr(0, 60));
    // a loads and b then fails. Only b's two lines are printed, and the status is 1.
    writeTextures("a " + file("a.bmp", greyBmp(1)) + " 1 b " + cut + " 2\n");
    expectLoadingToEnd(1, "Error reading image data from " + cut + ".\nLoading texture " + cut +
                              " failed!\n");
}

TEST_F(RegistryDeath, TheFirstFileInListOrderThatCannotBeLoadedIsTheOneReported) {
    // Only headers are read at start-up, yet a large file cut short by its
    // last byte is found there, and the message is the first broken file's
    // alone, not the missing ones' after it.
    std::string records;
    for (int i = 0; i < 12; ++i)
        records += textureRecord("good" + std::to_string(i),
                                 file("g" + std::to_string(i) + ".bmp", greyBmp(i)), i + 1);
    // 512 x 512 pixels at 3 bytes each. Dropping only the last byte makes the cut show only at the
    // end of the pixel data.
    const std::string large = bmpFile(512, 512, std::string(512 * 512 * 3, '\x40'));
    const std::string cut = file("cut.bmp", large.substr(0, large.size() - 1));
    records += textureRecord("cut", cut, 20);
    for (int i = 0; i < 8; ++i)
        records += textureRecord("gone" + std::to_string(i), dir.path("gone.bmp"), 30 + i);
    writeTextures(records);
    expectLoadingToEnd(1, "Error reading image data from " + cut + ".\nLoading texture " + cut +
                              " failed!\n");
}

TEST_F(Registry, ManyFilesComeOutUnderTheirOwnNames) {
    // Each name gets its own file's pixels and number, decoded at its first
    // use and not before.
    std::string records;
    // Levels i * 5 (0 to 195) and numbers 100 to 139 are all distinct, so any mix-up between
    // records shows.
    for (int i = 0; i < 40; ++i)
        records += textureRecord("t" + std::to_string(i),
                                 file("t" + std::to_string(i) + ".bmp", greyBmp(i * 5)), 100 + i);
    writeTextures(records);
    AssetRegistry registry;
    ASSERT_EQ(registry.textures.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const Texture* texture = registry.findTexture("t" + std::to_string(i));
        EXPECT_EQ(texture->textureId, static_cast<unsigned>(100 + i));
        EXPECT_FALSE(texture->pixels) << "decoded before its first use: " << i;
        prepareTexture(texture->textureId);
        ASSERT_TRUE(texture->pixels) << i;
        EXPECT_EQ(texture->pixels[0], i * 5) << i;
    }
}

TEST_F(RegistryDeath, FileBrokenAfterStartUpEndsTheGameAtItsFirstUse) {
    const std::string bmp = greyBmp(1);
    const std::string path = file("late.bmp", bmp);
    writeTextures("late " + path + " 4\n");
    EXPECT_EXIT(
        {
            exitOnFaults();
            matchStandardOutputOnly();
            AssetRegistry registry;
            file("late.bmp", bmp.substr(0, bmp.size() - 1));
            bindTexture(4);
        },
        testing::ExitedWithCode(1),
        exactly("Error reading image data from " + path + ".\nLoading texture " + path +
                " failed!\n"));
}

TEST_F(RegistryDeath, OverlongFieldIsReadInPiecesWithoutOverrun) {
    // The name's 256th character onwards becomes the path field, and the real
    // path then fails the number, so the stale number 0 is used.
    const std::string name(255, 'n');
    writeTextures(name + "tail " + file("b.bmp", greyBmp(1)) + " 1\n");
    expectLoadingToEnd(1, "File Not Found : tail\nLoading texture tail failed!\n");
}

TEST_F(RegistryDeath, MeshFaultsEndWithStatusMinusOne) {
    // A missing OBJ file prints fopen's strerror text and ends with 255, which is -1 as an exit
    // status.
    const std::string missing = dir.path("none.obj");
    writeMeshes("a " + missing + " objmesh\n");
    EXPECT_EXIT(
        {
            exitOnFaults();
            AssetRegistry();
        },
        testing::ExitedWithCode(255),
        exactly(std::string("fopen: ") + std::strerror(ENOENT) + "\n"));

    const std::string broken = file("broken.txt", "Vertex 1 0 0 0\n\n");
    // good.txt loads, then broken.txt fails, and the message names only the broken path.
    writeMeshes("a " + file("good.txt", Triangle) + " plyxmesh b " + broken + " plyxmesh\n");
    EXPECT_EXIT(
        {
            exitOnFaults();
            AssetRegistry();
        },
        testing::ExitedWithCode(255), exactly("main: cannot load mesh: " + broken + "\n"));

    // A face out of range in an OBJ file: its code 500 times, then the message.
    const std::string obj = file("range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    writeMeshes("c " + obj + " objmesh\n");
    std::string codes;
    for (int i = 0; i < 500; ++i)
        codes += "-5\n";
    EXPECT_EXIT(
        {
            exitOnFaults();
            AssetRegistry();
        },
        testing::ExitedWithCode(255), exactly(codes + "main: cannot load mesh: " + obj + "\n"));
}

// Start-up reads the lists and files on another thread while the window opens
// and builds the registry from what was read afterwards. Each broken content
// below must end the process as reading in place does: the same status, and
// the same words on the same streams in the same order (standard output is
// sent, unbuffered, to where the test reads standard error).
struct ReadAheadCase {
    // The case's name, printed for it by PrintTo and used as the instance name.
    const char* name;
    // Writes the lists and files into the fixture; gives the expected output.
    std::string (*arrange)(Registry& registry);
    // The exit status the process must end with on both routes.
    int status;
};

// Lets gtest show a case by its name instead of its raw bytes.
void PrintTo(const ReadAheadCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes the protected helpers public, so the lambdas in ReadAheadCases can call them after a
// static_cast from Registry&.
class RegistryReadAhead : public Registry, public testing::WithParamInterface<ReadAheadCase> {
public:
    // The fixture's helpers, for the cases.
    using Registry::dir;
    using Registry::file;
    using Registry::writeMeshes;
    using Registry::writeTextures;
};

std::string loadingFailed(const std::string& path, const std::string& why) {
    return why + "Loading texture " + path + " failed!\n";
}

// Both streams as one, in the order written.
void matchBothStreams() {
    // Flushes anything buffered, turns buffering off so each write reaches the descriptor at once,
    // then points descriptor 1 at standard error. Both streams then come out in write order.
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

const ReadAheadCase ReadAheadCases[] = {
    {"missing_textures_list",
     [](Registry& r) {
         const std::string missing = static_cast<RegistryReadAhead&>(r).dir.path("none.txt");
         // The string is static so it outlives the lambda, since texturesPath keeps a pointer to
         // its characters.
         static std::string kept;
         kept = missing;
         texturesPath = kept.c_str();
         return "Loading resource " + missing + " failed: " + std::strerror(ENOENT) + "\n";
     },
     ENOENT},
    {"cut_texture_after_a_good_one_before_a_broken_mesh",
     [](Registry& r) {
         auto& c = static_cast<RegistryReadAhead&>(r);
         const std::string cut = c.file("cut.bmp", greyBmp(1).substr(0, 60));
         c.writeTextures("a " + c.file("a.bmp", greyBmp(1)) + " 1 b " + cut + " 2\n");
         // The mesh list names a missing file, but the texture fault comes first and is the only
         // one reported.
         c.writeMeshes("m " + c.dir.path("none.obj") + " objmesh\n");
         return loadingFailed(cut, "Error reading image data from " + cut + ".\n");
     },
     1},
    {"texture_with_wrong_depth",
     [](Registry& r) {
         auto& c = static_cast<RegistryReadAhead&>(r);
         std::string bytes = greyBmp(1);
         // Byte 28 of a BMP is the low byte of its bits-per-pixel field. Setting it to 8 makes the
         // depth check fail.
         bytes[28] = 8;
         const std::string deep = c.file("deep.bmp", bytes);
         c.writeTextures("d " + deep + " 1\n");
         return loadingFailed(deep, "Bpp from " + deep + " is not 24: 8\n");
     },
     1},
    {"missing_meshes_list",
     [](Registry& r) {
         const std::string missing = static_cast<RegistryReadAhead&>(r).dir.path("gone.txt");
         static std::string kept;
         kept = missing;
         // Kept static for the same reason as the textures path: meshesPath points into it.
         meshesPath = kept.c_str();
         return "Loading resource " + missing + " failed: " + std::strerror(ENOENT) + "\n";
     },
     ENOENT},
    {"missing_mesh_file_after_a_good_one",
     [](Registry& r) {
         auto& c = static_cast<RegistryReadAhead&>(r);
         // a loads, then b's missing OBJ ends the process with fopen's message and 255.
         c.writeMeshes("a " + c.file("a.txt", Triangle) + " plyxmesh b " + c.dir.path("b.obj") +
                       " objmesh\n");
         return std::string("fopen: ") + std::strerror(ENOENT) + "\n";
     },
     255},
    {"broken_plyx_mesh",
     [](Registry& r) {
         auto& c = static_cast<RegistryReadAhead&>(r);
         const std::string broken = c.file("broken.txt", "Vertex 1 0 0 0\n\n");
         // The broken mesh comes before a missing one and is the only fault reported.
         c.writeMeshes("b " + broken + " plyxmesh c " + c.dir.path("none.obj") + " objmesh\n");
         return "main: cannot load mesh: " + broken + "\n";
     },
     255},
    {"obj_face_out_of_range",
     [](Registry& r) {
         auto& c = static_cast<RegistryReadAhead&>(r);
         // Face index 9 refers past the three vertices, so the OBJ reader fails with code -5.
         const std::string obj = c.file("range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
         c.writeMeshes("c " + obj + " objmesh\n");
         std::string codes;
         for (int i = 0; i < 500; ++i)
             codes += "-5\n";
         return codes + "main: cannot load mesh: " + obj + "\n";
     },
     255},
};

TEST_P(RegistryReadAhead, EndsAsReadingInPlaceDoes) {
    // The files are arranged once, and both death tests below run on them and expect the same
    // output.
    const std::string expected = GetParam().arrange(*this);
    EXPECT_EXIT(
        {
            exitOnFaults();
            matchBothStreams();
            AssetRegistry registry;
        },
        testing::ExitedWithCode(GetParam().status), exactly(expected));
    // Start-up's route: the files are read on a thread, the thread is joined, and the registry is
    // then built from what was read.
    EXPECT_EXIT(
        {
            exitOnFaults();
            matchBothStreams();
            RegistryFiles files;
            std::thread reader([&files] { files = readRegistryFiles(texturesPath, meshesPath); });
            reader.join();
            AssetRegistry registry(std::move(files));
        },
        testing::ExitedWithCode(GetParam().status), exactly(expected));
}

INSTANTIATE_TEST_SUITE_P(Faults, RegistryReadAhead, testing::ValuesIn(ReadAheadCases),
                         [](const testing::TestParamInfo<ReadAheadCase>& info) {
                             // Names each instance after its case.
                             return std::string(info.param.name);
                         });

// Good lists read ahead give the registry that reading in place gives. An OBJ
// file binds the texture its own faces named, though the files after it were
// read before its display list is made.
TEST_F(Registry, ReadAheadGivesTheSameEntries) {
    writeTextures(textureRecord("a", file("a.bmp", greyBmp(1)), 3) +
                  textureRecord("b", file("b.bmp", greyBmp(2)), 4) +
                  textureRecord("a", file("c.bmp", greyBmp(3)), 5));
    // %d is filled with the texture number that each OBJ's usemtl names.
    const std::string textured = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0 0\nvt 1 0 0\nvt 0 1 0\n"
                                 "vn 0 0 1\nusemtl %d\nf 1/1/1 2/2/1 3/3/1\n";
    char first[256];
    char second[256];
    // first names texture 3 and second names texture 4.
    std::snprintf(first, sizeof first, textured.c_str(), 3);
    std::snprintf(second, sizeof second, textured.c_str(), 4);
    writeMeshes("tri " + file("tri.txt", Triangle) + " plyxmesh one " + file("one.obj", first) +
                " objmesh two " + file("two.obj", second) + " objmesh\n");
    RegistryFiles files;
    std::thread reader([&files] { files = readRegistryFiles(texturesPath, meshesPath); });
    reader.join();
    AssetRegistry ahead(std::move(files));
    // The entries are copied into maps keyed by name, so the two registries compare whatever order
    // their own tables keep.
    std::map<std::string, unsigned> aheadTextures;
    for (const auto& [name, texture] : ahead.textures)
        aheadTextures[name] = texture->textureId;
    std::map<std::string, std::size_t> aheadFaces;
    for (const auto& [name, mesh] : ahead.meshes)
        aheadFaces[name] = mesh->faces.size();
    const int firstBinds = static_cast<ObjMesh*>(ahead.findMesh("one"))->boundTexture;
    const int secondBinds = static_cast<ObjMesh*>(ahead.findMesh("two"))->boundTexture;

    AssetRegistry inPlace;
    std::map<std::string, unsigned> inPlaceTextures;
    for (const auto& [name, texture] : inPlace.textures)
        inPlaceTextures[name] = texture->textureId;
    std::map<std::string, std::size_t> inPlaceFaces;
    for (const auto& [name, mesh] : inPlace.meshes)
        inPlaceFaces[name] = mesh->faces.size();
    EXPECT_EQ(aheadTextures, inPlaceTextures);
    // a is listed twice, and the later record, number 5, wins.
    EXPECT_EQ(aheadTextures, (std::map<std::string, unsigned>{{"a", 5}, {"b", 4}}));
    EXPECT_EQ(aheadFaces, inPlaceFaces);
    // Four meshes: tri, one, two and the built-in empty.
    EXPECT_EQ(aheadFaces.size(), 4u);
    // Each OBJ keeps the texture its own usemtl named, though two.obj was read before one's
    // display list was made.
    EXPECT_EQ(firstBinds, 3);
    EXPECT_EQ(secondBinds, 4);
}

} // namespace
