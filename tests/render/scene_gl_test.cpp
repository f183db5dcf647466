// The board, the trees, the ground and the whole scene drawn from a small stage
// under a real context: pick names read back from a selection pass, geometry
// read back in feedback mode, and pixels read back from a rendered frame.
#include "render/board.h"
#include "render/camera.h"
#include "render/gl_capabilities.h"
#include "render/scene.h"
#include "render/scenery_cache.h"
#include "render/tree.h"

#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/material.h"
#include "assets/mesh.h"
#include "stage/stage.h"
#include "stage/stage_description.h"

#include "tests/render/read_pixel.h"
#include "tests/support/bmp_file.h"
#include "tests/support/gl_context.h"
#include "tests/support/scratch_directory.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A 4 x 4 BMP of one colour (rows of 12 bytes need no padding).
std::string solidBmp(const Rgb& colour) {
    std::string bgr;
    for (int p = 0; p < 4 * 4; ++p)
        for (int c = 2; c >= 0; --c)
            bgr += static_cast<char>(colour[c]);
    return bmpFile(4, 4, bgr);
}

std::string boxMesh(float side) {
    std::ostringstream out;
    int n = 1;
    const float h = side / 2;
    for (float x : {-h, h})
        for (float y : {-h, h})
            for (float z : {-h, h})
                out << "Vertex " << n++ << " " << x << " " << y << " " << z << "\n";
    // Outward-wound, two triangles a side.
    const int quads[6][4] = {{5, 7, 8, 6}, {1, 2, 4, 3}, {3, 4, 8, 7},
                             {1, 5, 6, 2}, {2, 6, 8, 4}, {1, 3, 7, 5}};
    int f = 1;
    for (const auto& q : quads) {
        out << "Face " << f++ << " " << q[0] << " " << q[1] << " " << q[2] << "\n";
        out << "Face " << f++ << " " << q[0] << " " << q[2] << " " << q[3] << "\n";
    }
    return out.str();
}

// The whole 64 x 64 test window, row by row from the bottom.
std::vector<Rgb> windowPixels() {
    std::vector<Rgb> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.push_back(readPixel(x, y));
    return pixels;
}

const Rgb TileColour{200, 60, 40};
const Rgb GrassColour{40, 200, 60};
const Rgb Sky{0, 0, 255};

// A content set and a stage in a temporary directory, loaded with the GL
// context current so the textures and lists are real.
class Scene : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        previous = std::filesystem::current_path();
        dir.write("data/textures.txt", "tile data/tile.bmp 21\ngrasscartoon data/grass.bmp 22\n"
                                       "leaves data/leaves.bmp 23\nsolid_leaves data/solid.bmp 24\n"
                                       "bark data/bark.bmp 25\n");
        dir.write("data/tile.bmp", solidBmp(TileColour));
        dir.write("data/grass.bmp", solidBmp(GrassColour));
        // Magenta is the transparent colour.
        dir.write("data/leaves.bmp", solidBmp({255, 0, 255}));
        dir.write("data/solid.bmp", solidBmp({255, 255, 0}));
        dir.write("data/bark.bmp", solidBmp({120, 80, 40}));
        dir.write("data/meshes.txt",
                  "cube data/cube.txt plyxmesh\nfence data/fence.txt plyxmesh\n");
        dir.write("data/cube.txt", boxMesh(1.0f));
        dir.write("data/fence.txt", boxMesh(0.2f));
        std::filesystem::current_path(dir.path());
        fillDataPaths();
        registry = std::make_unique<AssetRegistry>();
        assetRegistry = registry.get();
    }

    void TearDown() override {
        stage.reset();
        assetRegistry = nullptr;
        registry.reset();
        releaseDataPaths();
        std::filesystem::current_path(previous);
    }

    void load(int columns, int rows, const std::string& body = "") {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\"?>\n<level>\n"
            << "<stage xSize=\"" << columns << "\" ySize=\"" << rows << "\" name=\"Scene\"/>\n"
            << "<arrows north=\"1\" south=\"1\" east=\"1\" west=\"1\"/>\n"
            << "<shaders bunny=\"Toon\" enemy=\"Toon\" wall=\"Toon\"/>\n"
            << "<environment bunnyScale=\"0.6\" bunnySpeed=\"0.05\" enemyScale=\"0.6\" "
               "enemySpeed=\"0.05\" bonusScale=\"0.5\" bonusRotate=\"10\" wallMaterial=\"Brown\">"
               "<texture>tile</texture></environment>\n"
            << body << "</level>\n";
        stage = std::make_unique<Stage>(dir.write("data/stages/scene.xml", xml.str()).c_str());
        setupStageCamera(rows);
        buildGrassList(*stage);
    }

    // One in-game frame of the stage on a sky-blue clear, in the game's state,
    // finished; what the objects print while drawing is swallowed.
    void drawSceneFrame() {
        glClearColor(Sky[0] / 255.0f, Sky[1] / 255.0f, Sky[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The game's display turns texturing on before every frame.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glDisable(GL_BLEND);
        perspective();
        testing::internal::CaptureStderr();
        drawScene(*stage, GL_RENDER);
        testing::internal::GetCapturedStderr();
        glFinish();
    }

    // The shell's in-game projection, for the 64 x 64 test window.
    static void perspective() {
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(75.0, 1.0, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The names of the hit records of one selection pass over the scene, drawn
    // with the given mode.
    std::vector<GLuint> selectionNames(GLint drawMode) {
        GLuint buffer[512];
        glSelectBuffer(512, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        perspective();
        drawScene(*stage, drawMode);
        const GLint hits = glRenderMode(GL_RENDER);
        std::vector<GLuint> names;
        GLuint* record = buffer;
        for (GLint h = 0; h < hits; ++h) {
            const GLuint depth = record[0];
            if (depth > 0)
                names.push_back(record[3 + depth - 1]);
            record += 3 + depth;
        }
        return names;
    }

    // The vertices of every polygon drawn by a list, in window coordinates of a
    // large orthographic view from above: (x, z) of the world.
    static std::vector<std::vector<std::array<float, 2>>> feedbackPolygons(GLuint list) {
        static GLfloat buffer[200000];
        glViewport(0, 0, 64, 64);
        glFeedbackBuffer(200000, GL_2D, buffer);
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-32, 32, -32, 32, -32, 32);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Looking down: world z becomes window -y.
        glRotatef(90, 1, 0, 0);
        glCallList(list);
        const GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        std::vector<std::vector<std::array<float, 2>>> polygons;
        for (GLint k = 0; k < used;) {
            const GLfloat token = buffer[k++];
            if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buffer[k++]);
                std::vector<std::array<float, 2>> polygon;
                for (int v = 0; v < count; ++v, k += 2)
                    polygon.push_back({buffer[k] - 32.0f, -(buffer[k + 1] - 32.0f)});
                polygons.push_back(polygon);
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                k += 1;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return polygons;
    }

    ScratchDirectory dir;
    std::filesystem::path previous;
    std::unique_ptr<AssetRegistry> registry;
    std::unique_ptr<Stage> stage;
};

TEST_F(Scene, ASelectionPassNamesEveryTileThenTheScenery) {
    load(3, 6);
    // Column by column, row by row within a column: the Cantor pairing of
    // (i, j) offset by 1000, then 500 for the fences after the tiles.
    const std::vector<GLuint> expected = {1000, 1002, 1005, 1009, 1014, 1020, 1001,
                                          1004, 1008, 1013, 1019, 1026, 1003, 1007,
                                          1012, 1018, 1025, 1033, 500};
    EXPECT_EQ(selectionNames(GL_SELECT), expected);
}

TEST_F(Scene, TilesAreNamedOnlyWhenDrawnForSelection) {
    load(3, 6);
    // Drawn in render mode inside a selection pass, the tiles keep the name
    // already on the stack; only the scenery's 500 is loaded.
    EXPECT_EQ(selectionNames(GL_RENDER), (std::vector<GLuint>{0, 500}));
}

TEST_F(Scene, PickingLeavesTheTreesOut) {
    load(2, 2,
         "<trees leaf=\"solid_leaves\" trunk=\"bark\"><worldposition x=\"6\" y=\"0\" "
         "z=\"0\"/></trees>\n");
    // A view of the tree alone, well east of the board.
    auto treeHits = [&](GLint drawMode) {
        GLuint buffer[64];
        glSelectBuffer(64, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(5, 7, -1, 3, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        drawBoard(*stage, drawMode);
        const GLint hits = glRenderMode(GL_RENDER);
        return hits > 0 ? buffer[3] : 0u;
    };
    EXPECT_EQ(treeHits(GL_RENDER), 500u);
    EXPECT_EQ(treeHits(GL_SELECT), 0u);
}

TEST_F(Scene, TheGroundIsASquareSizedByTheColumnsAlone) {
    load(8, 5);
    const auto polygons = feedbackPolygons(grassList);
    ASSERT_FALSE(polygons.empty());
    float low[2] = {1e9f, 1e9f};
    float high[2] = {-1e9f, -1e9f};
    for (const auto& polygon : polygons)
        for (const auto& v : polygon)
            for (int a = 0; a < 2; ++a) {
                low[a] = std::min(low[a], v[a]);
                high[a] = std::max(high[a], v[a]);
            }
    EXPECT_NEAR(low[0], -12.0f, 0.01f);
    EXPECT_NEAR(high[0], 12.0f, 0.01f);
    EXPECT_NEAR(low[1], -12.0f, 0.01f);
    EXPECT_NEAR(high[1], 12.0f, 0.01f);

    glDisable(GL_LIGHTING);
    glCallList(grassList);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Scene, EachStageStartReplacesTheGroundList) {
    load(3, 3);
    const GLuint first = grassList;
    ASSERT_TRUE(glIsList(first));
    buildGrassList(*stage);
    EXPECT_NE(grassList, 0u);
    EXPECT_TRUE(glIsList(grassList));
    // The old name is either gone or handed out again for the new ground.
    EXPECT_TRUE(grassList == first || !glIsList(first));
}

TEST_F(Scene, DrawingATileLeavesTexturingOff) {
    load(2, 2);
    glEnable(GL_TEXTURE_2D);
    drawTile(stage->tiles[0][0]);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat mode = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, static_cast<GLfloat>(GL_COMBINE));
}

TEST_F(Scene, TreesBranchSixWaysAtEveryLevel) {
    load(2, 2);
    TreeDescription description;
    description.leafTexture = "leaves";
    description.trunkTexture = "bark";
    Tree tree(description, *registry);

    std::vector<std::size_t> polygons;
    for (int depth = 0; depth <= 3; ++depth) {
        releaseTreeLists(tree);
        buildTreeLists(tree, depth);
        polygons.push_back(feedbackPolygons(tree.treeList).size());
    }
    const std::size_t leaf = polygons[0];
    ASSERT_GT(leaf, 0u);
    const std::size_t segment = polygons[1] - 6 * leaf;
    // A 10-slice cylinder of one stack without caps (that it looks like the
    // 10-stack one is held below).
    EXPECT_EQ(segment, 20u);
    EXPECT_EQ(polygons[2], 7 * segment + 36 * leaf);
    EXPECT_EQ(polygons[3], 43 * segment + 216 * leaf);
}

TEST_F(Scene, ATreeDeletesItsListsWhenItGoes) {
    load(2, 2,
         "<trees leaf=\"leaves\" trunk=\"bark\"><worldposition x=\"2\" y=\"0\" "
         "z=\"-2\"/></trees>\n");
    ASSERT_EQ(stage->trees.size(), 1u);
    const Tree& tree = *stage->trees[0];
    EXPECT_EQ(tree.position.x, 2.0f);
    EXPECT_EQ(tree.position.y, 0.0f);
    EXPECT_EQ(tree.position.z, -2.0f);
    const GLuint lists[3] = {tree.trunkList, tree.leafList, tree.treeList};
    for (GLuint list : lists)
        EXPECT_TRUE(glIsList(list));
    stage.reset();
    for (GLuint list : lists)
        EXPECT_FALSE(glIsList(list));
}

TEST_F(Scene, OnlyOpaqueLeafTexelsAreDrawn) {
    load(2, 2);
    for (const char* leaves : {"leaves", "solid_leaves"}) {
        TreeDescription description;
        description.leafTexture = leaves;
        description.trunkTexture = "bark";
        Tree tree(description, *registry);
        releaseTreeLists(tree);
        buildTreeLists(tree, 0);

        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glCallList(tree.treeList);
        glFinish();
        int drawn = 0;
        for (int y = 0; y < 64; y += 2)
            for (int x = 0; x < 64; x += 2)
                drawn += readPixel(x, y) != Sky;
        if (std::string(leaves) == "leaves")
            EXPECT_EQ(drawn, 0) << "transparent leaf texels were drawn";
        else
            EXPECT_GT(drawn, 0) << "the opaque leaf card is missing";
        glEnable(GL_LIGHTING);
    }
}

TEST_F(Scene, TheLightStaysFixedInTheWorld) {
    load(3, 6);
    for (const Vector3 eye : {Vector3(-1.3f, 6.0f, 1.1f), Vector3(4, 2, -3), Vector3(0, 9, 0.5f)}) {
        camera.eye = eye;
        perspective();
        drawScene(*stage, GL_RENDER);
        GLfloat view[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        GLfloat light[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, light);
        // Stored in eye space: the world direction turned by the view.
        for (int row = 0; row < 3; ++row) {
            const float expected = view[row] * LightPosition[0] + view[4 + row] * LightPosition[1] +
                                   view[8 + row] * LightPosition[2];
            EXPECT_NEAR(light[row], expected, 1e-4f) << "row " << row;
        }
        EXPECT_EQ(light[3], 0.0f);
    }
}

TEST_F(Scene, AFrameShowsTheBoardTheGroundAndTheOutlinedBunny) {
    load(3, 6,
         "<agent type=\"bunny\" mesh=\"cube\" highmesh=\"cube\"><direction>north</direction>"
         "<material>White</material><position x=\"1\" y=\"2\"/></agent>\n");
    drawSceneFrame();

    int tile = 0, grass = 0, black = 0;
    for (const Rgb& c : windowPixels()) {
        // The tiles are lit; the ground is unlit, its texture as it is.
        tile += c[0] > c[1] + 40 && c[0] > c[2] + 40;
        grass += c == GrassColour;
        black += c[0] < 30 && c[1] < 30 && c[2] < 30;
    }
    EXPECT_GT(tile, 200) << "the board is missing";
    EXPECT_GT(grass, 50) << "the ground is missing";
    EXPECT_GT(black, 10) << "the bunny's outline is missing";
}

// Pixels more than a rounding step of the driver's apart.
int differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    int count = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(a[p][c] - b[p][c]) <= 2;
        count += !near;
    }
    return count;
}

// A tree, a bunny, a plainly lit enemy and bonus, which are drawn with
// whatever texturing state the frame has reached them in.
const std::string KeptSceneryStage =
    "<trees leaf=\"solid_leaves\" trunk=\"bark\"><worldposition x=\"1.5\" y=\"0\" "
    "z=\"-1\"/></trees>\n<agent type=\"bunny\" mesh=\"cube\" highmesh=\"cube\">"
    "<direction>north</direction><material>White</material><position x=\"1\" "
    "y=\"2\"/></agent>\n"
    "<agent type=\"enemy\" mesh=\"cube\" highmesh=\"cube\"><direction>east</direction>"
    "<material>White</material><position x=\"2\" y=\"1\"/></agent>\n"
    "<bonus mesh=\"cube\" value=\"100\"><direction>none</direction>"
    "<material>White</material><position x=\"0\" y=\"0\"/></bonus>\n";

// Each road the kept scenery can take: the core framebuffer entry points and
// the EXT ones of OpenGL 2.1 drivers.
class KeptScenery : public Scene, public testing::WithParamInterface<FramebufferEntryPoints> {
protected:
    void SetUp() override {
        Scene::SetUp();
        // The entry points are GLEW's.
        initGlCapabilities();
        if (!framebufferEntryPointsOffered(GetParam()))
            GTEST_SKIP() << "the driver does not offer these entry points";
        useFramebufferEntryPoints(GetParam());
    }

    void TearDown() override {
        useFramebufferEntryPoints(offeredFramebufferEntryPoints());
        keepStillActors(false);
        setSceneryCache(true);
        Scene::TearDown();
    }
};

TEST_P(KeptScenery, FramesStartingFromTheKeptSceneryShowWhatDrawingItAllShows) {
    const std::string body = KeptSceneryStage;
    load(4, 4, body);
    auto frame = [&](bool kept) {
        setSceneryCache(kept);
        drawSceneFrame();
        return windowPixels();
    };
    // The first frame of a view draws everything; the second keeps the
    // scenery and the third starts from the copy.
    auto kept = [&] {
        frame(true);
        return frame(true);
    };
    const auto everything = frame(false);
    EXPECT_EQ(differing(frame(true), everything), 0) << "the first frame of a view";
    EXPECT_EQ(differing(frame(true), everything), 0) << "the frame that keeps the scenery";
    EXPECT_EQ(differing(frame(true), everything), 0) << "a frame from the kept scenery";

    // The copy is what the frame starts from: scenery taken away unseen stays.
    auto trees = std::move(stage->trees);
    stage->trees.clear();
    EXPECT_EQ(differing(frame(true), everything), 0);
    EXPECT_GT(differing(frame(false), everything), 20) << "the tree should show";
    stage->trees = std::move(trees);

    // A press on the board draws the scene for selection, binding the tiles'
    // pictures; the next frame from the copy must not draw the bonus and the
    // enemy through the last of them.
    kept();
    selectionNames(GL_SELECT);
    EXPECT_EQ(differing(frame(true), everything), 0) << "the frame after a selection pass";

    // An arrow laid shows at once, and so does the next frame from the copy.
    const auto before = kept();
    stage->tiles[1][1].texture = stage->registry->findTexture("solid_leaves")->textureId;
    const auto arrow = frame(true);
    EXPECT_GT(differing(arrow, before), 5);
    EXPECT_EQ(differing(arrow, frame(false)), 0) << "the frame the arrow was laid in";
    EXPECT_EQ(differing(kept(), arrow), 0) << "after the arrow was laid";

    // Actors standing still are kept with the scenery, and one that moves is
    // drawn where it stands now.
    keepStillActors(true);
    const auto withActors = kept();
    EXPECT_TRUE(keptSceneryHoldsActors());
    EXPECT_EQ(differing(withActors, arrow), 0) << "the actors kept with the scenery";
    stage->enemies.front()->position.x += 1.0f;
    const auto movedEnemy = frame(true);
    EXPECT_GT(differing(movedEnemy, withActors), 20) << "the enemy should have moved";
    EXPECT_EQ(differing(movedEnemy, frame(false)), 0) << "the frame the enemy moved in";
    EXPECT_EQ(differing(kept(), movedEnemy), 0) << "after the enemy moved";
    stage->enemies.front()->position.x -= 1.0f;
    keepStillActors(false);
    EXPECT_EQ(differing(kept(), arrow), 0) << "the actors drawn anew again";
    EXPECT_FALSE(keptSceneryHoldsActors());

    // Another view is drawn anew.
    camera.eye = Vector3(-3.0f, 5.0f, 4.0f);
    const auto moved = frame(false);
    EXPECT_GT(differing(moved, everything), 100);
    EXPECT_EQ(differing(kept(), moved), 0) << "after the camera moved";

    // So is another stage seen from the same place.
    load(3, 3);
    camera.eye = Vector3(-3.0f, 5.0f, 4.0f);
    const auto other = frame(false);
    EXPECT_GT(differing(other, moved), 20);
    EXPECT_EQ(differing(kept(), other), 0) << "after a new stage";
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, KeptScenery,
                         testing::Values(FramebufferEntryPoints::Core, FramebufferEntryPoints::Ext),
                         [](const testing::TestParamInfo<FramebufferEntryPoints>& info) {
                             return info.param == FramebufferEntryPoints::Core ? "Core" : "Ext";
                         });

TEST_F(Scene, NoMeshCanBindTheKeptSceneryPicture) {
    initGlCapabilities();
    useFramebufferEntryPoints(offeredFramebufferEntryPoints());
    // The names the driver may hand out next, whether it gives a freed name
    // again or goes on from the highest, each named by a textured mesh's
    // usemtl line, which no textures list record gives.
    GLuint freed = 0;
    glGenTextures(1, &freed);
    glDeleteTextures(1, &freed);
    std::vector<std::unique_ptr<ObjMesh>> meshes;
    for (GLuint name : {freed, freed + 1}) {
        const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0 0\nusemtl " +
                                std::to_string(name) + "\nf 1/1/1 2/1/1 3/1/1\n";
        std::FILE* file = std::fopen(dir.write("textured.obj", obj).c_str(), "r");
        ASSERT_NE(file, nullptr);
        meshes.push_back(std::make_unique<ObjMesh>());
        EXPECT_EQ(meshes.back()->load(file), 0);
        std::fclose(file);
    }
    ObjMesh::currentTexture = 0;

    load(4, 4);
    drawSceneFrame();
    drawSceneFrame();
    ASSERT_NE(keptSceneryTexture(), 0u) << "the scenery should be kept";
    EXPECT_NE(keptSceneryTexture(), freed);
    EXPECT_NE(keptSceneryTexture(), freed + 1);
}

TEST_F(Scene, WithoutFramebufferObjectsEveryFrameIsDrawnWhole) {
    initGlCapabilities();
    useFramebufferEntryPoints(FramebufferEntryPoints::None);
    load(4, 4, KeptSceneryStage);
    setSceneryCache(false);
    drawSceneFrame();
    const auto everything = windowPixels();
    setSceneryCache(true);
    for (int k = 0; k < 3; ++k) {
        drawSceneFrame();
        EXPECT_EQ(differing(windowPixels(), everything), 0) << "frame " << k;
    }
    EXPECT_EQ(keptSceneryTexture(), 0u) << "nothing is kept";
    // Each frame draws what is there now.
    stage->trees.clear();
    drawSceneFrame();
    EXPECT_GT(differing(windowPixels(), everything), 20) << "the tree taken away still shows";
    useFramebufferEntryPoints(offeredFramebufferEntryPoints());
}

} // namespace

namespace {

// The tree as it was drawn before its parts were carried into one frame: part
// by part under GL's own matrix stack, each segment by gluCylinder. The lists
// must show the same picture.
void drawReferenceBranch(GLUquadric* quadric, GLuint bark, GLuint leaves, int depth) {
    if (depth == 0) {
        glNormal3f(0.0f, 0.0f, -14.0f);
        glBindTexture(GL_TEXTURE_2D, leaves);
        glAlphaFunc(GL_GEQUAL, 1.0f);
        glEnable(GL_ALPHA_TEST);
        glPushMatrix();
        glTranslatef(4.0f, 10.0f, 0.0f);
        glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
        glScalef(20.0f, 20.0f, 20.0f);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {-0.5f, 1.0f}};
        const float texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            glTexCoord2fv(texCoords[k]);
            glVertex3f(corners[k][0], corners[k][1], 0.0f);
        }
        glEnd();
        glPopMatrix();
        glDisable(GL_ALPHA_TEST);
        return;
    }
    glPushMatrix();
    glScalef(0.7f, 0.7f, 0.7f);
    glBindTexture(GL_TEXTURE_2D, bark);
    glPushMatrix();
    glTranslatef(0.0f, 5.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -5.0f);
    gluCylinder(quadric, 1.0, 1.0, 10.0, 10, 10);
    glPopMatrix();
    glTranslatef(0.0f, 10.0f, 0.0f);
    for (const auto& [twist, lean] : {std::pair{30.0f, 0.0f},
                                      {0.0f, 45.0f},
                                      {72.0f, 35.0f},
                                      {144.0f, 45.0f},
                                      {216.0f, 25.0f},
                                      {288.0f, 45.0f}}) {
        glPushMatrix();
        glRotatef(twist, 0.0f, 1.0f, 0.0f);
        glRotatef(lean, 0.0f, 0.0f, 1.0f);
        drawReferenceBranch(quadric, bark, leaves, depth - 1);
        glPopMatrix();
    }
    glPopMatrix();
}

// The 64 x 64 picture of a tree lit by the game's light, seen from the side
// (turned by yaw degrees) so that its box fills the view.
std::vector<Rgb> treePicture(const Tree& tree, float yaw, const std::function<void()>& draw) {
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float reach = std::max({tree.boundsMax.x, -tree.boundsMin.x, tree.boundsMax.z,
                                  -tree.boundsMin.z, tree.boundsMax.y / 2});
    glOrtho(-reach, reach, -0.1, 2 * reach, -2 * reach, 2 * reach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glLightfv(GL_LIGHT0, GL_POSITION, LightPosition);
    // The game's state: lit, flat, depth-tested, so the order parts come in
    // makes no difference.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    draw();
    glPopAttrib();
    glFinish();
    return windowPixels();
}

// Every distinct vertex a drawing sends, as window x and y of a 1000-pixel
// view of the tree and its texture coordinates, rounded to a grid.
std::set<std::array<long, 4>> feedbackVertices(const std::function<void()>& draw) {
    static GLfloat buffer[1 << 20];
    glViewport(0, 0, 1000, 1000);
    glFeedbackBuffer(1 << 20, GL_3D_COLOR_TEXTURE, buffer);
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -1, 5, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GT(used, 0) << "feedback buffer overflow";
    std::set<std::array<long, 4>> vertices;
    // x, y, z, RGBA, then s, t, r, q.
    constexpr int VertexSize = 11;
    for (GLint k = 0; k < used;) {
        const GLfloat token = buffer[k++];
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const int count = static_cast<int>(buffer[k++]);
        for (int v = 0; v < count; ++v, k += VertexSize) {
            const GLfloat* at = buffer + k;
            vertices.insert({std::lround(at[0] * 20), std::lround(at[1] * 20),
                             std::lround(at[7] * 200), std::lround(at[8] * 200)});
        }
    }
    return vertices;
}

} // namespace

// A tree of the stages' depth with opaque leaves, and the same tree drawn the
// way it was before its parts were carried into one frame.
class TreeScene : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        load(2, 2);
        TreeDescription description;
        description.leafTexture = "solid_leaves";
        description.trunkTexture = "bark";
        tree = std::make_unique<Tree>(description, *registry);
        quadric = gluNewQuadric();
        gluQuadricTexture(quadric, GL_TRUE);
        gluQuadricNormals(quadric, GLU_SMOOTH);
    }

    void TearDown() override {
        gluDeleteQuadric(quadric);
        tree.reset();
        Scene::TearDown();
    }

    void drawReference() const {
        applyMaterial(White);
        glScalef(0.1f, 0.1f, 0.1f);
        drawReferenceBranch(quadric, tree->trunkTexture, tree->leafTexture, tree->depth);
    }

    std::unique_ptr<Tree> tree;
    GLUquadric* quadric = nullptr;
};

TEST_F(TreeScene, TheTreeListsShowTheTreeAsDrawnPartByPart) {
    for (const float yaw : {0.0f, 130.0f}) {
        const auto expected = treePicture(*tree, yaw, [&] { drawReference(); });
        const auto drawn = treePicture(*tree, yaw, [&] { glCallList(tree->treeList); });
        int treePixels = 0;
        int different = 0;
        for (std::size_t p = 0; p < drawn.size(); ++p) {
            treePixels += expected[p] != Sky;
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(drawn[p][c] - expected[p][c]) <= 4;
            different += !near;
        }
        EXPECT_GT(treePixels, 400) << "the tree should fill much of the view, yaw " << yaw;
        // Rounding may move an edge by a pixel here and there.
        EXPECT_LE(different, 4) << "yaw " << yaw;
    }
}

TEST_F(TreeScene, ATreesBoxHoldsEveryPartAndNoMore) {
    const Vector3 lo = tree->boundsMin;
    const Vector3 hi = tree->boundsMax;
    ASSERT_LT(lo.x, hi.x);
    ASSERT_LT(lo.y, hi.y);
    ASSERT_LT(lo.z, hi.z);
    // Feedback through a view twice the box's size: every vertex must lie in
    // the box, and the box must reach no further than the vertices do.
    static GLfloat buffer[400000];
    glViewport(0, 0, 1000, 1000);
    glFeedbackBuffer(400000, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const Vector3 size = hi - lo;
    glOrtho(lo.x - size.x / 2, hi.x + size.x / 2, lo.y - size.y / 2, hi.y + size.y / 2,
            -(hi.z + size.z / 2), -(lo.z - size.z / 2));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(tree->treeList);
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);
    float low[3] = {1e9f, 1e9f, 1e9f};
    float high[3] = {-1e9f, -1e9f, -1e9f};
    for (GLint k = 0; k < used;) {
        const GLfloat token = buffer[k++];
        ASSERT_EQ(token, GL_POLYGON_TOKEN);
        const int count = static_cast<int>(buffer[k++]);
        for (int v = 0; v < count; ++v, k += 3) {
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], buffer[k + a]);
                high[a] = std::max(high[a], buffer[k + a]);
            }
        }
    }
    // Back to the tree's frame: the box spans window 250..750 on x and y and
    // depth 0.25..0.75 (window z grows away from the eye, against the frame's z).
    const float boxLow[3] = {lo.x, lo.y, lo.z};
    const float boxSize[3] = {size.x, size.y, size.z};
    for (int a = 0; a < 3; ++a) {
        const float scale = a < 2 ? 1000.0f : 1.0f;
        const float from = (a < 2 ? low[a] : scale - high[a]) / scale;
        const float to = (a < 2 ? high[a] : scale - low[a]) / scale;
        const float partsLow = boxLow[a] + (from * 2 - 0.5f) * boxSize[a];
        const float partsHigh = boxLow[a] + (to * 2 - 0.5f) * boxSize[a];
        const float slack = 0.01f * boxSize[a];
        EXPECT_NEAR(partsLow, boxLow[a], slack) << "axis " << a;
        EXPECT_NEAR(partsHigh, boxLow[a] + boxSize[a], slack) << "axis " << a;
    }
}

TEST_F(TreeScene, TheTreeListsSendTheVerticesOfTheTreeDrawnPartByPart) {
    const auto expected = feedbackVertices([&] { drawReference(); });
    const auto sent = feedbackVertices([&] { glCallList(tree->treeList); });
    ASSERT_GT(expected.size(), 1000u);
    // Each vertex must have its match one grid step away at most: a value on
    // the edge of a step may round either way.
    auto unmatched = [](const auto& from, const auto& in) {
        int count = 0;
        for (const auto& v : from) {
            bool found = false;
            for (int step = 0; step < 81 && !found; ++step) {
                std::array<long, 4> near = v;
                for (int a = 0, rest = step; a < 4; ++a, rest /= 3)
                    near[a] += rest % 3 - 1;
                found = in.count(near) > 0;
            }
            count += !found;
        }
        return count;
    };
    // The lists draw each segment as one stack where the reference draws ten:
    // every vertex they send is one of the reference's, and every vertex of
    // the reference at the ends of a segment (t 0 or 1) or on a leaf is sent.
    std::set<std::array<long, 4>> ends;
    for (const auto& v : expected) {
        if (v[3] == 0 || v[3] == 200)
            ends.insert(v);
    }
    EXPECT_EQ(unmatched(sent, expected), 0);
    EXPECT_EQ(unmatched(ends, sent), 0);
}
