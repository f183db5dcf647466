/*
 * Builds a throwaway content set for the stage tests, along with helpers that write stages against
 * it and drive them. The constructor writes texture and mesh lists, a one-pixel picture per
 * texture and a box mesh per mesh name. It then makes the scratch directory the working directory,
 * fills the data paths and publishes a new registry through the global assetRegistry, and the
 * destructor undoes these steps in reverse. StageText and the element helpers compose stage XML,
 * while layArrow and runTicks act on a built Stage as the player and timer would.
 */
#include "tests/stage/stage_fixture.h"

#include "assets/data_paths.h"
#include "sound/recorded_sounds.h"
#include "stage/board_grid.h"
#include "tests/support/bmp_file.h"

#include <filesystem>
#include <sstream>

namespace {

// A box mesh in the Vertex/Face format with the given sides, centred on the
// origin.
std::string boxMesh(float sx, float sy, float sz) {
    std::ostringstream out;
    // Vertices are numbered from 1 with z varying fastest, so 1 to 4 lie at the low x end and 5 to
    // 8 at the high x end; the faces below use all eight.
    int n = 1;
    for (float x : {-sx / 2, sx / 2}) {
        for (float y : {-sy / 2, sy / 2}) {
            for (float z : {-sz / 2, sz / 2}) {
                out << "Vertex " << n++ << " " << x << " " << y << " " << z << "\n";
            }
        }
    }
    out << "Face 1 1 2 4\nFace 2 1 4 3\nFace 3 5 7 8\nFace 4 5 8 6\n";
    return out.str();
}

} // namespace

// previousDirectory is read in the initialiser list, before the body moves the working directory,
// so the destructor can return to it.
StageFixture::StageFixture() : previousDirectory(std::filesystem::current_path().string()) {
    // A 1 x 1 picture behind each texture the stages name.
    const std::string bmp = bmpFile(1, 1, std::string("\x28\xa0\x3c", 3));
    // Each line gives a name, a data/ path and the texture number the header lists for that name.
    dir.write("data/textures.txt", "grass_a data/a.bmp 11\ngrass_b data/b.bmp 12\n"
                                   "leaves data/c.bmp 13\nbark data/d.bmp 14\n");
    for (const char* name : {"data/a.bmp", "data/b.bmp", "data/c.bmp", "data/d.bmp"}) {
        dir.write(name, bmp);
    }
    dir.write("data/meshes.txt", "cube data/cube.txt plyxmesh\nbig_cube data/big.txt plyxmesh\n"
                                 "slab data/slab.txt plyxmesh\nfence data/fence.txt plyxmesh\n");
    dir.write("data/cube.txt", boxMesh(1.0f, 1.0f, 1.0f));
    dir.write("data/big.txt", boxMesh(2.0f, 2.0f, 2.0f));
    dir.write("data/slab.txt", boxMesh(0.2f, 1.0f, 2.0f));
    dir.write("data/fence.txt", boxMesh(0.1f, 0.5f, 1.0f));
    // The move comes after every file is written, so the relative data/ paths in the lists resolve
    // inside the scratch directory for fillDataPaths and the registry.
    std::filesystem::current_path(dir.path());
    fillDataPaths();
    assets = std::make_unique<AssetRegistry>();
    assetRegistry = assets.get();
}

StageFixture::~StageFixture() {
    // The global is cleared before the registry it points to is destroyed, and the working
    // directory is restored only after everything that used it.
    assetRegistry = nullptr;
    assets.reset();
    releaseDataPaths();
    std::filesystem::current_path(previousDirectory);
}

std::string StageFixture::writeStage(const std::string& name, const std::string& xml) const {
    return dir.write("data/stages/" + name, xml);
}

std::string StageText::xml() const {
    std::ostringstream out;
    // Only StageText's fields vary; the arrow stock (3 north, 2 south, 1 east, 0 west), the stage
    // name and the shaders are the same in every fixture stage.
    out << "<?xml version=\"1.0\"?>\n<level>\n"
        << "<stage xSize=\"" << xSize << "\" ySize=\"" << ySize << "\" name=\"Fixture\"/>\n"
        << "<arrows north=\"3\" south=\"2\" east=\"1\" west=\"0\"/>\n"
        << "<shaders bunny=\"Toon\" enemy=\"Toon\" wall=\"Toon\"/>\n"
        << "<environment bunnyScale=\"" << bunnyScale << "\" bunnySpeed=\"" << bunnySpeed
        << "\" enemyScale=\"" << enemyScale << "\" enemySpeed=\"" << enemySpeed
        << "\" bonusScale=\"" << bonusScale << "\" bonusRotate=\"" << bonusRotate
        << "\" wallMaterial=\"" << wallMaterial << "\">" << groundTextures << "</environment>\n"
        << body << "\n</level>\n";
    return out.str();
}

namespace {

std::string position(int x, int y) {
    return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

} // namespace

std::string agentAt(const char* type, const char* direction, int x, int y) {
    return std::string("<agent type=\"") + type +
           "\" mesh=\"cube\" highmesh=\"big_cube\"><direction>" + direction +
           "</direction><material>GreenShiny</material>" + position(x, y) + "</agent>\n";
}

std::string bonusAt(int value, int x, int y) {
    return "<bonus mesh=\"cube\" value=\"" + std::to_string(value) +
           "\"><direction>none</direction><material>RedFlat</material>" + position(x, y) +
           "</bonus>\n";
}

std::string goalAt(int x, int y) {
    return "<goals type=\"goal\" mesh=\"cube\"><direction>none</direction>"
           "<material>BlueShiny</material>" +
           position(x, y) + "</goals>\n";
}

std::string wallAt(const char* side, int x, int y) {
    return "<gametile>" + position(x, y) + "<wall mesh=\"slab\">" + side + "</wall></gametile>\n";
}

Stage::DirectionObject& layArrow(Stage& stage, int i, int j, Direction d, unsigned texture,
                                 Vector3 offset) {
    Stage::DirectionObject& laid = stage.layArrowObject(i, j, d);
    // The offset is added to the position layArrowObject chose, so the default zero offset leaves
    // it there; each call then takes one from arrowsLeft[d].
    laid.position = laid.position + offset;
    stage.tiles[i][j].texture = texture;
    stage.arrowsLeft[d] -= 1;
    return laid;
}

StepResult runTicks(Stage& stage, int ticks, Vector3*& focus) {
    // focus passes through every tick, so the caller sees what the last tick run left in it; a run
    // of only Continue ticks returns Continue.
    for (int tick = 0; tick < ticks; ++tick) {
        const StepResult result = stage.runningTick(focus);
        if (result != StepResult::Continue) {
            return result;
        }
    }
    return StepResult::Continue;
}

std::vector<std::string> soundTags() {
    std::vector<std::string> tags;
    for (const RecordedSound& sound : recordedSounds()) {
        tags.push_back(sound.tag);
    }
    return tags;
}
