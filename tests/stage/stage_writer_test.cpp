/*
 * Checks the StageWriter round trip: a StageDescription written as XML must load back through
 * StageLoader field for field, with exactly the expected loader messages. writable() must refuse,
 * naming the field and the reason, any description the loader would reject or change. save() must
 * refuse those too, and otherwise replace the file whole or leave the folder as it was. Most tests
 * take everyField(), apply a table case's change, write it into a ScratchDirectory, load it with
 * standard error captured and compare with stageDifference, whose own output is checked field by
 * field. Fixtures that load clear any pending fault in TearDown.
 */
#include "assets/fault.h"
#include "stage/stage_loader.h"
#include "stage/stage_writer.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loads path, keeping what the loader wrote on standard error.
StageDescription loadCapturing(const std::string& path, std::string& messages) {
    // gtest captures one stream at a time, so capture starts just before the load and is read
    // right after it. messages is replaced, not appended to.
    testing::internal::CaptureStderr();
    StageDescription description = StageLoader::load(path.c_str());
    messages = testing::internal::GetCapturedStderr();
    return description;
}

// What the loader reads from the writer's text for description.
StageDescription readBack(const StageDescription& description, std::string& messages) {
    const ScratchDirectory dir;
    // Writes into a fresh scratch folder and finishes loading before the folder goes out of scope.
    // The description is returned by value, so nothing refers to the file afterwards.
    return loadCapturing(dir.write("written.xml", StageWriter::write(description)), messages);
}

std::string fileText(const std::string& path) {
    // Binary mode keeps line endings as stored, so comparisons with write() are byte for byte. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in folder, to show that a save leaves nothing beside its file.
std::set<std::string> folderNames(const std::string& folder) {
    // A set makes the comparison independent of directory order and reveals any extra file, such
    // as a temporary left by a failed save.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A null highMesh means no high mesh: the flag is false and the name empty. An empty string
// instead keeps the flag true with an empty name, which the ObjectsTheGameDoesNotPlace case uses.
ObjectDescription object(std::int32_t x, std::int32_t y, std::int32_t value, const char* type,
                         const char* mesh, const char* highMesh, const char* direction,
                         const char* material) {
    ObjectDescription o;
    o.x = x;
    o.y = y;
    o.value = value;
    o.type = type;
    o.mesh = mesh;
    o.hasHighMesh = highMesh != nullptr;
    o.highMesh = highMesh != nullptr ? highMesh : "";
    o.direction = direction;
    o.material = material;
    return o;
}

ObjectDescription wall(std::int32_t x, std::int32_t y, const char* direction,
                       const char* material) {
    // Every wall made here has type "wall", mesh "hedge", value 0 and no high mesh.
    return object(x, y, 0, "wall", "hedge", nullptr, direction, material);
}

TreeDescription tree(float x, float y, float z, const char* leaf, const char* trunk) {
    TreeDescription t;
    t.x = x;
    t.y = y;
    t.z = z;
    t.leafTexture = leaf;
    t.trunkTexture = trunk;
    return t;
}

// A stage with every field away from its default, somewhere: a writer that
// leaves a field out reads back with the default and differs.
StageDescription everyField() {
    StageDescription d;
    d.xSize = 7;
    d.ySize = 6;
    d.northArrows = 1;
    d.southArrows = 2;
    d.eastArrows = 3;
    // A negative stock makes the round trip cover signed arrow counts.
    d.westArrows = -1;
    d.name = "Meadow Run";
    d.bunnyShader = "Toon";
    d.enemyShader = "Plain";
    d.wallShader = "Stone";
    d.bunnyScale = 0.75;
    d.bunnySpeed = 0.05;
    d.enemyScale = 0.7;
    d.enemySpeed = 0.04;
    d.bonusScale = 0.6;
    d.bonusRotate = 4.5;
    d.wallMaterial = "GreenPlastic";
    // The table cases refer to objects by index: 0 and 1 are bunnies, 2 is the enemy, 3 is the
    // bonus worth 100, 4 is the goal, and 5 to 7 are walls, two of them on tile (3, 2).
    d.objects = {
        object(0, 1, 0, "bunny", "bunny", "bunny_high", "east", "White"),
        object(5, 4, 0, "bunny", "bunny", "bunny_high", "east", "White"),
        object(2, 3, 0, "enemy", "beetle", "beetle", "west", "RedFlat"),
        object(2, 1, 100, "bonus", "carrot", nullptr, "none", "RedFlat"),
        object(4, 4, 0, "goal", "burrow", nullptr, "south", "Brown"),
        wall(3, 2, "north", "GreenPlastic"),
        wall(3, 2, "east", "GreenPlastic"),
        wall(1, 0, "south", "GreenPlastic"),
    };
    // Two trees share textures but differ in position; z of 3.25 exercises a fractional value.
    d.trees = {tree(-5.0f, 0.5f, -3.5f, "leaves", "bark"),
               tree(5.5f, 0.0f, 3.25f, "leaves", "bark")};
    d.groundTextures = {"tile_grass_light", "tile_grass_dark"};
    return d;
}

// Appends suffix to every text of d but the directions and the types the
// game acts on by element (bonus, wall).
void appendToEveryName(StageDescription& d, const std::string& suffix) {
    // Pointers let one loop extend the five top-level texts in place.
    for (std::string* text :
         {&d.name, &d.bunnyShader, &d.enemyShader, &d.wallShader, &d.wallMaterial}) {
        *text += suffix;
    }
    for (ObjectDescription& o : d.objects) {
        if (o.type != "bonus" && o.type != "wall") {
            o.type += suffix;
        }
        o.mesh += suffix;
        if (o.hasHighMesh) {
            o.highMesh += suffix;
        }
        o.material += suffix;
    }
    for (TreeDescription& t : d.trees) {
        t.leafTexture += suffix;
        t.trunkTexture += suffix;
    }
    for (std::string& texture : d.groundTextures) {
        texture += suffix;
    }
}

// Parameter names that say which case failed.
std::string nameOf(const std::string& text) {
    // gtest parameter names may hold only letters, digits and underscores, so every other byte
    // becomes '_'; for example, data/stages/stage01.xml gives data_stages_stage01_xml. The cast to
    // unsigned char keeps bytes above 127 valid input for std::isalnum.
    std::string name;
    for (const char c : text) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// ---------------------------------------------------------------------------
// The stage files the project ships and shows.

struct ContentFile {
    std::string path;
    // Only the stage guide's examples may show a file the loader refuses.
    bool example;
};

void PrintTo(const ContentFile& file, std::ostream* out) {
    *out << file.path;
}

// Lists every .xml file in both folders, relative to the source tree. The error_code overload
// turns a missing folder into no entries rather than an exception, and the sort fixes the test
// order, which directory iteration does not.
std::vector<ContentFile> contentFiles() {
    std::vector<ContentFile> files;
    for (const char* folder : {"data/stages", "docs/examples"}) {
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(BURROWBOUND_SOURCE_DIR) + "/" + folder, error)) {
            if (entry.path().extension() == ".xml") {
                // example is true exactly for files found under docs/examples.
                files.push_back({std::string(folder) + "/" + entry.path().filename().string(),
                                 std::string(folder) == "docs/examples"});
            }
        }
    }
    std::sort(files.begin(), files.end(),
              [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
    return files;
}

class ContentStage : public testing::TestWithParam<ContentFile> {
protected:
    void TearDown() override { clearFault(); }
};

// An empty list would instantiate no ContentStage tests and pass silently, so two known files must
// be among those found.
TEST(ContentStages, AreFound) {
    const std::vector<ContentFile> files = contentFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const ContentFile& f) {
        return f.path == "data/stages/stage01.xml";
    }));
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const ContentFile& f) {
        return f.path == "docs/examples/first_garden.xml";
    }));
}

// A guide example the loader faults on is skipped, with the loader's messages shown; a shipped
// stage must load without a fault. Then writable() must accept it, and its written text must load
// with no messages, no fault and no differing field.
TEST_P(ContentStage, ReadsBackFieldForField) {
    const std::string path = std::string(BURROWBOUND_SOURCE_DIR) + "/" + GetParam().path;
    std::string messages;
    const StageDescription original = loadCapturing(path, messages);
    if (faultPending() && GetParam().example) {
        GTEST_SKIP() << "the loader refuses it: " << messages;
    }
    ASSERT_FALSE(faultPending()) << messages;

    std::string error;
    EXPECT_TRUE(StageWriter::writable(original, error)) << error;
    const StageDescription again = readBack(original, messages);
    EXPECT_FALSE(faultPending());
    EXPECT_EQ(messages, "");
    EXPECT_EQ(stageDifference(original, again), "");
    // The same description gives the same bytes.
    EXPECT_EQ(StageWriter::write(again), StageWriter::write(original));
}

// contentFiles() runs when the suite is instantiated at program start, so the files present then
// decide which tests exist.
INSTANTIATE_TEST_SUITE_P(Files, ContentStage, testing::ValuesIn(contentFiles()),
                         [](const testing::TestParamInfo<ContentFile>& info) {
                             return nameOf(info.param.path);
                         });

// A stage as an author lays one out: the writer gives back the same text, so
// its files read like the shipped ones.
TEST(StageWriterText, LaysAStageOutAsTheShippedOnesAre) {
    // The expected text fixes the layout: two-space indentation, attribute order, reals without
    // trailing zeros (bonusRotate="4"), two bonus positions under one element, two walls under one
    // gametile, and a closing newline. write() must give back these exact bytes.
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<stage xSize="6" ySize="5" name="Hedge Clippers">
  <arrows north="1" south="0" east="1" west="0"/>
  <shaders bunny="Toon" enemy="_FF" wall="_FF"/>
  <environment bunnyScale="0.75" bunnySpeed="0.05" enemyScale="0.75" enemySpeed="0.04" bonusScale="0.6" bonusRotate="4" wallMaterial="GreenPlastic">
    <texture>tile_grass_light</texture>
    <texture>tile_grass_dark</texture>
  </environment>
  <trees leaf="leaves" trunk="bark">
    <worldposition x="-5" y="0" z="-3.5"/>
    <worldposition x="5.5" y="0" z="3.5"/>
  </trees>
  <agent type="bunny" mesh="bunny" highmesh="bunny_high">
    <direction>east</direction>
    <material>White</material>
    <position x="0" y="1"/>
  </agent>
  <bonus mesh="carrot" value="100">
    <direction>none</direction>
    <material>RedFlat</material>
    <position x="2" y="1"/>
    <position x="1" y="3"/>
  </bonus>
  <goals type="goal" mesh="burrow">
    <direction>none</direction>
    <material>Brown</material>
    <position x="4" y="3"/>
  </goals>
  <gametile>
    <position x="2" y="2"/>
    <wall mesh="hedge">north</wall>
    <wall mesh="hedge">east</wall>
  </gametile>
  <gametile>
    <position x="1" y="3"/>
    <wall mesh="hedge">east</wall>
  </gametile>
</stage>
)";
    const ScratchDirectory dir;
    std::string messages;
    // The loader must read the text without any message before the writer's output is compared
    // with it.
    const StageDescription d = loadCapturing(dir.write("stage.xml", text), messages);
    ASSERT_EQ(messages, "");
    EXPECT_EQ(StageWriter::write(d), text);
}

// ---------------------------------------------------------------------------
// Descriptions that are easy to get wrong.

// A change to everyField() and the text it gives: what the loader says
// reading the written file back, why the description has no file, or the
// difference the comparison names, by table.
struct StageCase {
    // change edits a copy of everyField(). expected is, depending on the table, the loader's
    // standard error on reading back, writable()'s reason for refusing, or stageDifference's
    // output.
    const char* name;
    std::function<void(StageDescription&)> change;
    std::string expected;
};

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.name;
}

// Names each instance after its case, which must be a valid gtest name.
std::string caseName(const testing::TestParamInfo<StageCase>& info) {
    return info.param.name;
}

// The largest finite float. Reals up to it in magnitude are accepted, while 3.5e38 is refused in
// UnwritableCases.
const float FloatMax = std::numeric_limits<float>::max();

// Each case must pass writable() and read back with no fault, no differing field and only the
// expected loader messages.
const StageCase TrickyCases[] = {
    {"EveryFieldSet", [](StageDescription&) {}, ""},
    {"MarkupInEveryName",
     [](StageDescription& d) { appendToEveryName(d, " Tom & Jerry's <\"Run\"> ]]> &amp; &#65;"); },
     ""},
    {"SpacesTabsAndLineBreaksInEveryName",
     [](StageDescription& d) { appendToEveryName(d, "  a\tb\nc\r\nd\re  "); }, ""},
    {"NamesOnlyOfSpaces", [](StageDescription& d) { appendToEveryName(d, "\n \t"); }, ""},
    {"NamesBeyondAscii",
     [](StageDescription& d) { appendToEveryName(d, " Caf\xC3\xA9 \xF0\x9F\x90\x87"); }, ""},
    {"EmptyTexts",
     [](StageDescription& d) {
         // Every top-level text is empty and must read back as empty rather than missing or
         // defaulted.
         d.name = d.bunnyShader = d.enemyShader = d.wallShader = d.wallMaterial = "";
         for (ObjectDescription& o : d.objects) {
             o.mesh = o.material = "";
         }
         // The enemy keeps hasHighMesh true with an empty high mesh, so the flag must survive
         // separately from the name.
         d.objects[2].type = "";
         d.objects[2].highMesh = "";
         d.trees[0].leafTexture = d.trees[1].trunkTexture = "";
         // Empty entries come before and after a non-empty one; both the count of three and each
         // text must survive.
         d.groundTextures = {"", "tile", ""};
     },
     ""},
    {"RealsWithoutAShortForm",
     [](StageDescription& d) {
         // Reals with no exact binary form must read back to the same bits: 0.1, 1/3, and 0.1 +
         // 0.2, which is not the double nearest 0.3.
         d.bunnyScale = 0.1;
         d.bunnySpeed = 1e-7;
         d.enemyScale = 1.0 / 3.0;
         d.enemySpeed = 0.1 + 0.2;
         // The smallest subnormal double and a negative zero. stageDifference tells 0 from -0, as
         // the TreeY case shows, so the sign must survive.
         d.bonusScale = std::numeric_limits<double>::denorm_min();
         d.bonusRotate = -0.0;
         // Tree coordinates are floats, so the float subnormal, -0.0f and a tiny negative float
         // cover the float path separately.
         d.trees[0] = tree(0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), "l", "t");
         d.trees[1] = tree(1.0f / 3.0f, 1e-7f, -2.5e-38f, "l", "t");
     },
     ""},
    {"LargeReals",
     [](StageDescription& d) {
         // FloatMax held in a double field is the largest magnitude writable() accepts; its
         // negation covers the other end.
         d.bunnyScale = FloatMax;
         d.bunnySpeed = -static_cast<double>(FloatMax);
         d.enemyScale = 1e30;
         // A double with many significant digits, which must not be rounded on the way out.
         d.enemySpeed = 123456789012345.67;
         d.bonusRotate = 3.4e38;
         // 16777216 is 2^24, above which not every integer is an exact float.
         d.trees[0] = tree(FloatMax, -FloatMax, 16777216.0f, "l", "t");
         d.trees[1] = tree(1e38f, 123456792.0f, -3e30f, "l", "t");
     },
     ""},
    {"ExtremeIntegers",
     [](StageDescription& d) {
         // Sizes and arrow counts at the ends of their 32-bit ranges read back with no fault. An
         // xSize of 2^31 needs the unsigned range.
         d.xSize = UINT32_MAX;
         d.ySize = 2147483648u;
         d.northArrows = INT32_MIN;
         d.southArrows = INT32_MAX;
         d.eastArrows = 0;
         d.westArrows = -1;
         // Object coordinates at both ends of the int32 range.
         d.objects[0].x = INT32_MIN;
         d.objects[0].y = INT32_MAX;
         // Bonus values at both inclusive limits, -100000 and 100000, plus zero; 100001 is refused
         // in UnwritableCases.
         d.objects[3].value = -100000;
         d.objects.push_back(object(-1, -2, 100000, "bonus", "carrot", nullptr, "none", ""));
         d.objects.push_back(object(0, 0, 0, "bonus", "carrot", nullptr, "none", ""));
     },
     ""},
    // The loader keeps the empty text for a word it does not know.
    {"UnknownDirections",
     [](StageDescription& d) {
         // The enemy and one wall get empty directions, and each gives one "Direction:  is
         // unknown" line when loaded back. "none" on objects[7] loads silently.
         d.objects[2].direction = "";
         d.objects[5].direction = "";
         d.objects[7].direction = "none";
     },
     "Direction:  is unknown\nDirection:  is unknown\n"},
    // A wall takes the material of the environment before it.
    {"WallsOfOtherMaterials",
     [](StageDescription& d) {
         // Consecutive walls with three different materials, one of them empty, are followed by a
         // fourth wall whose material differs from the one before it.
         d.objects[5].material = "Obsidian";
         d.objects[6].material = "";
         d.objects[7].material = "Brown";
         d.objects.push_back(wall(0, 0, "west", "Obsidian"));
     },
     ""},
    {"WallsBeforeAndAfterOtherObjects",
     [](StageDescription& d) {
         // A wall comes first, a bunny after the others, and a wall last on the same tile (6, 5).
         // Object order must survive even when walls are separated by other objects.
         d.objects.insert(d.objects.begin(), wall(6, 5, "east", "GreenPlastic"));
         d.objects.push_back(object(1, 1, 0, "bunny", "bunny", "bunny_high", "north", "White"));
         d.objects.push_back(wall(6, 5, "west", "GreenPlastic"));
     },
     ""},
    // Types the stage does not act on, and element kinds under other types.
    {"ObjectsTheGameDoesNotPlace",
     [](StageDescription& d) {
         // Adds a wall and a bonus with high meshes, an object of type "tree", a bunny without a
         // high mesh, and an enemy with an empty high mesh flagged present. The stage does not
         // place these shapes, but they must still round trip.
         d.objects.push_back(object(1, 1, 0, "wall", "hedge", "hedge", "north", "Brown"));
         d.objects.push_back(object(1, 2, 0, "bonus", "carrot", "carrot", "none", "RedFlat"));
         d.objects.push_back(object(1, 3, 0, "tree", "bark", nullptr, "east", ""));
         d.objects.push_back(object(1, 4, 0, "bunny", "bunny", nullptr, "east", "White"));
         d.objects.push_back(object(1, 5, 0, "enemy", "beetle", "", "west", "RedFlat"));
     },
     ""},
    // Alike objects apart in the list stay apart, in their order.
    {"AlikeObjectsAndTreesApart",
     [](StageDescription& d) {
         // Adds a moved copy of the first bunny and an exact copy of the bonus. Also adds a third
         // tree with a new trunk, a fourth with the usual textures, and a repeated ground texture.
         d.objects.push_back(d.objects[0]);
         d.objects.back().x = 6;
         d.objects.push_back(d.objects[3]);
         d.trees.push_back(tree(9.0f, 0.0f, 9.0f, "leaves", "oak"));
         d.trees.push_back(tree(-9.0f, 0.0f, 9.0f, "leaves", "bark"));
         d.groundTextures.push_back("tile_grass_light");
     },
     ""},
    {"NothingSet", [](StageDescription& d) { d = StageDescription(); }, ""},
    {"AtTheLoadersLimits",
     [](StageDescription& d) {
         // Pushes each limit to its edge: 255-character texts, 4096 objects and 256 trees, each
         // one below the case UnwritableCases refuses.
         const std::string longest(255, 'n');
         // The longest text in everyField() is "tile_grass_light" at 16 characters, so adding 235
         // keeps every name at or under 251.
         appendToEveryName(d, std::string(255 - 20, 'n'));
         d.name = longest;
         // Cycles copies of the first eight objects using size % 8, giving each copy an x equal to
         // its index plus one so no two added copies are alike.
         while (d.objects.size() < 4096) {
             d.objects.push_back(d.objects[static_cast<std::size_t>(d.objects.size()) % 8]);
             d.objects.back().x = static_cast<std::int32_t>(d.objects.size());
         }
         // Adds trees spaced 0.1 apart on x until there are 256.
         while (d.trees.size() < 256) {
             d.trees.push_back(
                 tree(static_cast<float>(d.trees.size()) * 0.1f, 0.0f, -7.0f, "leaves", "bark"));
         }
     },
     ""},
};

class TrickyStage : public testing::TestWithParam<StageCase> {
protected:
    void TearDown() override { clearFault(); }
};

// writable() must accept the changed description before readBack writes it. The read-back stage
// must raise no fault, print exactly the expected messages and differ in no field.
TEST_P(TrickyStage, ReadsBackFieldForField) {
    StageDescription d = everyField();
    GetParam().change(d);
    std::string error;
    ASSERT_TRUE(StageWriter::writable(d, error)) << error;
    std::string messages;
    const StageDescription back = readBack(d, messages);
    EXPECT_FALSE(faultPending());
    EXPECT_EQ(messages, GetParam().expected);
    EXPECT_EQ(stageDifference(d, back), "");
}

INSTANTIATE_TEST_SUITE_P(Table, TrickyStage, testing::ValuesIn(TrickyCases), caseName);

// ---------------------------------------------------------------------------
// Descriptions that have no file: the loader would refuse or change them.

const StageCase UnwritableCases[] = {
    {"NameOfTwoHundredFiftySixCharacters",
     [](StageDescription& d) { d.name = std::string(256, 'n'); },
     "name: longer than 255 characters"},
    {"LongTrunkTexture",
     [](StageDescription& d) { d.trees[1].trunkTexture = std::string(300, 't'); },
     "trees[1].trunkTexture: longer than 255 characters"},
    {"ControlCharacter", [](StageDescription& d) { d.objects[4].material = "Br\x01own"; },
     "objects[4].material: not UTF-8 of characters XML can carry"},
    {"NulCharacter", [](StageDescription& d) { d.groundTextures[1] += std::string(1, '\0'); },
     "groundTextures[1]: not UTF-8 of characters XML can carry"},
    {"CutUtf8", [](StageDescription& d) { d.name = "Caf\xC3"; },
     "name: not UTF-8 of characters XML can carry"},
    {"OverlongUtf8", [](StageDescription& d) { d.wallShader = "\xC0\xAF"; },
     "wallShader: not UTF-8 of characters XML can carry"},
    {"Surrogate", [](StageDescription& d) { d.objects[0].mesh = "\xED\xA0\x80"; },
     "objects[0].mesh: not UTF-8 of characters XML can carry"},
    {"NotACharacter", [](StageDescription& d) { d.objects[2].type = "\xEF\xBF\xBE"; },
     "objects[2].type: not UTF-8 of characters XML can carry"},
    {"BeyondUnicode", [](StageDescription& d) { d.objects[2].highMesh = "\xF4\x90\x80\x80"; },
     "objects[2].highMesh: not UTF-8 of characters XML can carry"},
    {"NotANumber",
     [](StageDescription& d) { d.bunnySpeed = std::numeric_limits<double>::quiet_NaN(); },
     "bunnySpeed: not finite as a 32-bit float"},
    {"BeyondTheFloats", [](StageDescription& d) { d.enemyScale = 3.5e38; },
     "enemyScale: not finite as a 32-bit float"},
    {"TreeAtInfinity",
     [](StageDescription& d) { d.trees[0].z = -std::numeric_limits<float>::infinity(); },
     "trees[0].z: not finite as a 32-bit float"},
    {"BonusBeyondTheLimit", [](StageDescription& d) { d.objects[3].value = 100001; },
     "objects[3].value: 100001 is not between -100000 and 100000"},
    {"ValueOnAnEnemy", [](StageDescription& d) { d.objects[2].value = 5; },
     "objects[2].value: only a bonus without a high mesh has one"},
    {"ValueOnABonusWithAHighMesh",
     [](StageDescription& d) {
         // The bonus already has value 100, so giving it a high mesh turns that value into one
         // writable() refuses.
         d.objects[3].hasHighMesh = true;
         d.objects[3].highMesh = "carrot";
     },
     "objects[3].value: only a bonus without a high mesh has one"},
    {"HighMeshWithoutTheFlag", [](StageDescription& d) { d.objects[4].highMesh = "burrow"; },
     "objects[4].highMesh: named without hasHighMesh"},
    {"UnknownDirectionWord", [](StageDescription& d) { d.objects[6].direction = "up"; },
     "objects[6].direction: \"up\" is not a direction word"},
    {"TooManyObjects",
     [](StageDescription& d) {
         const ObjectDescription first = d.objects[0];
         // 4097 objects, one past the 4096 limit.
         d.objects.resize(4097, first);
     },
     "objects: more than 4096"},
    {"TooManyTrees",
     [](StageDescription& d) {
         const TreeDescription first = d.trees[0];
         // 257 trees, one past the 256 limit.
         d.trees.resize(257, first);
     },
     "trees: more than 256"},
};

class UnwritableStage : public testing::TestWithParam<StageCase> {};

// save() must report writable()'s reason after "Unable to write <path>: " and create nothing in
// the folder, not even a temporary.
TEST_P(UnwritableStage, IsRefusedAndNothingIsSaved) {
    StageDescription d = everyField();
    // The cases cover over-long texts, bytes that are not UTF-8 of characters XML can carry,
    // non-finite floats, out-of-range values, a value where none belongs, a high mesh without its
    // flag, an unknown direction word, and lists over their limits.
    GetParam().change(d);
    std::string error;
    EXPECT_FALSE(StageWriter::writable(d, error));
    EXPECT_EQ(error, GetParam().expected);

    const ScratchDirectory dir;
    const std::string path = dir.path("stage.xml");
    EXPECT_FALSE(StageWriter::save(d, path, error));
    EXPECT_EQ(error, "Unable to write " + path + ": " + GetParam().expected);
    EXPECT_EQ(folderNames(dir.path()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableStage, testing::ValuesIn(UnwritableCases), caseName);

// ---------------------------------------------------------------------------
// The comparison every round trip above rests on tells each field apart.

const StageCase DifferenceCases[] = {
    {"XSize", [](StageDescription& d) { d.xSize = 8; }, "xSize: 7 against 8"},
    {"YSize", [](StageDescription& d) { d.ySize = 0; }, "ySize: 6 against 0"},
    {"NorthArrows", [](StageDescription& d) { d.northArrows = 0; }, "northArrows: 1 against 0"},
    {"SouthArrows", [](StageDescription& d) { d.southArrows = 0; }, "southArrows: 2 against 0"},
    {"EastArrows", [](StageDescription& d) { d.eastArrows = 0; }, "eastArrows: 3 against 0"},
    {"WestArrows", [](StageDescription& d) { d.westArrows = 0; }, "westArrows: -1 against 0"},
    {"Name", [](StageDescription& d) { d.name = ""; }, "name: \"Meadow Run\" against \"\""},
    {"BunnyShader", [](StageDescription& d) { d.bunnyShader = "x"; },
     "bunnyShader: \"Toon\" against \"x\""},
    {"EnemyShader", [](StageDescription& d) { d.enemyShader = "x"; },
     "enemyShader: \"Plain\" against \"x\""},
    {"WallShader", [](StageDescription& d) { d.wallShader = "x"; },
     "wallShader: \"Stone\" against \"x\""},
    {"BunnyScale", [](StageDescription& d) { d.bunnyScale = std::nextafter(0.75, 1.0); },
     "bunnyScale: 0.75 against 0.7500000000000001"},
    {"BunnySpeed", [](StageDescription& d) { d.bunnySpeed = 0.0; }, "bunnySpeed: 0.05 against 0"},
    {"EnemyScale", [](StageDescription& d) { d.enemyScale = 1.0; }, "enemyScale: 0.7 against 1"},
    {"EnemySpeed", [](StageDescription& d) { d.enemySpeed = 0.0; }, "enemySpeed: 0.04 against 0"},
    {"BonusScale", [](StageDescription& d) { d.bonusScale = 1.0; }, "bonusScale: 0.6 against 1"},
    {"BonusRotate", [](StageDescription& d) { d.bonusRotate = 0.0; }, "bonusRotate: 4.5 against 0"},
    {"WallMaterial", [](StageDescription& d) { d.wallMaterial = ""; },
     "wallMaterial: \"GreenPlastic\" against \"\""},
    {"ObjectCount", [](StageDescription& d) { d.objects.pop_back(); },
     "objects count: 8 against 7"},
    {"ObjectX", [](StageDescription& d) { d.objects[1].x = 0; }, "objects[1].x: 5 against 0"},
    {"ObjectY", [](StageDescription& d) { d.objects[1].y = 0; }, "objects[1].y: 4 against 0"},
    {"ObjectValue", [](StageDescription& d) { d.objects[3].value = 0; },
     "objects[3].value: 100 against 0"},
    {"ObjectType", [](StageDescription& d) { d.objects[4].type = "bonus"; },
     "objects[4].type: \"goal\" against \"bonus\""},
    {"ObjectMesh", [](StageDescription& d) { d.objects[2].mesh = ""; },
     "objects[2].mesh: \"beetle\" against \"\""},
    {"ObjectHasHighMesh", [](StageDescription& d) { d.objects[0].hasHighMesh = false; },
     "objects[0].hasHighMesh: true against false"},
    {"ObjectHighMesh", [](StageDescription& d) { d.objects[0].highMesh = "bunny"; },
     "objects[0].highMesh: \"bunny_high\" against \"bunny\""},
    {"ObjectDirection", [](StageDescription& d) { d.objects[5].direction = "none"; },
     "objects[5].direction: \"north\" against \"none\""},
    {"ObjectMaterial", [](StageDescription& d) { d.objects[7].material = ""; },
     "objects[7].material: \"GreenPlastic\" against \"\""},
    {"TreeCount", [](StageDescription& d) { d.trees.push_back(TreeDescription()); },
     "trees count: 2 against 3"},
    {"TreeX", [](StageDescription& d) { d.trees[0].x = 5.0f; }, "trees[0].x: -5 against 5"},
    {"TreeY", [](StageDescription& d) { d.trees[1].y = -0.0f; }, "trees[1].y: 0 against -0"},
    {"TreeZ", [](StageDescription& d) { d.trees[1].z = 3.0f; }, "trees[1].z: 3.25 against 3"},
    {"TreeLeafTexture", [](StageDescription& d) { d.trees[1].leafTexture = "bark"; },
     "trees[1].leafTexture: \"leaves\" against \"bark\""},
    {"TreeTrunkTexture", [](StageDescription& d) { d.trees[0].trunkTexture = "leaves"; },
     "trees[0].trunkTexture: \"bark\" against \"leaves\""},
    {"GroundTextureCount", [](StageDescription& d) { d.groundTextures.clear(); },
     "groundTextures count: 2 against 0"},
    {"GroundTexture", [](StageDescription& d) { d.groundTextures[1] = "tile_soil"; },
     "groundTextures[1]: \"tile_grass_dark\" against \"tile_soil\""},
};

class StageDifference : public testing::TestWithParam<StageCase> {};

// The unchanged description must first compare equal to itself, so each case's single change is
// the only difference. Reals are printed with enough digits to tell neighbours apart:
// nextafter(0.75, 1.0) shows as 0.7500000000000001, and 0 and -0 on trees[1].y are reported as
// different.
TEST_P(StageDifference, NamesTheFieldThatDiffers) {
    const StageDescription expected = everyField();
    EXPECT_EQ(stageDifference(expected, expected), "");
    StageDescription actual = expected;
    GetParam().change(actual);
    EXPECT_EQ(stageDifference(expected, actual), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StageDifference, testing::ValuesIn(DifferenceCases), caseName);

// ---------------------------------------------------------------------------
// Saving: the file whole or not at all.

class StageSave : public testing::Test {
protected:
    // Saving after a failed load could otherwise find a fault still pending from an earlier test.
    void TearDown() override { clearFault(); }

    // Each test gets its own scratch folder and a fresh everyField() description.
    const ScratchDirectory dir;
    const StageDescription description = everyField();
};

// On success, save() leaves error untouched, writes exactly write()'s text and leaves only
// stage.xml in the folder. The saved file then loads without messages to the same description.
TEST_F(StageSave, WritesTheStageAndNothingBesideIt) {
    const std::string path = dir.path("stage.xml");
    std::string error = "left over";
    ASSERT_TRUE(StageWriter::save(description, path, error)) << error;
    EXPECT_EQ(error, "left over");
    EXPECT_EQ(fileText(path), StageWriter::write(description));
    EXPECT_EQ(folderNames(dir.path()), std::set<std::string>{"stage.xml"});

    std::string messages;
    EXPECT_EQ(stageDifference(description, loadCapturing(path, messages)), "");
    EXPECT_EQ(messages, "");
}

// The old 20000-byte file is longer than the new text, so any leftover tail would show.
// Permissions 0640 must carry over to the replacement; st_mode & 07777 compares only the
// permission bits.
TEST_F(StageSave, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    const std::string path = dir.write("stage.xml", std::string(20000, 'x'));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(StageWriter::save(description, path, error)) << error;
    EXPECT_EQ(fileText(path), StageWriter::write(description));
    struct stat saved;
    ASSERT_EQ(stat(path.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    EXPECT_EQ(folderNames(dir.path()), std::set<std::string>{"stage.xml"});
}

// A missing parent, a file used as a parent, and a path that is a folder must each fail with the
// system's reason text. Each must leave the folder, the file and the empty subfolder as they were.
TEST_F(StageSave, APlaceThatCannotTakeTheFileIsReportedAndLeftAsItWas) {
    dir.write("file.txt", "not a folder");
    fs::create_directory(dir.path("folder"));
    const std::set<std::string> before = folderNames(dir.path());
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {dir.path("missing/stage.xml"), "No such file or directory"},
        {dir.path("file.txt/stage.xml"), "Not a directory"},
        {dir.path("folder"), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(StageWriter::save(description, c.path, error));
        EXPECT_EQ(error, "Unable to write " + c.path + ": " + c.why);
        EXPECT_EQ(folderNames(dir.path()), before);
        EXPECT_EQ(fileText(dir.path("file.txt")), "not a folder");
        EXPECT_TRUE(fs::is_empty(dir.path("folder")));
    }
}

TEST_F(StageSave, AFolderWithoutWritePermissionIsReported) {
    // The superuser can write into a read-only folder, so the expected refusal would not happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold the superuser back";
    }
    const std::string folder = dir.path("read_only");
    fs::create_directory(folder);
    // 0555 removes write permission from the folder; save must fail with Permission denied and
    // leave the folder empty.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    std::string error;
    EXPECT_FALSE(StageWriter::save(description, folder + "/stage.xml", error));
    EXPECT_EQ(error, "Unable to write " + folder + "/stage.xml: Permission denied");
    EXPECT_TRUE(fs::is_empty(folder));
    // Write permission is given back so the scratch folder's contents can be removed.
    chmod(folder.c_str(), 0755);
}

// A write that fails part-way (here the process's file size limit, as a full
// disk would) leaves the old file as it was and no part of the new one.
TEST_F(StageSave, AWriteThatFailsPartWayKeepsTheOldFile) {
    const std::string path = dir.write("stage.xml", "the old stage");
    const std::string text = StageWriter::write(description);
    // The text must exceed the 256-byte file size limit set below, so the write is cut off
    // part-way.
    ASSERT_GT(text.size(), 256u);

    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 256;
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal makes the write fail with EFBIG instead, reported as "File too large".
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved = StageWriter::save(description, path, error);
    // The limit and the handler are restored before any expectation, so later tests run without
    // them.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "Unable to write " + path + ": File too large");
    // The old content must be unchanged, with no temporary file left beside it.
    EXPECT_EQ(fileText(path), "the old stage");
    EXPECT_EQ(folderNames(dir.path()), std::set<std::string>{"stage.xml"});
}

} // namespace
