/*
 * Drives StageLoader::load over small stage files written into a scratch directory, and checks
 * both the StageDescription it returns and the exact text it writes on standard error. Fatal
 * faults are tried in death tests, where exitOnFaults makes the first fault end the child process.
 * Mild faults and field values are checked in-process through loadCapturing. Both case tables feed
 * value-parameterised suites whose test names come from each case's name field. The last test
 * takes the in-process path without the exiting handler: the fault stays pending until clearFault,
 * and the loader hands back what it read before the fault.
 */
#include "assets/fault.h"
#include "stage/stage_loader.h"
#include "tests/support/exact_match.h"
#include "tests/support/fault_exit.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Wraps element fragments in a root element and writes them as a stage file.
std::string writeStage(const ScratchDirectory& dir, const std::string& body) {
    // The body goes inside a level root after an XML declaration, so callers pass only element
    // fragments. Every call uses the file name stage.xml, so a second call in the same directory
    // replaces the first file. Callers load the returned string as the path.
    return dir.write("stage.xml", "<?xml version=\"1.0\"?>\n<level>\n" + body + "\n</level>\n");
}

// Loads path, keeping what the loader wrote on standard error.
StageDescription loadCapturing(const std::string& path, std::string& messages) {
    // Capture starts before the load and ends right after it, so messages holds only what the
    // loader printed. The description is returned by value once capture has stopped.
    testing::internal::CaptureStderr();
    StageDescription description = StageLoader::load(path.c_str());
    messages = testing::internal::GetCapturedStderr();
    return description;
}

// A stage-file fragment and everything the loader prints for it.
struct FileCase {
    // Becomes the test name through caseName, so it must be unique in its table and use only
    // letters, digits and underscores.
    const char* name;
    // Elements placed between the level tags by writeStage.
    std::string body;
    // The whole standard-error text, compared exactly, every trailing newline included; an empty
    // string means the load prints nothing.
    std::string messages;
};

// text, count times over.
std::string repeated(const std::string& text, int count) {
    std::string all;
    // A count of zero or less leaves the result empty.
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// An environment element with the given bunny scale and bonus rotate.
std::string environment(const char* bunnyScale, const char* bonusRotate) {
    // The other five attributes are fixed, so the element always has the seven attributes the
    // loader counts and only the two given values vary.
    return std::string("<environment bunnyScale='") + bunnyScale +
           "' bunnySpeed='1' enemyScale='1' enemySpeed='1' bonusScale='1' bonusRotate='" +
           bonusRotate + "' wallMaterial='Brown'/>";
}

// The longest name accepted, one character under TooLongName; together they probe the
// 255-character limit from both sides.
const std::string LongestName(255, 'n');
const std::string TooLongName(256, 'n');

// Failures name the case rather than dump its bytes.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

// Names each generated test after its case, e.g.
// Table/FatalStageFile.PrintsItsMessagesAndEndsWithStatusMinusOne/StageWithFourAttributes.
std::string caseName(const testing::TestParamInfo<FileCase>& info) {
    return info.param.name;
}

// Each body yields a fault that ends the load, and messages holds everything printed up to it. In
// ObjectsBeyondTheLimit, 4095 goal positions plus the north wall make 4096 objects and the south
// wall is the 4097th; no Direction: up message appears, so the third wall is never read.
// TreesBeyondTheLimit goes past 256 only across two trees elements, 200 + 57 = 257. The value
// -3.5e38 fits a double but not a float. 4096 bonuses at 100000 each total 409,600,000, under
// 2,147,483,647.
const FileCase FatalCases[] = {
    {"StageWithFourAttributes", "<stage xSize='3' ySize='3' name='a' extra='1'/>",
     "StageLoader: not the right amount of attributes\n --> expected 3, found 4\n"},
    {"ArrowsWithThreeAttributes", "<arrows north='1' south='1' east='1'/>",
     "arrows: not the right amount of attributes\n --> expected 4, found 3\n"},
    {"ShadersWithTwoAttributes", "<shaders bunny='Toon' enemy='Toon'/>",
     "Shaders: not the right amount of attributes\n --> expected 3, found 2\n"},
    {"TreesWithThreeAttributes", "<trees leaf='l' trunk='t' kind='oak'/>",
     "trees: not the right amount of attributes\n --> expected 2, found 3\n"},
    {"EnvironmentWithSixAttributes",
     "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' enemySpeed='1' bonusScale='1' "
     "bonusRotate='1'/>",
     "environment: not the right amount of attributes\n --> expected 7, found 6\n"},
    {"AgentWithTwoAttributes", "<agent type='bunny' mesh='m'/>",
     "agent: not the right amount of attributes\n --> expected 3, found 2\n"},
    {"BonusWithThreeAttributes", "<bonus mesh='m' value='5' type='bonus'/>",
     "bonus: not the right amount of attributes\n --> expected 2, found 3\n"},
    {"GoalsWithOneAttribute", "<goals type='goal'/>",
     "goals: not the right amount of attributes\n --> expected 2, found 1\n"},
    {"GameTileWithOneAttribute", "<gametile x='1'/>",
     "GameTile: not the right amount of attributes\n --> expected 0, found 1\n"},
    {"ArrowsWithoutNorth", "<arrows nord='1' south='1' east='1' west='1'/>",
     "Arrows: no north defined\n"},
    {"ArrowsWithoutWest", "<arrows north='1' south='1' east='1' wset='1'/>",
     "Arrows: no west defined\n"},
    {"ShadersWithoutEnemy", "<shaders bunny='a' enemies='b' wall='c'/>",
     "Shaders: no enemy shader defined\n"},
    {"ShadersWithoutWall", "<shaders bunny='a' enemy='b' walls='c'/>",
     "Shaders: no wall shader defined\n"},
    {"TreesWithoutLeaf", "<trees leaves='l' trunk='t'/>", "Trees: no leaf texture defined\n"},
    {"TreesWithoutTrunk", "<trees leaf='l' trunks='t'/>", "Trees: no trunk texture defined\n"},
    {"EnvironmentWithoutBunnyScale",
     "<environment bunnyscale='1' bunnySpeed='1' enemyScale='1' enemySpeed='1' bonusScale='1' "
     "bonusRotate='1' wallMaterial='Brown'/>",
     "Environment: no bunny scale defined\n"},
    {"EnvironmentWithoutEnemySpeed",
     "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' enemyspeed='1' bonusScale='1' "
     "bonusRotate='1' wallMaterial='Brown'/>",
     "Environment: no enemy speed defined\n"},
    {"EnvironmentWithoutBonusRotate",
     "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' enemySpeed='1' bonusScale='1' "
     "bonusRotation='1' wallMaterial='Brown'/>",
     "Environment: no bonus rotate defined\n"},
    {"AgentWithoutType", "<agent kind='bunny' mesh='m' highmesh='h'/>", "agent: no type defined\n"},
    {"AgentWithoutMesh", "<agent type='bunny' meshes='m' highmesh='h'/>",
     "agent: no (normal) mesh defined\n"},
    {"AgentWithoutHighMesh", "<agent type='bunny' mesh='m' highMesh='h'/>",
     "agent: no high polygon mesh defined\n"},
    {"BonusWithoutMesh", "<bonus model='m' value='5'/>", "bonus: no mesh defined\n"},
    {"BonusWithoutValue", "<bonus mesh='m' points='5'/>", "Bonus: no bonus value defined\n"},
    {"GoalsWithoutType", "<goals kind='goal' mesh='m'/>", "goals: no type defined\n"},
    {"GoalsWithoutMesh", "<goals type='goal' model='m'/>", "goals: no mesh defined\n"},
    {"WallWithoutMesh", "<gametile><position x='1' y='1'/><wall>north</wall></gametile>",
     "Wall: no mesh\n"},
    // Messages of the elements before the fatal one come first.
    {"MildFaultsBeforeTheFatalOne",
     "<stage xSize='2' name='a' ySiz='1'/><agent type='bunny' mesh='m' highmesh='h'>"
     "<direction>up</direction><position y='0'/></agent><gametile a='1' b='2'/>",
     "StageLoader: no ySize defined\nDirection: up is unknown\nPosition: no X\n"
     "GameTile: not the right amount of attributes\n --> expected 0, found 2\n"},
    // The stage keeps its reals as 32-bit floats.
    {"InfiniteBunnyScale", environment("1e999", "1"),
     "Environment: bunny scale is not a finite number\n"},
    {"NotANumberBonusRotate", environment("1", "nan"),
     "Environment: bonus rotate is not a finite number\n"},
    {"BonusRotateBeyondTheFloats", environment("1", "-3.5e38"),
     "Environment: bonus rotate is not a finite number\n"},
    {"TreeAtInfinity",
     "<trees leaf='l' trunk='t'><worldposition x='1' y='0' z='0'/>"
     "<worldposition x='2' y='-inf' z='0'/></trees>",
     "WorldPosition: Y is not a finite number\n"},
    // Names, at most 255 characters, as in the content lists.
    {"LongStageName", "<stage xSize='2' ySize='2' name='" + TooLongName + "'/>",
     "StageLoader: name longer than 255 characters\n"},
    {"LongHighMesh",
     "<agent type='bunny' mesh='m' highmesh='" + TooLongName + "'><position x='0' y='0'/></agent>",
     "agent: high polygon mesh longer than 255 characters\n"},
    {"LongMaterial",
     "<goals type='goal' mesh='m'><material>" + TooLongName +
         "</material><position x='0' y='0'/></goals>",
     "Material: name longer than 255 characters\n"},
    {"LongGroundTexture",
     "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' "
     "enemySpeed='1' bonusScale='1' bonusRotate='1' wallMaterial='Brown'>"
     "<texture>" +
         TooLongName + "</texture></environment>",
     "Texture: name longer than 255 characters\n"},
    {"LongWallMesh",
     "<gametile><position x='0' y='0'/><wall mesh='" + TooLongName + "'>north</wall></gametile>",
     "Wall: mesh longer than 255 characters\n"},
    // Every bonus of a stage at the most either way keeps the score within
    // its 32 bits.
    {"BonusWorthTooMuch", "<bonus mesh='m' value='100001'><position x='0' y='0'/></bonus>",
     "Bonus: bonus value 100001 is not between -100000 and 100000\n"},
    {"BonusCostingTooMuch", "<bonus mesh='m' value='-2147483648'/>",
     "Bonus: bonus value -2147483648 is not between -100000 and 100000\n"},
    // Walls count as objects; the count stops at the first one too many.
    {"ObjectsBeyondTheLimit",
     "<goals type='goal' mesh='m'>" + repeated("<position x='0' y='0'/>", 4095) +
         "</goals><gametile><position x='0' y='0'/><wall mesh='w'>north</wall>"
         "<wall mesh='w'>south</wall><wall mesh='w'>up</wall></gametile>",
     "StageLoader: more than 4096 objects\n"},
    {"TreesBeyondTheLimit",
     "<trees leaf='l' trunk='t'>" + repeated("<worldposition x='5' y='0' z='5'/>", 200) +
         "</trees><trees leaf='l' trunk='t'>" + repeated("<worldposition x='5' y='0' z='5'/>", 57) +
         "</trees>",
     "Trees: more than 256 trees\n"},
};

// Empty fixture: each test needs only its FileCase parameter.
class FatalStageFile : public testing::TestWithParam<FileCase> {};

// exitOnFaults is called inside the death-test statement, so only the child process installs the
// exiting handler, and the in-process tests keep the default one. The handler's status -1 reaches
// the parent as exit code 255, the low eight bits of -1. exactly requires the child's standard
// error to equal the case's text in full.
TEST_P(FatalStageFile, PrintsItsMessagesAndEndsWithStatusMinusOne) {
    const ScratchDirectory dir;
    // The file is written before the death test starts, so the child only has to load it.
    const std::string path = writeStage(dir, GetParam().body);
    EXPECT_EXIT(
        {
            exitOnFaults();
            StageLoader::load(path.c_str());
        },
        testing::ExitedWithCode(255), exactly(GetParam().messages));
}

// Turns every FatalCases entry into its own test under the Table prefix.
INSTANTIATE_TEST_SUITE_P(Table, FatalStageFile, testing::ValuesIn(FatalCases), caseName);

TEST(StageLoaderFile, MissingFileNamesThePath) {
    const ScratchDirectory dir;
    // Nothing is written under this name, so the file is absent and the message must repeat the
    // full path the loader was given.
    const std::string path = dir.path() + "/absent.xml";
    EXPECT_EXIT(
        {
            exitOnFaults();
            StageLoader::load(path.c_str());
        },
        testing::ExitedWithCode(255), exactly("Unable to open " + path + "\n"));
}

TEST(StageLoaderFile, BrokenXmlFailsAfterHandlingWhatCameBefore) {
    const ScratchDirectory dir;
    // The reader parses ahead in chunks, so the fault sits well past the first
    // chunk for the elements before it to be handled first.
    std::string body = "<stage xSize='2' ySize='2' title='x'/>";
    // 400 copies of the 26-character decoration element put about 10,400 bytes between the stage
    // element and the bad tag. decoration is not a known element, so these copies print nothing.
    for (int i = 0; i < 400; ++i) {
        body += "<decoration kind='stone'/>";
    }
    // The oops element is never closed, so the document is malformed.
    const std::string broken = writeStage(dir, body + "<oops></level>");
    // The stage names a title instead of a name, so its mild message must come out before the
    // parse failure. The failure line starts with the path the loader was given.
    EXPECT_EXIT(
        {
            exitOnFaults();
            StageLoader::load(broken.c_str());
        },
        testing::ExitedWithCode(255),
        exactly("StageLoader: no name defined\n" + broken + " : failed to parse\n"));
}

TEST(StageLoaderFile, EmptyFileFailsToParse) {
    const ScratchDirectory dir;
    // An empty file has no root element, so parsing fails before any element and the parse message
    // is the only output.
    const std::string path = dir.write("empty.xml", "");
    EXPECT_EXIT(
        {
            exitOnFaults();
            StageLoader::load(path.c_str());
        },
        testing::ExitedWithCode(255), exactly(path + " : failed to parse\n"));
}

// These bodies give only mild faults, which print and let reading go on, so one body can yield
// several messages. StageWithoutSizes has the right count of three attributes yet reports both
// sizes. Each missing coordinate is reported on its own, so an empty position gives both no X and
// no Y. Direction names must match exactly: North is refused, and an empty wall text prints
// nothing between the two spaces. Unknown children and extra attributes on children pass silently,
// while extra attributes on top-level elements are fatal.
const FileCase MildCases[] = {
    {"StageWithoutSizes", "<stage a='1' b='2' name='x'/>",
     "StageLoader: no xSize defined\nStageLoader: no ySize defined\n"},
    {"StageWithoutName", "<stage xSize='1' ySize='2' title='x'/>",
     "StageLoader: no name defined\n"},
    {"WorldPositionWithoutCoordinates",
     "<trees leaf='l' trunk='t'><worldposition y='1'/><worldposition x='1' y='2'/></trees>",
     "WorldPosition: no X\nWorldPosition: no Z\nWorldPosition: no Z\n"},
    {"PositionWithoutCoordinates",
     "<goals type='goal' mesh='m'><position/><position x='1'/></goals>",
     "Position: no X\nPosition: no Y\nPosition: no Y\n"},
    {"UnknownDirections",
     "<goals type='goal' mesh='m'><direction>North</direction><position x='0' y='0'/></goals>"
     "<gametile><position x='1' y='1'/><wall mesh='w'>up</wall><wall mesh='w'></wall></gametile>",
     "Direction: North is unknown\nDirection: up is unknown\nDirection:  is unknown\n"},
    {"UnknownElementsAndAttributesOfChildren",
     "<stage xSize='1' ySize='1' name='x'><arrowz a='1'/></stage><goals type='g' mesh='m'>"
     "<position x='1' y='1' z='9'/><colour>red</colour></goals>",
     ""},
};

class MildStageFile : public testing::TestWithParam<FileCase> {};

// Runs in-process with the default handler. Only the captured text is compared; the returned
// description is not checked.
TEST_P(MildStageFile, PrintsItsMessagesAndGoesOn) {
    const ScratchDirectory dir;
    std::string messages;
    loadCapturing(writeStage(dir, GetParam().body), messages);
    EXPECT_EQ(messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Table, MildStageFile, testing::ValuesIn(MildCases), caseName);

// Every top-level element the loader knows, with distinct values, so a field read from the wrong
// attribute shows up. value='12points' reads as 12 from its leading digits. The last gametile has
// a position with x='abc' but no wall, so it adds no object and prints nothing.
const char* const CompleteStage = R"(
<stage xSize="5" ySize="4" name="Meadow Run"/>
<arrows north="2" south="0" east="-1" west="3"/>
<shaders bunny="Toon" enemy="Plain" wall="Stone"/>
<environment bunnyScale="0.5" bunnySpeed="0.0625" enemyScale="0.75" enemySpeed="0.05"
             bonusScale="0.4" bonusRotate="3.5" wallMaterial="Brown">
  <texture>grass_a</texture><texture>grass_b</texture><texture>grass_c</texture>
</environment>
<trees leaf="leaves" trunk="bark">
  <worldposition x="-4.5" y="0" z="2.25"/><worldposition x="6" y="0.5" z="-3"/>
</trees>
<agent type="bunny" mesh="bunny_low" highmesh="bunny_high">
  <position x="0" y="1"/><material>White</material><direction>east</direction>
  <position x="4" y="3"/>
</agent>
<bonus mesh="carrot" value="12points"><direction>none</direction><material>RedFlat</material>
  <position x="2" y="2"/></bonus>
<goals type="goal" mesh="burrow"></goals>
<gametile>
  <position x="1" y="2"/><wall mesh="hedge">east</wall>
  <position x="3" y="0"/><wall mesh="hedge">north</wall><wall mesh="rock">west</wall>
</gametile>
<gametile><position x="abc" y="3"/></gametile>
)";

TEST(StageLoaderFields, CompleteStageFillsEveryField) {
    const ScratchDirectory dir;
    std::string messages;
    const StageDescription d = loadCapturing(writeStage(dir, CompleteStage), messages);
    EXPECT_EQ(messages, "");

    EXPECT_EQ(d.xSize, 5u);
    EXPECT_EQ(d.ySize, 4u);
    EXPECT_EQ(d.name, "Meadow Run");
    EXPECT_EQ(d.northArrows, 2);
    EXPECT_EQ(d.southArrows, 0);
    EXPECT_EQ(d.eastArrows, -1);
    EXPECT_EQ(d.westArrows, 3);
    EXPECT_EQ(d.bunnyShader, "Toon");
    EXPECT_EQ(d.enemyShader, "Plain");
    EXPECT_EQ(d.wallShader, "Stone");
    EXPECT_DOUBLE_EQ(d.bunnyScale, 0.5);
    EXPECT_DOUBLE_EQ(d.bunnySpeed, 0.0625);
    EXPECT_DOUBLE_EQ(d.enemyScale, 0.75);
    EXPECT_DOUBLE_EQ(d.enemySpeed, 0.05);
    EXPECT_DOUBLE_EQ(d.bonusScale, 0.4);
    EXPECT_DOUBLE_EQ(d.bonusRotate, 3.5);
    EXPECT_EQ(d.wallMaterial, "Brown");
    // Texture children are kept in document order.
    EXPECT_EQ(d.groundTextures, (std::vector<std::string>{"grass_a", "grass_b", "grass_c"}));

    // ASSERT ends the test before indexing trees if the count is wrong.
    ASSERT_EQ(d.trees.size(), 2u);
    EXPECT_FLOAT_EQ(d.trees[0].x, -4.5f);
    EXPECT_FLOAT_EQ(d.trees[0].z, 2.25f);
    EXPECT_FLOAT_EQ(d.trees[1].y, 0.5f);
    EXPECT_FLOAT_EQ(d.trees[1].z, -3.0f);
    EXPECT_EQ(d.trees[1].leafTexture, "leaves");
    EXPECT_EQ(d.trees[1].trunkTexture, "bark");

    // Two agents from one element; a goals element without positions adds
    // nothing; walls take the coordinates of the latest position before them.
    struct Expected {
        int x, y, value;
        const char* type;
        const char* mesh;
        bool hasHighMesh;
        const char* highMesh;
        const char* direction;
        const char* material;
    };
    // The agent's direction and material come after its first position, yet both of its objects
    // get them, so they apply to the whole element rather than in order. Walls carry no material
    // of their own and take the environment's wallMaterial. The third wall shares 3, 0 with the
    // second.
    const Expected expected[] = {
        {0, 1, 0, "bunny", "bunny_low", true, "bunny_high", "east", "White"},
        {4, 3, 0, "bunny", "bunny_low", true, "bunny_high", "east", "White"},
        {2, 2, 12, "bonus", "carrot", false, "", "none", "RedFlat"},
        {1, 2, 0, "wall", "hedge", false, "", "east", "Brown"},
        {3, 0, 0, "wall", "hedge", false, "", "north", "Brown"},
        {3, 0, 0, "wall", "rock", false, "", "west", "Brown"},
    };
    // ASSERT so the loop never indexes past the objects.
    ASSERT_EQ(d.objects.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        // Labels any failure with the object's index.
        SCOPED_TRACE(k);
        const ObjectDescription& o = d.objects[k];
        EXPECT_EQ(o.x, expected[k].x);
        EXPECT_EQ(o.y, expected[k].y);
        EXPECT_EQ(o.value, expected[k].value);
        EXPECT_EQ(o.type, expected[k].type);
        EXPECT_EQ(o.mesh, expected[k].mesh);
        EXPECT_EQ(o.hasHighMesh, expected[k].hasHighMesh);
        EXPECT_EQ(o.highMesh, expected[k].highMesh);
        EXPECT_EQ(o.direction, expected[k].direction);
        EXPECT_EQ(o.material, expected[k].material);
    }
}

// Values go through leading-prefix conversion and print no message. 7x reads 7, a leading space is
// skipped, five and x read 0, and 3.9 stops at the point as 3. +2 reads 2, .5m reads 0.5, and 0x10
// is read as hexadecimal 16. An empty name and an empty wallMaterial are accepted silently.
TEST(StageLoaderFields, NumbersConvertAsTheCLibraryDoes) {
    const ScratchDirectory dir;
    std::string messages;
    const StageDescription d = loadCapturing(
        writeStage(dir, "<stage xSize='7x' ySize='-2' name=''/>"
                        "<arrows north=' 4' south='five' east='3.9' west='+2'/>"
                        "<environment bunnyScale='1e-1' bunnySpeed='.5m' enemyScale='x' "
                        "enemySpeed='-0.25' bonusScale='2' bonusRotate='0x10' wallMaterial=''/>"
                        "<goals type='goal' mesh='m'><position x='letters' y='9lives'/></goals>"),
        messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(d.xSize, 7u);
    // A negative size wraps as unsigned; the stage refuses such a board.
    EXPECT_EQ(d.ySize, 4294967294u);
    EXPECT_EQ(d.northArrows, 4);
    EXPECT_EQ(d.southArrows, 0);
    EXPECT_EQ(d.eastArrows, 3);
    EXPECT_EQ(d.westArrows, 2);
    EXPECT_DOUBLE_EQ(d.bunnyScale, 0.1);
    EXPECT_DOUBLE_EQ(d.bunnySpeed, 0.5);
    EXPECT_DOUBLE_EQ(d.enemyScale, 0.0);
    EXPECT_DOUBLE_EQ(d.enemySpeed, -0.25);
    EXPECT_DOUBLE_EQ(d.bonusRotate, 16.0);
    ASSERT_EQ(d.objects.size(), 1u);
    // letters reads 0 and 9lives reads 9.
    EXPECT_EQ(d.objects[0].x, 0);
    EXPECT_EQ(d.objects[0].y, 9);
}

// Everything up to the limits is read as it stands.
TEST(StageLoaderFields, FilesAtTheLimitsAreKeptWhole) {
    const ScratchDirectory dir;
    std::string messages;
    // The objects come to exactly 4096: 4093 agent positions, two bonuses at plus and minus
    // 100000, and one wall whose gametile has no position. There are exactly 256 trees, and plus
    // and minus 3.4e38 still lie inside the float range.
    const StageDescription d = loadCapturing(
        writeStage(dir, "<stage xSize='2' ySize='2' name='" + LongestName + "'/>" +
                            environment("3.4e38", "-3.4e38") + "<agent type='bunny' mesh='" +
                            LongestName + "' highmesh='h'><material>" + LongestName +
                            "</material>" + repeated("<position x='1' y='0'/>", 4093) +
                            "</agent><bonus mesh='c' value='100000'><position x='0' y='0'/>"
                            "</bonus><bonus mesh='c' value='-100000'><position x='0' y='1'/>"
                            "</bonus><gametile><wall mesh='w'>east</wall></gametile>"
                            "<trees leaf='l' trunk='t'>" +
                            repeated("<worldposition x='-1e38' y='0' z='1'/>", 256) + "</trees>"),
        messages);
    EXPECT_EQ(messages, "");
    // Reaching every limit exactly must leave no fault pending as well as print nothing.
    EXPECT_FALSE(faultPending());
    EXPECT_EQ(d.name, LongestName);
    EXPECT_DOUBLE_EQ(d.bunnyScale, 3.4e38);
    EXPECT_DOUBLE_EQ(d.bonusRotate, -3.4e38);
    ASSERT_EQ(d.objects.size(), 4096u);
    EXPECT_EQ(d.objects.front().mesh, LongestName);
    EXPECT_EQ(d.objects.front().material, LongestName);
    // The agent's positions take indices 0 to 4092, so index 4093 is the first bonus.
    EXPECT_EQ(d.objects[4093].value, 100000);
    EXPECT_EQ(d.objects[4094].value, -100000);
    // The wall is read last, so it is the 4096th object.
    EXPECT_EQ(d.objects.back().type, "wall");
    ASSERT_EQ(d.trees.size(), 256u);
    EXPECT_FLOAT_EQ(d.trees.back().x, -1e38f);
}

// Single-valued elements (stage, arrows, environment fields) are overwritten by later ones. Ground
// textures, trees and objects append across elements. Within one goals element, the second
// material replaces the first.
TEST(StageLoaderFields, RepeatedElementsOverwriteOrAppend) {
    const ScratchDirectory dir;
    std::string messages;
    const StageDescription d = loadCapturing(
        writeStage(dir,
                   "<stage xSize='2' ySize='2' name='first'/><stage xSize='6' ySize='3' "
                   "name='second'/>"
                   "<arrows north='1' south='1' east='1' west='1'/>"
                   "<arrows north='5' south='6' east='7' west='8'/>"
                   "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' enemySpeed='1' "
                   "bonusScale='1' bonusRotate='1' wallMaterial='Brown'><texture>a</texture>"
                   "</environment>"
                   "<environment bunnyScale='2' bunnySpeed='2' enemyScale='2' enemySpeed='2' "
                   "bonusScale='2' bonusRotate='2' wallMaterial='Obsidian'><texture>b</texture>"
                   "</environment>"
                   "<trees leaf='l1' trunk='t1'><worldposition x='1' y='0' z='0'/></trees>"
                   "<trees leaf='l2' trunk='t2'><worldposition x='2' y='0' z='0'/></trees>"
                   "<goals type='goal' mesh='g'><position x='1' y='1'/>"
                   "<material>Brown</material><material>BlueShiny</material></goals>"
                   "<goals type='goal' mesh='g'><position x='0' y='1'/></goals>"),
        messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(d.xSize, 6u);
    EXPECT_EQ(d.ySize, 3u);
    EXPECT_EQ(d.name, "second");
    EXPECT_EQ(d.northArrows, 5);
    EXPECT_EQ(d.westArrows, 8);
    EXPECT_DOUBLE_EQ(d.bonusRotate, 2.0);
    EXPECT_EQ(d.wallMaterial, "Obsidian");
    EXPECT_EQ(d.groundTextures, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(d.trees.size(), 2u);
    EXPECT_EQ(d.trees[1].leafTexture, "l2");
    ASSERT_EQ(d.objects.size(), 2u);
    EXPECT_EQ(d.objects[0].material, "BlueShiny");
    EXPECT_EQ(d.objects[1].x, 0);
}

TEST(StageLoaderFields, DefaultsForWhatTheFileLeavesOut) {
    const ScratchDirectory dir;
    std::string messages;
    // The walls are read before any environment gives a wall material; the
    // goal names neither a direction nor a material; the empty texture and
    // material children give empty texts without a message.
    const StageDescription d = loadCapturing(
        writeStage(dir, "<gametile><wall mesh='w'>south</wall></gametile>"
                        "<goals type='goal' mesh='g'><position x='2' y='3'/></goals>"
                        "<bonus mesh='c' value='1'><material/><position x='0' y='0'/></bonus>"
                        "<environment bunnyScale='1' bunnySpeed='1' enemyScale='1' "
                        "enemySpeed='1' bonusScale='1' bonusRotate='1' wallmaterial='Brown'>"
                        "<texture/></environment>"
                        "<gametile><position x='1' y='1'/><wall mesh='w'>none</wall></gametile>"),
        messages);
    EXPECT_EQ(messages, "");
    // With no stage element, the sizes stay 0 and the name stays empty.
    EXPECT_EQ(d.xSize, 0u);
    EXPECT_EQ(d.name, "");
    // The environment still loads. Its misspelt wallMaterial, unlike a missing sibling attribute,
    // brings neither a message nor a fault.
    EXPECT_DOUBLE_EQ(d.bunnyScale, 1.0);
    // The empty texture still counts as one entry.
    EXPECT_EQ(d.groundTextures, (std::vector<std::string>{""}));
    ASSERT_EQ(d.objects.size(), 4u);
    // The first wall's gametile has no position, so the wall stands at 0, 0.
    EXPECT_EQ(d.objects[0].x, 0);
    EXPECT_EQ(d.objects[0].y, 0);
    EXPECT_EQ(d.objects[0].material, "");
    EXPECT_EQ(d.objects[1].direction, "none");
    EXPECT_EQ(d.objects[1].material, "");
    EXPECT_EQ(d.objects[2].material, "");
    // An environment without a wallMaterial attribute leaves the material unset.
    EXPECT_EQ(d.objects[3].material, "");
    // none is kept as the wall's direction text with no message, unlike North or up.
    EXPECT_EQ(d.objects[3].direction, "none");
}

// Without the game's handler a fault does not end the process: the loader
// reports the first one, stops reading and hands back what it read before it,
// and the caller learns the status and goes on to the next file.
TEST(StageLoaderFault, IsReportedOnceAndLetsTheCallerGoOn) {
    const ScratchDirectory dir;
    // The arrows element has three attributes, which is fatal. The agent after it has an unknown
    // direction and no x, but neither message appears, because reading stops at the fault.
    const std::string path =
        writeStage(dir, "<stage xSize='4' ySize='2' name='First'/>"
                        "<arrows north='1' south='1' east='1'/>"
                        "<agent type='bunny' mesh='m' highmesh='h'><direction>up</direction>"
                        "<position x='1'/></agent>");
    std::string messages;
    const StageDescription partial = loadCapturing(path, messages);
    EXPECT_EQ(messages, "arrows: not the right amount of attributes\n"
                        " --> expected 4, found 3\n");
    EXPECT_TRUE(faultPending());
    // Reports -1, the same status the exiting handler ends the process with in the death tests.
    EXPECT_EQ(faultStatus(), -1);
    // The stage element came before the fault, so its sizes are kept.
    EXPECT_EQ(partial.xSize, 4u);
    // The agent came after the fault, so no object was added.
    EXPECT_TRUE(partial.objects.empty());

    // Resets the pending fault before the next load. The checks below show the second file loads
    // with nothing pending and nothing printed.
    clearFault();
    const std::string good = dir.write("good.xml", "<stage xSize='2' ySize='3' name='Next'/>");
    const StageDescription next = loadCapturing(good, messages);
    EXPECT_EQ(messages, "");
    EXPECT_FALSE(faultPending());
    EXPECT_EQ(next.name, "Next");
}

} // namespace
