/*
 * Builds Stage objects from generated stage XML and checks the board, fences, boundaries, placed
 * objects, the two kinds of reset and the fatal exits for refused files. Each test fills a
 * StageText, has a StageFixture write it to a file, and constructs a Stage from that path; the
 * fixture's registry supplies the meshes compared against. Refused stages are built inside
 * EXPECT_EXIT after exitOnFaults(), so the exit code and message come from a child process.
 * StageResets lays arrows and runs ticks in its constructor, so each of its tests starts from the
 * same played state.
 */
#include "assets/asset_registry.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "tests/stage/stage_fixture.h"
#include "tests/support/exact_match.h"
#include "tests/support/fault_exit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace {

// Compares each component with EXPECT_FLOAT_EQ, which allows a few units of rounding in the last
// place, and reports a failing component on its own.
void expectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Only the sizes differ from StageText's defaults, so the score, arrow stock and name checked at
// the end are the values the default text yields.
TEST(StageBoard, TilesRunWestToEastAndSouthToNorth) {
    StageFixture fixture;
    StageText text;
    text.xSize = 4;
    text.ySize = 3;
    Stage stage(fixture.writeStage("board.xml", text.xml()).c_str());

    // tiles is indexed by column first: the outer vector holds one entry per xSize column, and
    // each column holds ySize tiles.
    ASSERT_EQ(stage.tiles.size(), 4u);
    ASSERT_EQ(stage.tiles[0].size(), 3u);
    // Column i sits at x = i - (4 - 1) / 2, giving -1.5 to 1.5, and row j at z = (3 - 1) / 2 - j,
    // giving 1 to -1. Row 0 is therefore the southern row at positive z, and northward steps go
    // toward negative z.
    const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    const float zs[] = {1.0f, 0.0f, -1.0f};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(testing::Message() << "tile " << i << ", " << j);
            const Tile& tile = stage.tiles[i][j];
            expectVector(tile.centre, xs[i], 0.0f, zs[j]);
            EXPECT_EQ(tile.size, 1.0f);
            expectVector(tile.normal, 0.0f, 1.0f, 0.0f);
            // A checkerboard of the two ground textures.
            EXPECT_EQ(tile.texture, (i + j) % 2 == 0 ? 11u : 12u);
            // Before any arrow is laid, the shown texture equals baseTexture; the resetAll test
            // relies on texture being put back to this value.
            EXPECT_EQ(tile.baseTexture, tile.texture);
            EXPECT_EQ(tile.material.shininess, White.shininess);
            EXPECT_EQ(tile.material.diffuse[0], White.diffuse[0]);
        }
    }
    // The corners are the centre (-1.5, 0, 1) moved half a unit on x and z. They are listed low x
    // low z, low x high z, high x high z, high x low z.
    const Tile& southWest = stage.tiles[0][0];
    expectVector(southWest.corners[0], -2.0f, 0.0f, 0.5f);
    expectVector(southWest.corners[1], -2.0f, 0.0f, 1.5f);
    expectVector(southWest.corners[2], -1.0f, 0.0f, 1.5f);
    expectVector(southWest.corners[3], -1.0f, 0.0f, 0.5f);
    // A fresh stage has score 0 and a stock of 3, 2, 1 and 0 arrows for north, south, east and
    // west.
    EXPECT_EQ(stage.score, 0);
    EXPECT_EQ(stage.arrowsLeft[NORTH], 3);
    EXPECT_EQ(stage.arrowsLeft[SOUTH], 2);
    EXPECT_EQ(stage.arrowsLeft[EAST], 1);
    EXPECT_EQ(stage.arrowsLeft[WEST], 0);
    EXPECT_EQ(stage.description.name, "Fixture");
}

// With a single ground texture listed there is no checkerboard: every tile gets that one texture,
// expected here as id 12.
TEST(StageBoard, OneGroundTextureCoversEveryTile) {
    StageFixture fixture;
    StageText text;
    text.groundTextures = "<texture>grass_b</texture>";
    Stage stage(fixture.writeStage("one.xml", text.xml()).c_str());
    for (const auto& column : stage.tiles) {
        for (const Tile& tile : column) {
            EXPECT_EQ(tile.texture, 12u);
        }
    }
}

// A 5 by 5 board has 20 outer tile edges, five per side, and each gets one fence. Fences go into
// scenery only, so walls stays empty.
TEST(StageBoard, FencesStandOnEveryEdgeInBuildOrder) {
    StageFixture fixture;
    StageText text;
    text.xSize = 5;
    text.ySize = 5;
    Stage stage(fixture.writeStage("fences.xml", text.xml()).c_str());

    ASSERT_EQ(stage.scenery.size(), 20u);
    EXPECT_TRUE(stage.walls.empty());
    // Tile [0][0] at (-2, 0, 2) gets its south fence, then its west fence.
    // The fence mesh is half a unit high and rests on the board.
    expectVector(stage.scenery[0]->position, -2.0f, 0.25f, 2.5f);
    EXPECT_EQ(stage.scenery[0]->direction, SOUTH);
    expectVector(stage.scenery[1]->position, -2.5f, 0.25f, 2.0f);
    EXPECT_EQ(stage.scenery[1]->direction, WEST);
    // Counts the fences per side. The switch then checks that each fence lies on the board's outer
    // line for its side, at plus or minus 2.5, half a tile beyond the outermost centres at plus or
    // minus 2.
    int perEdge[4] = {0, 0, 0, 0};
    for (const auto& fence : stage.scenery) {
        ++perEdge[fence->direction];
        EXPECT_EQ(fence->material, &Brown);
        const Vector3& p = fence->position;
        switch (fence->direction) {
        case NORTH:
            EXPECT_FLOAT_EQ(p.z, -2.5f);
            break;
        case SOUTH:
            EXPECT_FLOAT_EQ(p.z, 2.5f);
            break;
        case EAST:
            EXPECT_FLOAT_EQ(p.x, 2.5f);
            break;
        case WEST:
            EXPECT_FLOAT_EQ(p.x, -2.5f);
            break;
        case NONE:
            ADD_FAILURE() << "a fence without a direction";
            break;
        }
    }
    EXPECT_EQ(perEdge[NORTH], 5);
    EXPECT_EQ(perEdge[SOUTH], 5);
    EXPECT_EQ(perEdge[EAST], 5);
    EXPECT_EQ(perEdge[WEST], 5);
}

// A single tile gets its fences in the order south, north, east, west, matching tile [0][0] of the
// 5 by 5 board getting south before west.
TEST(StageBoard, OneTileHasFourFencesAndFourEdgeBoxes) {
    StageFixture fixture;
    StageText text;
    text.xSize = 1;
    text.ySize = 1;
    Stage stage(fixture.writeStage("tiny.xml", text.xml()).c_str());
    ASSERT_EQ(stage.scenery.size(), 4u);
    const Direction order[] = {SOUTH, NORTH, EAST, WEST};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(stage.scenery[k]->direction, order[k]);
    }

    // West, east, north, south: each 0.1 thick along its edge, one unit high.
    ASSERT_EQ(stage.boundaries.size(), 4u);
    // Expected x and z of each boundary box's position and scale; the y position of 0.5 and the y
    // scale of 1 are the same for every box.
    struct Box {
        float px, pz, sx, sz;
    };
    const Box boxes[] = {
        {-0.5f, 0.0f, 0.2f, 2.0f},
        {0.5f, 0.0f, 0.2f, 2.0f},
        {0.0f, -0.5f, 2.0f, 0.2f},
        {0.0f, 0.5f, 2.0f, 0.2f},
    };
    // Each box sits on one edge of the board, which spans -0.5 to 0.5, and at scale 2 it reaches
    // past both ends of that edge.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const GameObject& box = *stage.boundaries[k];
        EXPECT_EQ(box.mesh, fixture.registry().findMesh("empty"));
        expectVector(box.position, boxes[k].px, 0.5f, boxes[k].pz);
        expectVector(box.scale, boxes[k].sx, 1.0f, boxes[k].sz);
    }
}

// Material names are matched exactly: an empty name and the lower-case "white" both fall back to
// DefaultGrey. The single wall at (0, 0) joins the fences in scenery, so every piece there is
// checked.
TEST(StageBoard, FenceMaterialFollowsTheWallMaterial) {
    struct Case {
        const char* name;
        const Material* material;
    };
    const Case cases[] = {
        {"White", &White}, {"Obsidian", &Obsidian}, {"", &DefaultGrey}, {"white", &DefaultGrey}};
    StageFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageText text;
        text.wallMaterial = c.name;
        text.body = wallAt("north", 0, 0);
        Stage stage(fixture.writeStage("material.xml", text.xml()).c_str());
        for (const auto& piece : stage.scenery) {
            EXPECT_EQ(piece->material, c.material);
        }
    }
}

// On a 4 by 5 board, columns start at x = -(4 - 1) / 2 = -1.5 and rows at z = (5 - 1) / 2 = 2, and
// a position (x, y) maps to (startX + x, startZ - y). Each object's height is half its scale so
// its box rests on the board: 0.5 gives 0.25, 0.25 gives 0.125 and 0.75 gives 0.375.
TEST(StagePlacement, ActorsBonusesGoalsAndWallsTakeTheirPlaces) {
    StageFixture fixture;
    StageText text;
    text.xSize = 4;
    text.ySize = 5;
    text.bunnyScale = 0.5;
    text.bunnySpeed = 0.0625;
    text.enemyScale = 0.25;
    text.enemySpeed = 0.1;
    text.bonusScale = 0.75;
    text.bonusRotate = 7.5;
    text.body = agentAt("bunny", "north", 1, 0) + agentAt("enemy", "west", 3, 4) +
                bonusAt(25, 2, 2) + goalAt(0, 4) + wallAt("east", 2, 3) + wallAt("up", 1, 1);
    // Standard error is captured across the construction so that both direction messages can be
    // checked exactly.
    testing::internal::CaptureStderr();
    Stage stage(fixture.writeStage("objects.xml", text.xml()).c_str());
    // The loader reports the unknown side and keeps an empty direction, which
    // the placement reports again as it turns nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Direction: up is unknown\nGameObject: direction  not recognized\n");

    const float startX = -1.5f;
    const float startZ = 2.0f;

    ASSERT_EQ(stage.bunnies.size(), 1u);
    const CelShadedObject& bunny = *stage.bunnies[0];
    EXPECT_TRUE(bunny.toonShaded);
    EXPECT_EQ(bunny.outlineWidth, 5.0f);
    EXPECT_EQ(bunny.mesh, fixture.registry().findMesh("cube"));
    EXPECT_EQ(bunny.altMesh, fixture.registry().findMesh("big_cube"));
    EXPECT_EQ(bunny.material, &GreenShiny);
    // Half a unit long, its box resting on the board.
    expectVector(bunny.scale, 0.5f, 0.5f, 0.5f);
    expectVector(bunny.position, startX + 1, 0.25f, startZ);
    EXPECT_EQ(bunny.direction, NORTH);
    // Velocity is the speed along the facing. North is -z, so 0.0625 becomes (0, 0, -0.0625); the
    // enemy faces west and gets -0.1 on x.
    expectVector(bunny.velocity, 0.0f, 0.0f, -0.0625f);

    ASSERT_EQ(stage.enemies.size(), 1u);
    const CelShadedObject& enemy = *stage.enemies[0];
    EXPECT_FALSE(enemy.toonShaded);
    EXPECT_EQ(enemy.outlineWidth, 5.0f);
    expectVector(enemy.scale, 0.25f, 0.25f, 0.25f);
    expectVector(enemy.position, startX + 3, 0.125f, startZ - 4);
    expectVector(enemy.velocity, -0.1f, 0.0f, 0.0f);

    ASSERT_EQ(stage.bonuses.size(), 1u);
    const Stage::BonusObject& bonus = *stage.bonuses[0];
    EXPECT_EQ(bonus.value, 25);
    EXPECT_EQ(bonus.spin, 7.5f);
    EXPECT_EQ(bonus.material, &RedFlat);
    // A bonus has no alternative mesh and no direction, and its spin comes from bonusRotate.
    EXPECT_EQ(bonus.altMesh, nullptr);
    expectVector(bonus.scale, 0.75f, 0.75f, 0.75f);
    expectVector(bonus.position, startX + 2, 0.375f, startZ - 2);
    EXPECT_EQ(bonus.direction, NONE);

    ASSERT_EQ(stage.goals.size(), 1u);
    EXPECT_EQ(stage.goals[0]->material, &BlueShiny);
    expectVector(stage.goals[0]->position, startX, 0.5f, startZ - 4);

    // 18 fences, then the two walls; the wall with no known side stays at the
    // centre of its tile.
    ASSERT_EQ(stage.scenery.size(), 20u);
    ASSERT_EQ(stage.walls.size(), 2u);
    EXPECT_EQ(stage.walls[0], stage.scenery[18].get());
    EXPECT_EQ(stage.walls[1], stage.scenery[19].get());
    EXPECT_EQ(stage.walls[0]->material, &Brown);
    EXPECT_EQ(stage.walls[0]->direction, EAST);
    // Wall (2, 3) has its tile centre at x = -1.5 + 2 = 0.5 and z = 2 - 3 = -1. Facing east moves
    // it half a tile to x = 1.0, which is startX + 2.5.
    expectVector(stage.walls[0]->position, startX + 2.5f, 0.25f, startZ - 3);
    EXPECT_EQ(stage.walls[1]->direction, NONE);
    expectVector(stage.walls[1]->position, startX + 1, 0.25f, startZ - 1);

    // Goals and walls are made once; the description keeps the others.
    ASSERT_EQ(stage.description.objects.size(), 3u);
    EXPECT_EQ(stage.description.objects[0].type, "bunny");
    EXPECT_EQ(stage.description.objects[1].type, "enemy");
    EXPECT_EQ(stage.description.objects[2].type, "bonus");
}

// A goals element of type "rock" and an agent of type "ghost" add nothing to goals, bunnies or
// enemies. Scenery holds only the 12 fences of a 3 by 3 board, and both objects stay in the
// description.
TEST(StagePlacement, OtherTypesJoinNoList) {
    StageFixture fixture;
    StageText text;
    text.body = "<goals type=\"rock\" mesh=\"cube\"><position x=\"1\" y=\"1\"/></goals>"
                "<agent type=\"ghost\" mesh=\"cube\" highmesh=\"big_cube\">"
                "<position x=\"0\" y=\"0\"/></agent>";
    Stage stage(fixture.writeStage("other.xml", text.xml()).c_str());
    EXPECT_TRUE(stage.goals.empty());
    EXPECT_TRUE(stage.bunnies.empty());
    EXPECT_TRUE(stage.enemies.empty());
    EXPECT_EQ(stage.scenery.size(), 12u);
    EXPECT_EQ(stage.description.objects.size(), 2u);
}

// Starting from the centre (2, -1): south adds half a tile on z, north subtracts it, east adds on
// x and west subtracts. "South" and "" are not side words, so the object stays at the centre. The
// y coordinate is never changed.
TEST(StagePlacement, PlaceOnTileSideMovesHalfATileOutward) {
    struct Case {
        const char* side;
        float x, z;
    };
    const Case cases[] = {{"south", 2.0f, -0.5f}, {"north", 2.0f, -1.5f}, {"east", 2.5f, -1.0f},
                          {"west", 1.5f, -1.0f},  {"South", 2.0f, -1.0f}, {"", 2.0f, -1.0f}};
    Utility::EmptyMesh mesh;
    Tile tile;
    tile.centre = Vector3(2.0f, 0.0f, -1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        GameObject object(&mesh);
        object.position = Vector3(2.0f, 0.5f, -1.0f);
        Stage::placeOnTileSide(c.side, tile, object);
        expectVector(object.position, c.x, 0.5f, c.z);
    }
}

// The board is 3 by 3, so startX = -1 and startZ = 1. The bunny at (1, 0) facing north starts at
// (0, 0.25, 1), and the bonus worth 40 sits at (1, 1).
class StageResets : public testing::Test {
protected:
    StageResets() {
        StageText text;
        text.body = agentAt("bunny", "north", 1, 0) + bonusAt(40, 1, 1) + goalAt(2, 2) +
                    wallAt("west", 0, 2);
        stage = std::make_unique<Stage>(fixture.writeStage("resets.xml", text.xml()).c_str());
        // Two arrows laid, then a run that collects the bonus.
        layArrow(*stage, 2, 0, NORTH, 201);
        layArrow(*stage, 0, 1, SOUTH, 202);
        Vector3* focus = nullptr;
        // Sixteen ticks are enough for the bunny to reach the bonus, as TheRunCollectedTheBonus
        // checks.
        runTicks(*stage, 16, focus);
    }

    StageFixture fixture;
    std::unique_ptr<Stage> stage;
};

// After the run, the bonus is gone from bonuses and its 40 points are in score.
TEST_F(StageResets, TheRunCollectedTheBonus) {
    EXPECT_TRUE(stage->bonuses.empty());
    EXPECT_EQ(stage->score, 40);
}

// restart puts bunnies and bonuses back at their start and zeroes score. It keeps the laid arrows,
// their tile textures and the reduced stock (north 3 to 2, south 2 to 1). Scenery stays at 12
// fences plus 1 wall across two restarts.
TEST_F(StageResets, RestartBringsActorsBackAndKeepsArrows) {
    stage->restart();
    ASSERT_EQ(stage->bonuses.size(), 1u);
    EXPECT_EQ(stage->bonuses[0]->value, 40);
    ASSERT_EQ(stage->bunnies.size(), 1u);
    expectVector(stage->bunnies[0]->position, 0.0f, 0.25f, 1.0f);
    EXPECT_EQ(stage->bunnies[0]->direction, NORTH);
    EXPECT_EQ(stage->score, 0);
    EXPECT_EQ(stage->arrows.size(), 2u);
    EXPECT_EQ(stage->tiles[2][0].texture, 201u);
    EXPECT_EQ(stage->tiles[0][1].texture, 202u);
    EXPECT_EQ(stage->arrowsLeft[NORTH], 2);
    EXPECT_EQ(stage->arrowsLeft[SOUTH], 1);
    // Goals and walls are not made again.
    EXPECT_EQ(stage->goals.size(), 1u);
    EXPECT_EQ(stage->walls.size(), 1u);
    EXPECT_EQ(stage->scenery.size(), 13u);
    stage->restart();
    EXPECT_EQ(stage->goals.size(), 1u);
    EXPECT_EQ(stage->scenery.size(), 13u);
    EXPECT_EQ(stage->bunnies.size(), 1u);
    EXPECT_EQ(stage->bonuses.size(), 1u);
}

// resetAll also empties arrows, restores each tile's texture from baseTexture and refills the
// stock. The arrow tiles show the checkerboard again: [2][0] has an even i + j and gets 11, while
// [0][1] is odd and gets 12.
TEST_F(StageResets, ResetAllAlsoClearsArrowsTilesAndStock) {
    stage->resetAll();
    EXPECT_EQ(stage->bonuses.size(), 1u);
    EXPECT_EQ(stage->bunnies.size(), 1u);
    EXPECT_EQ(stage->score, 0);
    EXPECT_TRUE(stage->arrows.empty());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(stage->tiles[i][j].texture, stage->tiles[i][j].baseTexture);
        }
    }
    EXPECT_EQ(stage->tiles[2][0].texture, 11u);
    EXPECT_EQ(stage->tiles[0][1].texture, 12u);
    EXPECT_EQ(stage->arrowsLeft[NORTH], 3);
    EXPECT_EQ(stage->arrowsLeft[SOUTH], 2);
    EXPECT_EQ(stage->arrowsLeft[EAST], 1);
    EXPECT_EQ(stage->arrowsLeft[WEST], 0);
    EXPECT_EQ(stage->goals.size(), 1u);
    EXPECT_EQ(stage->walls.size(), 1u);
}

// One refused stage: the board size, ground texture elements and body for StageText, plus the text
// expected after the file path.
struct RefusedCase {
    const char* name;
    int xSize;
    int ySize;
    const char* groundTextures;
    const char* body;
    // Printed after the path.
    const char* message;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// A size of 0 on either side gives the empty-board message; -2 is expected under the 256-tile
// message, and 257 is one past that limit. Positions must lie in 0 to size - 1, so x 3 on a 3-wide
// board, y -1, and y 2 on a 2-deep board are each outside.
const RefusedCase RefusedCases[] = {
    {"NoColumns", 0, 3, "<texture>grass_a</texture>", "", " : the board has no rows or columns\n"},
    {"NoRows", 3, 0, "<texture>grass_a</texture>", "", " : the board has no rows or columns\n"},
    {"NegativeSize", -2, 3, "<texture>grass_a</texture>", "",
     " : the board is larger than 256 tiles on a side\n"},
    {"TooWide", 3, 257, "<texture>grass_a</texture>", "",
     " : the board is larger than 256 tiles on a side\n"},
    {"NoGroundTexture", 3, 3, "", "", " : no ground texture defined\n"},
    {"BunnyEastOfTheBoard", 3, 3, "<texture>grass_a</texture>",
     "<agent type='bunny' mesh='cube' highmesh='cube'><position x='3' y='0'/></agent>",
     " : bunny at (3, 0) is outside the board\n"},
    {"GoalSouthOfTheBoard", 3, 3, "<texture>grass_a</texture>",
     "<goals type='goal' mesh='cube'><position x='1' y='-1'/></goals>",
     " : goal at (1, -1) is outside the board\n"},
    {"WallNorthOfTheBoard", 4, 2, "<texture>grass_a</texture>",
     "<gametile><position x='0' y='2'/><wall mesh='slab'>east</wall></gametile>",
     " : wall at (0, 2) is outside the board\n"},
};

class RefusedStage : public testing::TestWithParam<RefusedCase> {};

// The Stage is built inside the death-test child after exitOnFaults(), so the exit with code 255
// happens there. The message expected is the full path followed by the case's text.
TEST_P(RefusedStage, EndsWithOneLineNamingTheFile) {
    StageFixture fixture;
    StageText text;
    text.xSize = GetParam().xSize;
    text.ySize = GetParam().ySize;
    text.groundTextures = GetParam().groundTextures;
    text.body = GetParam().body;
    const std::string path = fixture.writeStage("refused.xml", text.xml());
    EXPECT_EXIT(
        {
            exitOnFaults();
            Stage stage(path.c_str());
        },
        testing::ExitedWithCode(255), exactly(path + GetParam().message));
}

// Each instance is named after the case's name field, which must stay a valid test name.
INSTANTIATE_TEST_SUITE_P(Table, RefusedStage, testing::ValuesIn(RefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// Each case expects exit code 255 and a message naming the unresolved name, with no file path.
// "Cube" fails even though "cube" exists, so names are matched case by case. The ground-texture
// case fails on its second entry after the first one resolved.
TEST(RefusedNames, UnknownMeshOrTextureEndsTheBuild) {
    struct Case {
        std::string body;
        std::string groundTextures;
        std::string message;
    };
    const Case cases[] = {
        {"<bonus mesh='carrot' value='1'><position x='0' y='0'/></bonus>",
         "<texture>grass_a</texture>", "\nFatal error: unable to find mesh, carrot\n"},
        {"<agent type='enemy' mesh='cube' highmesh='Cube'><position x='0' y='0'/></agent>",
         "<texture>grass_a</texture>", "\nFatal error: unable to find mesh, Cube\n"},
        {"", "<texture>grass_a</texture><texture>sand</texture>",
         "\nFatal error: unable to find texture, sand\n"},
        {"<trees leaf='leaves' trunk='oak'><worldposition x='5' y='0' z='5'/></trees>",
         "<texture>grass_a</texture>", "\nFatal error: unable to find texture, oak\n"},
        // The leaf is looked up before the trunk.
        {"<trees leaf='maple' trunk='oak'><worldposition x='5' y='0' z='5'/></trees>",
         "<texture>grass_a</texture>", "\nFatal error: unable to find texture, maple\n"},
    };
    StageFixture fixture;
    for (const Case& c : cases) {
        StageText text;
        text.body = c.body;
        text.groundTextures = c.groundTextures;
        const std::string path = fixture.writeStage("names.xml", text.xml());
        EXPECT_EXIT(
            {
                exitOnFaults();
                Stage stage(path.c_str());
            },
            testing::ExitedWithCode(255), exactly(c.message));
    }
}

// Each tile looks its ground texture up before the fence mesh, so with both
// missing the ground texture is the one named.
TEST(RefusedNames, AMissingGroundTextureIsNamedBeforeAMissingFence) {
    StageFixture fixture;
    // Replaces the mesh list with one naming only cube before withoutFence is built, so that
    // registry lacks the fence mesh while the ground texture sand is also missing.
    std::ofstream("data/meshes.txt") << "cube data/cube.txt plyxmesh\n";
    AssetRegistry withoutFence;
    StageText text;
    text.groundTextures = "<texture>sand</texture>";
    const std::string path = fixture.writeStage("fenceless.xml", text.xml());
    EXPECT_EXIT(
        {
            exitOnFaults();
            Stage stage(path.c_str(), &withoutFence);
        },
        testing::ExitedWithCode(255), exactly("\nFatal error: unable to find texture, sand\n"));
}

} // namespace
