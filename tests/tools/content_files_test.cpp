// The shipped content against the formats the game reads: every name the game
// asks for is listed, and every listed file exists in the form its loader
// takes. Run from the project root, after the build has generated data/.
#include "tests/tools/content_reading.h"

#include "assets/content_names.h"
#include "render/profile_reader.h"
#include "stage/stage_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const StageNames[] = {"Hedge Clippers", "Rabbit Rumble", "Garden Gauntlet",
                                  "Elite Escape",   "Polluted Path", "Forest Frolic"};

// Meshes whose whole surface is smooth: the cel outline needs their vertices
// shared, so every edge must be used by exactly two triangles.
const char* const SmoothMeshes[] = {"bunny",  "bunny_high", "beetle", "hedgehog",
                                    "carrot", "strawberry", "burrow"};

std::map<std::string, TextureRecord> texturesByName() {
    std::map<std::string, TextureRecord> byName;
    for (const TextureRecord& record : readTexturesList("data/textures.txt")) {
        byName[record.name] = record;
    }
    return byName;
}

std::map<std::string, std::pair<std::string, std::string>> meshesByName() {
    std::map<std::string, std::pair<std::string, std::string>> byName;
    for (const ListRecord& record : readWordList("data/meshes.txt", 3)) {
        if (record.fields.size() == 3) {
            byName[record.fields[0]] = {record.fields[1], record.fields[2]};
        }
    }
    return byName;
}

bool isPowerOfTwo(std::int32_t value) {
    return value > 0 && (value & (value - 1)) == 0;
}

BmpInfo textureImage(const std::string& name) {
    const auto textures = texturesByName();
    const auto found = textures.find(name);
    return found == textures.end() ? BmpInfo{} : readBmp(found->second.path);
}

std::string stagePath(int index) {
    return "data/stages/stage0" + std::to_string(index + 1) + ".xml";
}

TEST(TexturesList, NamesEveryTextureTheGameLooksUp) {
    const auto textures = texturesByName();
    for (const char* name : ContentNames::RequiredTextures) {
        EXPECT_EQ(textures.count(name), 1u) << name;
    }
}

TEST(TexturesList, GivesEveryRecordItsOwnNameAndGlTextureNumber) {
    const std::vector<TextureRecord> records = readTexturesList("data/textures.txt");
    ASSERT_FALSE(records.empty());
    std::set<std::string> names;
    std::set<int> numbers;
    for (const TextureRecord& record : records) {
        EXPECT_TRUE(names.insert(record.name).second) << "name listed twice: " << record.name;
        EXPECT_TRUE(numbers.insert(record.glNumber).second)
            << record.name << " shares texture number " << record.glNumber;
        EXPECT_GT(record.glNumber, 0) << record.name;
    }
    // Nothing left over that the record format would misread.
    EXPECT_EQ(readWordList("data/textures.txt", 3).size(), records.size());
}

TEST(TexturesList, NamesOnlyBmpFilesTheLoaderTakes) {
    for (const TextureRecord& record : readTexturesList("data/textures.txt")) {
        SCOPED_TRACE(record.path);
        const BmpInfo image = readBmp(record.path);
        ASSERT_TRUE(image.ok) << "missing or truncated";
        EXPECT_EQ(std::string(image.magic, 2), "BM");
        EXPECT_EQ(image.dataOffset, 54u);
        EXPECT_EQ(image.headerSize, 40u);
        EXPECT_EQ(image.planes, 1);
        EXPECT_EQ(image.bitsPerPixel, 24);
        EXPECT_EQ(image.compression, 0u);
        // Bottom-up rows, unpadded, in power-of-two sizes for cheap mipmaps.
        EXPECT_TRUE(isPowerOfTwo(image.width)) << image.width;
        EXPECT_TRUE(isPowerOfTwo(image.height)) << image.height;
        EXPECT_EQ(image.width % 4, 0);
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 3);
    }
}

TEST(TexturesList, FloorPicturesHaveNoTransparentTexel) {
    // Tiles are drawn before the ground, so a transparent texel on a tile
    // would show the sky: the arrows laid on tiles and the ground textures
    // the stages name must be opaque.
    std::set<std::string> floor = {"arrow_left", "arrow_right", "arrow_up", "arrow_down",
                                   "grasscartoon"};
    for (int stage = 0; stage < 6; ++stage) {
        for (const std::string& ground :
             StageLoader::load(stagePath(stage).c_str()).groundTextures) {
            floor.insert(ground);
        }
    }
    for (const std::string& name : floor) {
        const BmpInfo image = textureImage(name);
        ASSERT_TRUE(image.ok) << name;
        EXPECT_EQ(countMagenta(image), 0u) << name;
    }
}

TEST(TexturesList, PicturesDrawnBeforeTheirBackgroundAreOpaque) {
    // A HUD element writes depth over its whole rectangle, and each screen
    // draws its buttons before its background: a transparent texel of a
    // button would show the clear colour, not the background.
    const char* const drawnFirst[] = {"button_stage_select",
                                      "button_how_to_play",
                                      "button_quit",
                                      "banner_stage_select",
                                      "button_cancel",
                                      "button_stage_select_left",
                                      "button_stage_select_right",
                                      "button_play_stage",
                                      "stgsel_hedge_clippers",
                                      "stgsel_rabbit_rumble",
                                      "stgsel_garden_gauntlet",
                                      "stgsel_elite_escape",
                                      "stgsel_polluted_path",
                                      "stgsel_forest_frolic",
                                      "banner_how_to_play",
                                      "button_next",
                                      "button_prev",
                                      "button_go",
                                      "button_reset",
                                      "button_menu",
                                      "arrow_left_selected",
                                      "arrow_right_selected",
                                      "arrow_up_selected",
                                      "arrow_down_selected",
                                      "in_game_menu_resume",
                                      "in_game_menu_go_stg_sel",
                                      "in_game_menu_go_title",
                                      "in_game_menu_go_quit",
                                      "try_again_button",
                                      "next_stage_button"};
    for (const char* name : drawnFirst) {
        const BmpInfo image = textureImage(name);
        ASSERT_TRUE(image.ok) << name;
        EXPECT_EQ(countMagenta(image), 0u) << name;
    }
}

TEST(TexturesList, SelectedArrowButtonsLookClearlyDifferent) {
    for (const char* arrow : {"arrow_left", "arrow_right", "arrow_up", "arrow_down"}) {
        const BmpInfo plain = textureImage(arrow);
        const BmpInfo selected = textureImage(std::string(arrow) + "_selected");
        ASSERT_TRUE(plain.ok && selected.ok) << arrow;
        ASSERT_EQ(plain.pixels.size(), selected.pixels.size()) << arrow;
        std::size_t differing = 0;
        for (std::size_t i = 0; i + 2 < plain.pixels.size(); i += 3) {
            if (!std::equal(&plain.pixels[i], &plain.pixels[i + 3], &selected.pixels[i])) {
                ++differing;
            }
        }
        EXPECT_GT(differing, plain.pixels.size() / 3 / 4) << arrow;
    }
}

TEST(TexturesList, ArrowPicturesPointFourDifferentWays) {
    const char* const arrows[] = {"arrow_left", "arrow_right", "arrow_up", "arrow_down"};
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_NE(textureImage(arrows[a]).pixels, textureImage(arrows[b]).pixels)
                << arrows[a] << " and " << arrows[b];
        }
    }
}

TEST(TexturesList, LeafCardsAreSolidLeavesOnTransparentGround) {
    const BmpInfo leaves = textureImage("leaves");
    ASSERT_TRUE(leaves.ok);
    const std::size_t texels = leaves.pixels.size() / 3;
    const std::size_t clear = countMagenta(leaves);
    EXPECT_GT(clear, texels / 10);
    EXPECT_LT(clear, texels * 9 / 10);
}

// Blue, green, red of the texel at column x, row y counted from the top.
const unsigned char* texelAt(const BmpInfo& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 3];
}

TEST(HowToPlayPages, ShowTheirNumbersAtOnePlaceOnACreamPlate) {
    const BmpInfo pages[] = {textureImage(ContentNames::HowTo1), textureImage(ContentNames::HowTo2),
                             textureImage(ContentNames::HowTo3)};
    for (const BmpInfo& page : pages) {
        ASSERT_TRUE(page.ok);
        ASSERT_EQ(page.width, pages[0].width);
        ASSERT_EQ(page.height, pages[0].height);
    }
    const int width = pages[0].width, height = pages[0].height;
    // Below the sheet (the lowest fifth) and left of the page buttons' column
    // (window x from 0.82), the pages differ only where their numbers do: a
    // number drawn elsewhere on one page widens the difference past a digit.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = height * 4 / 5; y < height; ++y) {
        for (int x = 0; x < width * 4 / 5; ++x) {
            for (const BmpInfo* page : {&pages[1], &pages[2]}) {
                if (!std::equal(texelAt(*page, x, y), texelAt(*page, x, y) + 3,
                                texelAt(pages[0], x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
    }
    ASSERT_GE(right, 0) << "no page number tells the pages apart";
    EXPECT_LE(right - left + 1, width / 40) << "columns " << left << " to " << right;
    EXPECT_LE(bottom - top + 1, height / 20) << "rows " << top << " to " << bottom;
    ASSERT_TRUE(left >= 3 && bottom + 4 < height) << "the number touches the page's edge";
    // The digit stands on cream, like the plates under the buttons: the rows
    // just above and below it are cream on every page.
    for (int page = 0; page < 3; ++page) {
        int notCream = 0;
        for (int y : {top - 4, bottom + 4}) {
            for (int x = left - 3; x <= right + 3; ++x) {
                const unsigned char* bgr = texelAt(pages[page], x, y);
                notCream += std::abs(bgr[2] - 255) > 8 || std::abs(bgr[1] - 247) > 8 ||
                            std::abs(bgr[0] - 219) > 8;
            }
        }
        EXPECT_EQ(notCream, 0) << "page " << page + 1;
    }
}

TEST(MeshesList, NamesTheFenceAndOnlyKindsTheRegistryReads) {
    const std::vector<ListRecord> records = readWordList("data/meshes.txt", 3);
    ASSERT_FALSE(records.empty());
    for (const ListRecord& record : records) {
        ASSERT_EQ(record.fields.size(), 3u);
        const std::string& kind = record.fields[2];
        EXPECT_TRUE(kind == "plyxmesh" || kind == "objmesh") << record.fields[0] << ": " << kind;
    }
    EXPECT_EQ(meshesByName().count("fence"), 1u);
}

TEST(MeshFiles, ParseAsTheirKindAndWindOutwards) {
    for (const auto& [name, file] : meshesByName()) {
        SCOPED_TRACE(name);
        const MeshGeometry mesh = readMesh(file.first, file.second);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        EXPECT_GE(mesh.vertices.size() + mesh.faces.size(), 4u);
        // Closed surfaces wound counter-clockwise from outside enclose a
        // positive volume.
        double volume = 0;
        for (const auto& f : mesh.faces) {
            const auto& a = mesh.vertices[f[0]];
            const auto& b = mesh.vertices[f[1]];
            const auto& c = mesh.vertices[f[2]];
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0])) /
                      6;
        }
        EXPECT_GT(volume, 0.0);
    }
}

TEST(MeshFiles, SmoothMeshesShareEveryEdgeBetweenTwoTriangles) {
    const auto meshes = meshesByName();
    for (const char* name : SmoothMeshes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(meshes.count(name), 1u);
        const MeshGeometry mesh = readMesh(meshes.at(name).first, meshes.at(name).second);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        // Each directed edge once, and its reverse once: a duplicated vertex
        // would leave an edge with no partner.
        std::map<std::pair<int, int>, int> directed;
        for (const auto& f : mesh.faces) {
            for (int k = 0; k < 3; ++k) {
                ++directed[{f[k], f[(k + 1) % 3]}];
            }
        }
        int unpaired = 0;
        for (const auto& [edge, count] : directed) {
            const auto reverse = directed.find({edge.second, edge.first});
            if (count != 1 || reverse == directed.end() || reverse->second != 1) {
                ++unpaired;
            }
        }
        EXPECT_EQ(unpaired, 0);
    }
}

// The mean red, green and blue (0 to 1) of the left or right half of an
// image: the fruit and the leaves of a bonus skin.
std::array<double, 3> meanOfHalf(const BmpInfo& image, bool left) {
    std::array<double, 3> sum{0, 0, 0};
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = left ? 0 : image.width / 2; x < (left ? image.width / 2 : image.width); ++x) {
            const unsigned char* bgr = texelAt(image, x, y);
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += bgr[2 - channel] / 255.0;
            }
            ++count;
        }
    }
    for (double& channel : sum) {
        channel /= count;
    }
    return sum;
}

TEST(MeshFiles, BonusesArePaintedWithListedSkinsInTheirOwnColours) {
    // The carrot orange with green leaves, the strawberry red with green
    // leaves: colours the enemies' materials never show.
    std::map<int, TextureRecord> byNumber;
    for (const TextureRecord& record : readTexturesList("data/textures.txt")) {
        byNumber[record.glNumber] = record;
    }
    const auto meshes = meshesByName();
    struct Skin {
        const char* mesh;
        bool orange;
    };
    for (const Skin& skin : {Skin{"carrot", true}, Skin{"strawberry", false}}) {
        SCOPED_TRACE(skin.mesh);
        ASSERT_EQ(meshes.count(skin.mesh), 1u);
        const MeshGeometry mesh = readMesh(meshes.at(skin.mesh).first, meshes.at(skin.mesh).second);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        EXPECT_EQ(mesh.textureCoords.size(), mesh.vertices.size());
        EXPECT_EQ(mesh.normals, mesh.vertices.size());
        ASSERT_EQ(byNumber.count(mesh.texture), 1u) << "usemtl " << mesh.texture << " is no record";
        const BmpInfo image = readBmp(byNumber.at(mesh.texture).path);
        ASSERT_TRUE(image.ok);
        const auto [red, green, blue] = meanOfHalf(image, true);
        EXPECT_GT(red, 0.6);
        EXPECT_GT(red, 2 * blue);
        if (skin.orange) {
            EXPECT_GT(green, 0.3 * red) << "not orange";
            EXPECT_LT(green, 0.75 * red) << "not orange";
        } else {
            EXPECT_LT(green, 0.35 * red) << "not red";
        }
        const auto leaves = meanOfHalf(image, false);
        EXPECT_GT(leaves[1], leaves[0] * 1.3) << "leaves not green";
        EXPECT_GT(leaves[1], leaves[2] * 1.3) << "leaves not green";
    }
}

// The box round points, as the game measures a mesh's over all its vertices.
struct Box {
    std::array<double, 3> low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};

    void add(const std::array<double, 3>& point) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], point[axis]);
            high[axis] = std::max(high[axis], point[axis]);
        }
    }
    double size(int axis) const { return high[axis] - low[axis]; }
};

Box boxOf(const MeshGeometry& mesh) {
    Box box;
    for (const auto& v : mesh.vertices) {
        box.add(v);
    }
    return box;
}

// The unit normal of a face, wound counter-clockwise from outside.
std::array<double, 3> unitNormal(const MeshGeometry& mesh, const std::array<int, 3>& f) {
    const auto &a = mesh.vertices[f[0]], &b = mesh.vertices[f[1]], &c = mesh.vertices[f[2]];
    const std::array<double, 3> u{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
        v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    std::array<double, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                            u[0] * v[1] - u[1] * v[0]};
    const double length = std::hypot(n[0], n[1], n[2]);
    for (double& component : n) {
        component /= length;
    }
    return n;
}

// For each vertex, the sum of its faces' unit normals: the direction of the
// normal the game averages there, and zero where they cancel.
std::vector<std::array<double, 3>> normalSumsOf(const MeshGeometry& mesh) {
    std::vector<std::array<double, 3>> sums(mesh.vertices.size(), {0, 0, 0});
    for (const auto& f : mesh.faces) {
        const std::array<double, 3> n = unitNormal(mesh, f);
        for (int corner : f) {
            for (int axis = 0; axis < 3; ++axis) {
                sums[corner][axis] += n[axis];
            }
        }
    }
    return sums;
}

MeshGeometry shippedMesh(const char* name) {
    const auto meshes = meshesByName();
    return meshes.count(name) == 0 ? MeshGeometry{}
                                   : readMesh(meshes.at(name).first, meshes.at(name).second);
}

TEST(MeshFiles, WallAndFenceRunAcrossTheDirectionTheyFace) {
    // Meshes face -x; a wall or fence stands on a tile edge, so its long side
    // is z, one tile long once the game scales its largest side to 1.
    for (const char* name : {"hedge", "fence"}) {
        SCOPED_TRACE(name);
        const MeshGeometry mesh = shippedMesh(name);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        const Box box = boxOf(mesh);
        EXPECT_GT(box.size(2), 2 * box.size(0));
        EXPECT_GT(box.size(2), box.size(1));
    }
}

TEST(MeshFiles, HedgeLiesOnAStripOfShadeShowingEitherSideOfItsLeaves) {
    // From the camera above and south, a hedge's leaves lean off the tile line
    // it stands on, and the shade on the ground marks the line: all that
    // reaches out past the leaves, to the width the hedge blocks, lies flat on
    // the ground along the hedge's length, where the face normals the game
    // averages at each corner cancel, so the light leaves it dark.
    const MeshGeometry mesh = shippedMesh("hedge");
    ASSERT_TRUE(mesh.ok) << mesh.error;
    const Box box = boxOf(mesh);
    const double middle = (box.low[0] + box.high[0]) / 2, half = box.size(0) / 2;
    const std::vector<std::array<double, 3>> normalSums = normalSumsOf(mesh);
    Box shade;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const auto& v = mesh.vertices[i];
        if (std::abs(v[0] - middle) <= 0.75 * half) {
            continue;
        }
        SCOPED_TRACE(testing::PrintToString(v));
        shade.add(v);
        EXPECT_LE(v[1] - box.low[1], 0.02 * box.size(2)) << "reaches out above the ground";
        EXPECT_NEAR(std::hypot(normalSums[i][0], normalSums[i][1], normalSums[i][2]), 0, 1e-6)
            << "the light reaches it";
    }
    EXPECT_EQ(shade.low[0], box.low[0]);
    EXPECT_EQ(shade.high[0], box.high[0]);
    EXPECT_GE(shade.size(2), 0.95 * box.size(2)) << "the shade stops short along the hedge";
}

TEST(MeshFiles, ActorsCarryAFacingMarkLitFromAbove) {
    // Each actor carries a flat arrowhead on the ground at its front (-x),
    // and the game's flat shading lights a triangle by the normal it averages
    // at the triangle's last corner: every triangle of the mark's top ends on
    // a corner of the top alone, whose normal points straight up, so the mark
    // shows as the material's brightest face against the actor's outline.
    for (const char* name : {"bunny", "bunny_high", "beetle", "hedgehog"}) {
        SCOPED_TRACE(name);
        const MeshGeometry mesh = shippedMesh(name);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        const Box box = boxOf(mesh);
        const std::vector<std::array<double, 3>> normalSums = normalSumsOf(mesh);
        // The mark's top: faces lying flat just above the ground, facing up.
        Box top;
        int dull = 0;
        for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
            const auto& f = mesh.faces[i];
            const bool low = std::all_of(f.begin(), f.end(), [&](int corner) {
                return mesh.vertices[corner][1] - box.low[1] < 0.05;
            });
            if (!low || unitNormal(mesh, f)[1] < 0.999) {
                continue;
            }
            for (int corner : f) {
                top.add(mesh.vertices[corner]);
            }
            const auto& last = normalSums[f[2]];
            dull += std::abs(last[0]) + std::abs(last[2]) > 1e-6 * std::abs(last[1]);
        }
        EXPECT_EQ(top.low[0], box.low[0]) << "no mark reaches the front of the box";
        EXPECT_EQ(dull, 0) << "triangles of the mark's top lit by a tilted normal";
    }
}

TEST(MeshFiles, HedgehogShowsAPaleFaceAndADarkBack) {
    // Drawn unlit from its skin, the hedgehog must show which way it looks
    // where its mark hides under it: the parts turned to its front (-x) are
    // pale, the parts turned to its back dark, so one facing the camera is
    // unlike one facing away. Each face counts by its area, coloured by its
    // skin at the middle of its corners' texture coordinates.
    const MeshGeometry mesh = shippedMesh("hedgehog");
    ASSERT_TRUE(mesh.ok) << mesh.error;
    ASSERT_EQ(mesh.faceTextureCoords.size(), mesh.faces.size()) << "not textured";
    std::map<int, TextureRecord> byNumber;
    for (const TextureRecord& record : readTexturesList("data/textures.txt")) {
        byNumber[record.glNumber] = record;
    }
    ASSERT_EQ(byNumber.count(mesh.texture), 1u) << "usemtl " << mesh.texture << " is no record";
    const BmpInfo skin = readBmp(byNumber.at(mesh.texture).path);
    ASSERT_TRUE(skin.ok);
    const auto lightness = [&](const std::array<std::array<double, 2>, 3>& corners) {
        const double u = (corners[0][0] + corners[1][0] + corners[2][0]) / 3;
        const double v = (corners[0][1] + corners[1][1] + corners[2][1]) / 3;
        const int x = std::clamp(static_cast<int>(u * skin.width), 0, skin.width - 1);
        const int y = std::clamp(static_cast<int>((1 - v) * skin.height), 0, skin.height - 1);
        const unsigned char* bgr = texelAt(skin, x, y);
        return (0.11 * bgr[0] + 0.59 * bgr[1] + 0.3 * bgr[2]) / 255;
    };
    double front = 0, frontArea = 0, back = 0, backArea = 0;
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        const auto& f = mesh.faces[i];
        const auto &a = mesh.vertices[f[0]], &b = mesh.vertices[f[1]], &c = mesh.vertices[f[2]];
        const double area =
            0.5 * std::hypot((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                             (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                             (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
        const double towardsFront = -unitNormal(mesh, f)[0];
        if (towardsFront > 0.5) {
            front += area * lightness(mesh.faceTextureCoords[i]);
            frontArea += area;
        } else if (towardsFront < -0.5) {
            back += area * lightness(mesh.faceTextureCoords[i]);
            backArea += area;
        }
    }
    ASSERT_GT(frontArea, 0);
    ASSERT_GT(backArea, 0);
    EXPECT_GT(front / frontArea, 0.5) << "the face is not pale";
    EXPECT_GT(front / frontArea, 1.4 * back / backArea) << "the face stands out too little";
}

TEST(MeshFiles, BurrowIsDrawnInsideTheTileItsGoalFills) {
    // A bunny is home when its box meets the burrow's, which the game scales
    // to a tile by its longest side: the goal spans the tile as far across as
    // it does along. The mound drawn stays clear of the tile's sides, so the
    // ends of the hedges round it stay in view.
    const MeshGeometry mesh = shippedMesh("burrow");
    ASSERT_TRUE(mesh.ok) << mesh.error;
    const Box goal = boxOf(mesh);
    EXPECT_EQ(goal.size(0), goal.size(2));
    EXPECT_GT(goal.size(0), goal.size(1));
    Box drawn;
    for (const auto& f : mesh.faces) {
        for (int corner : f) {
            drawn.add(mesh.vertices[corner]);
        }
    }
    for (int axis : {0, 2}) {
        EXPECT_GE(drawn.low[axis] - goal.low[axis], 0.08 * goal.size(axis)) << "axis " << axis;
        EXPECT_GE(goal.high[axis] - drawn.high[axis], 0.08 * goal.size(axis)) << "axis " << axis;
    }
}

TEST(SoundsList, NamesEveryTagTheGamePlays) {
    std::set<std::string> tags;
    for (const ListRecord& record : readWordList("data/sounds.txt", 2)) {
        ASSERT_EQ(record.fields.size(), 2u);
        tags.insert(record.fields[0]);
    }
    for (const char* tag : {"music", "go", "alright", "cheer", "death1", "gameover"}) {
        EXPECT_EQ(tags.count(tag), 1u) << tag;
    }
}

TEST(SoundFiles, AreSixteenBitPcmAndTogetherUnderThreeMegabytes) {
    std::uint64_t total = 0;
    for (const ListRecord& record : readWordList("data/sounds.txt", 2)) {
        SCOPED_TRACE(record.fields[1]);
        const WavInfo wav = readWav(record.fields[1]);
        ASSERT_TRUE(wav.ok);
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_FALSE(wav.samples.empty());
        total += wav.fileSize;
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST(SoundFiles, MusicLoopsTwentyToFortySecondsAndJoinsWithoutAClick) {
    const WavInfo music = readWav("data/sounds/music.wav");
    ASSERT_TRUE(music.ok);
    ASSERT_EQ(music.channels, 1);
    const double seconds = static_cast<double>(music.samples.size()) / music.sampleRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    // The step from the last sample back to the first is no bigger than the
    // largest step inside the loop.
    int largestStep = 0;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);
}

TEST(SoundFiles, EffectsAreShortAndStartAndEndQuietly) {
    for (const char* tag : {"go", "alright", "cheer", "death1", "gameover"}) {
        SCOPED_TRACE(tag);
        const WavInfo wav = readWav(std::string("data/sounds/") + tag + ".wav");
        ASSERT_TRUE(wav.ok);
        const double seconds =
            static_cast<double>(wav.samples.size()) / (wav.sampleRate * wav.channels);
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 2.5);
        // No click: the first and last samples are near silence.
        EXPECT_LT(std::abs(wav.samples.front()), 1000);
        EXPECT_LT(std::abs(wav.samples.back()), 1000);
    }
}

TEST(ShadersList, DefinesToonInTheFiveLineForm) {
    std::FILE* file = std::fopen("data/shaders.txt", "r");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    for (std::string line = readProfileLine(file); !line.empty(); line = readProfileLine(file)) {
        lines.push_back(line);
    }
    std::fclose(file);
    ASSERT_EQ(lines.size() % 5, 0u);
    bool toon = false;
    for (std::size_t at = 0; at < lines.size(); at += 5) {
        std::string name;
        ASSERT_TRUE(profileNameOf(lines[at], name)) << lines[at];
        toon = toon || name == "Toon";
        EXPECT_EQ(lines[at + 1].compare(0, 8, "VShaders"), 0) << lines[at + 1];
        EXPECT_EQ(lines[at + 2].compare(0, 8, "FShaders"), 0) << lines[at + 2];
        EXPECT_EQ(lines[at + 4], "endProfile");
        const std::string directory = shaderDirectory("data/shaders.txt");
        for (int list = 1; list <= 2; ++list) {
            const std::vector<std::string> files = shaderFileNames(lines[at + list], 8);
            EXPECT_FALSE(files.empty()) << lines[at + list];
            for (const std::string& source : files) {
                std::ifstream in(directory + source);
                std::string first;
                std::getline(in, first);
                EXPECT_EQ(first, "#version 110") << source;
            }
        }
    }
    EXPECT_TRUE(toon);
}

TEST(StageFiles, LoadSilentlyWithTheirNamesAndOnlyListedContent) {
    const auto textures = texturesByName();
    const auto meshes = meshesByName();
    const std::set<std::string> materials = {"White",     "GreenShiny", "RedFlat",     "Brown",
                                             "BlueShiny", "Obsidian",   "GreenPlastic"};
    const std::set<std::string> types = {"bunny", "enemy", "bonus", "goal", "wall"};
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stagePath(stage));
        testing::internal::CaptureStderr();
        const StageDescription description = StageLoader::load(stagePath(stage).c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(description.name, StageNames[stage]);
        EXPECT_TRUE(materials.count(description.wallMaterial)) << description.wallMaterial;
        ASSERT_FALSE(description.groundTextures.empty());
        for (const std::string& ground : description.groundTextures) {
            EXPECT_TRUE(textures.count(ground)) << ground;
        }
        for (const TreeDescription& tree : description.trees) {
            EXPECT_TRUE(textures.count(tree.leafTexture)) << tree.leafTexture;
            EXPECT_TRUE(textures.count(tree.trunkTexture)) << tree.trunkTexture;
        }
        std::map<std::string, int> counts;
        for (const ObjectDescription& object : description.objects) {
            ++counts[object.type];
            EXPECT_TRUE(types.count(object.type)) << object.type;
            EXPECT_TRUE(meshes.count(object.mesh)) << object.mesh;
            EXPECT_TRUE(!object.hasHighMesh || meshes.count(object.highMesh)) << object.highMesh;
            EXPECT_TRUE(object.type == "wall" || materials.count(object.material))
                << object.material;
            EXPECT_GE(object.x, 0);
            EXPECT_LT(object.x, static_cast<std::int32_t>(description.xSize));
            EXPECT_GE(object.y, 0);
            EXPECT_LT(object.y, static_cast<std::int32_t>(description.ySize));
            if (object.type == "bunny" || object.type == "enemy") {
                EXPECT_NE(object.direction, "none") << "an actor that never moves";
            }
        }
        EXPECT_GE(counts["bunny"], 1);
        EXPECT_GE(counts["goal"], 1);
    }
}

TEST(StageFiles, EnemiesAndBonusesWearMaterialsApart) {
    // A bonus must never look like an enemy: no material an enemy wears in
    // any stage is worn by a bonus in any stage.
    std::map<std::string, std::set<std::string>> enemyMaterials, bonusMaterials;
    for (int stage = 0; stage < 6; ++stage) {
        const StageDescription description = StageLoader::load(stagePath(stage).c_str());
        for (const ObjectDescription& object : description.objects) {
            const std::string where = stagePath(stage) + " " + object.mesh;
            if (object.type == "enemy") {
                enemyMaterials[object.material].insert(where);
            } else if (object.type == "bonus") {
                bonusMaterials[object.material].insert(where);
            }
        }
    }
    ASSERT_FALSE(enemyMaterials.empty());
    ASSERT_FALSE(bonusMaterials.empty());
    for (const auto& [material, enemies] : enemyMaterials) {
        const auto shared = bonusMaterials.find(material);
        if (shared != bonusMaterials.end()) {
            ADD_FAILURE() << material << " is worn by the enemies "
                          << testing::PrintToString(enemies) << " and the bonuses "
                          << testing::PrintToString(shared->second);
        }
    }
}

TEST(StageFiles, LetEnemiesWalkAtFourFifthsOfTheBunnysPace) {
    // The last how-to-play page tells the player this holds in every garden.
    for (int stage = 0; stage < 6; ++stage) {
        const StageDescription description = StageLoader::load(stagePath(stage).c_str());
        EXPECT_NEAR(description.enemySpeed, description.bunnySpeed * 4 / 5, 1e-9)
            << stagePath(stage);
    }
}

} // namespace
