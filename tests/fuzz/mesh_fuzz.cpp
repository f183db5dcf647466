// Any bytes given as a mesh file of the kind the build names (MESH_TYPE):
// loading must end in a result code, and a loaded mesh's faces must point
// into its own vertex list.
#include "assets/mesh.h"
#include "tests/fuzz/memory_file.h"

#include <cstdlib>
#include <type_traits>

namespace {

// An OBJ mesh keeps its vertices in a list of its own.
template <class Loaded> const std::deque<Vertex>& ownVertices(const Loaded& mesh) {
    if constexpr (std::is_same_v<Loaded, ObjMesh>)
        return mesh.objVertices;
    else
        return mesh.vertices;
}

bool holds(const std::deque<Vertex>& vertices, const Vertex* vertex) {
    for (const Vertex& candidate : vertices) {
        if (&candidate == vertex)
            return true;
    }
    return false;
}

} // namespace

// A failing OBJ load writes its code 500 times to standard error; unbuffered,
// that is 500 system calls per input. libFuzzer reports through a stream of
// its own, so buffering this one loses nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = memoryFile(data, size);
    if (!file)
        return 0;
    MESH_TYPE mesh;
    const int code = mesh.load(file);
    std::fclose(file);
    if (code > 0 || code < -9)
        std::abort();
    if (code == 0) {
        for (const Face& face : mesh.faces) {
            for (const Vertex* corner : face.corners) {
                if (!holds(ownVertices(mesh), corner))
                    std::abort();
                vertexNormal(*corner);
            }
        }
    }
    return 0;
}
