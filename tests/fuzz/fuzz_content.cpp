/*
 * Sets up a scratch data folder for fuzz targets. The constructor joins each shipped list, read
 * from the source tree, with the fixture records, writes a one-pixel picture or a box mesh at the
 * file path of each record read, writes the joined lists, then makes the scratch directory current
 * and fills the data path table. It also opens one memory file, which input rewrites for each fuzz
 * input and names by its /proc/self/fd path. The destructor undoes these steps in reverse.
 */
#include "tests/fuzz/fuzz_content.h"

#include "assets/data_paths.h"
#include "tests/support/bmp_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The eight corners of a unit cube about the origin, in both mesh formats.
std::string plyxBox() {
    std::ostringstream out;
    // Vertices are numbered from 1 with x changing slowest, so 1 to 4 lie at x = -0.5 and 5 to 8
    // at x = 0.5; the four faces are two triangles on each of those sides.
    int n = 1;
    for (int x : {-1, 1})
        for (int y : {-1, 1})
            for (int z : {-1, 1})
                out << "Vertex " << n++ << ' ' << x * 0.5 << ' ' << y * 0.5 << ' ' << z * 0.5
                    << '\n';
    out << "Face 1 1 2 4\nFace 2 1 4 3\nFace 3 5 7 8\nFace 4 5 8 6\n";
    return out.str();
}

std::string objBox() {
    std::ostringstream out;
    for (int x : {-1, 1})
        for (int y : {-1, 1})
            for (int z : {-1, 1})
                out << "v " << x * 0.5 << ' ' << y * 0.5 << ' ' << z * 0.5 << '\n';
    // OBJ indices also count from 1 in the same order, so these are the same triangles.
    out << "f 1 2 4\nf 1 4 3\nf 5 7 8\nf 5 8 6\n";
    return out.str();
}

const char FixtureTextures[] = "grass_a data/fixture/a.bmp 9001\ngrass_b data/fixture/b.bmp 9002\n"
                               "leaves data/fixture/c.bmp 9003\nbark data/fixture/d.bmp 9004\n";
const char FixtureMeshes[] = "cube data/fixture/cube.txt plyxmesh\n"
                             "big_cube data/fixture/big_cube.txt plyxmesh\n"
                             "slab data/fixture/slab.obj objmesh\n";

} // namespace

std::string shippedFile(const std::string& name) {
    const std::string path = std::string(BURROWBOUND_SOURCE_DIR) + "/data/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Taken in the initialiser, before the body changes the working directory.
FuzzContent::FuzzContent() : previousDirectory(std::filesystem::current_path().string()) {
    const std::string picture = bmpFile(1, 1, std::string("\x28\xa0\x3c", 3));
    const std::string textures = shippedFile("textures.txt") + FixtureTextures;
    std::istringstream textureRecords(textures);
    std::string name, file, textureName;
    // Three words per record; reading stops at the first record short of three.
    while (textureRecords >> name >> file >> textureName)
        dir.write(file, picture);
    dir.write("data/textures.txt", textures);

    const std::string meshes = shippedFile("meshes.txt") + FixtureMeshes;
    std::istringstream meshRecords(meshes);
    std::string kind;
    while (meshRecords >> name >> file >> kind)
        dir.write(file, kind == "objmesh" ? objBox() : plyxBox());
    dir.write("data/meshes.txt", meshes);

    std::filesystem::current_path(dir.path());
    fillDataPaths();

    inputFile = memfd_create("fuzz-input", 0);
    if (inputFile < 0)
        throw std::runtime_error("cannot make a memory file");
    inputPath = "/proc/self/fd/" + std::to_string(inputFile);
}

FuzzContent::~FuzzContent() {
    close(inputFile);
    releaseDataPaths();
    std::filesystem::current_path(previousDirectory);
}

std::string FuzzContent::write(const std::string& name, const std::string& bytes) const {
    dir.write(name, bytes);
    return name;
}

std::string FuzzContent::input(const std::uint8_t* data, std::size_t size) {
    // Truncating first keeps a shorter input from ending in the previous one's tail; pwrite at
    // offset 0 leaves the descriptor's offset alone, and a short write counts as failure.
    if (ftruncate(inputFile, 0) != 0 ||
        pwrite(inputFile, data, size, 0) != static_cast<ssize_t>(size))
        throw std::runtime_error("cannot write the memory file");
    return inputPath;
}
