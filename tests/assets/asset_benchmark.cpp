// Start-up cost of the readers: decode throughput of a large BMP and parse
// throughput of large meshes in both formats, in bytes of file per second.
// Run by hand: build-*/tests/assets/asset_benchmark
#include "assets/mesh.h"
#include "assets/texture.h"

#include "tests/assets/scratch_files.h"
#include "tests/support/bmp_file.h"
#include "tests/support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 1024 x 1024 image with a magenta stripe, about 3 MB of pixel data.
std::string largeBmp() {
    constexpr int Side = 1024;
    std::string bgr;
    bgr.reserve(Side * Side * 3);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Every 64th column is magenta: blue 255, green 0, red 255 in BGR order. The other
            // pixels get x, y and x xor y, which the char cast cuts to a byte.
            const bool magenta = x % 64 == 0;
            bgr += static_cast<char>(magenta ? 255 : x);
            bgr += static_cast<char>(magenta ? 0 : y);
            bgr += static_cast<char>(magenta ? 255 : x ^ y);
        }
    }
    return bmpFile(Side, Side, bgr);
}

// A grid of quads, two triangles each, as the given format writes it.
std::string gridMesh(bool obj, int side) {
    std::string text;
    // Vertices count from 1. The non-OBJ format writes the number on each Vertex line, while OBJ
    // leaves it implicit in line order.
    int number = 1;
    for (int z = 0; z <= side; ++z) {
        for (int x = 0; x <= side; ++x, ++number) {
            const std::string position = std::to_string(x * 0.125f) + " " +
                                         std::to_string((x * z) % 7 * 0.01f) + " " +
                                         std::to_string(z * 0.125f);
            text += obj ? "v " + position + "\n"
                        : "Vertex " + std::to_string(number) + " " + position + "\n";
        }
    }
    // Faces are numbered from 1 on their own, apart from the vertices.
    number = 1;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // a is the 1-based index of the corner at (x, z), b its neighbour in x, c the corner
            // one row further in z, and d the diagonal. With side 2 and x = z = 0, that gives a =
            // 1, b = 2, c = 4, d = 5.
            const int a = z * (side + 1) + x + 1, b = a + 1, c = a + side + 1, d = c + 1;
            for (const std::string& corners :
                 {std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b),
                  std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d)}) {
                text += obj ? "f " + corners + "\n"
                            : "Face " + std::to_string(number++) + " " + corners + "\n";
            }
        }
    }
    return text;
}

void decodeBmp(benchmark::State& state) {
    // The file is written once, outside the timed loop, so each iteration times only loadBMP on
    // it.
    ScratchDirectory dir;
    const std::string bytes = largeBmp();
    const std::string path = dir.write("large.bmp", bytes);
    for (auto _ : state) {
        Texture texture;
        if (!loadBMP(texture, path.c_str()))
            state.SkipWithError("the image did not load");
        benchmark::DoNotOptimize(texture.pixels.get());
    }
    // Throughput counts the whole file per iteration, header included.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(decodeBmp)->Unit(benchmark::kMillisecond);

template <class MeshType> void parseMesh(benchmark::State& state) {
    // 200 quads a side gives 201 x 201 vertices and 80000 triangles.
    const std::string text = gridMesh(std::is_same_v<MeshType, ObjMesh>, 200);
    // The same FILE handle is passed to every iteration's load.
    std::FILE* file = fileWith(text);
    for (auto _ : state) {
        MeshType mesh;
        if (mesh.load(file) != 0)
            state.SkipWithError("the mesh did not load");
        benchmark::DoNotOptimize(mesh.faces.size());
    }
    std::fclose(file);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    // Reports the triangle count, two per quad over 200 x 200 quads.
    state.counters["faces"] = 2 * 200 * 200;
}
BENCHMARK(parseMesh<PlyxMesh>)->Unit(benchmark::kMillisecond);
BENCHMARK(parseMesh<ObjMesh>)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
