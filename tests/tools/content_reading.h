#pragma once

// Readers for the shipped content, written from the file formats alone, so
// the tests judge the files independently of the game's loaders.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TextureRecord {
    std::string name;
    std::string path;
    int glNumber = 0;
};

struct ListRecord {
    std::vector<std::string> fields;
};

// The textures list, read with the game's record format "%256s %256s %d"
// (widths one less, to fit the buffers).
std::vector<TextureRecord> readTexturesList(const std::string& path);
// A list of whitespace-separated records of `width` fields each.
std::vector<ListRecord> readWordList(const std::string& path, int width);

// What a BMP file says in its headers; ok is false when the file is missing
// or shorter than its headers.
struct BmpInfo {
    bool ok = false;
    char magic[2] = {0, 0};
    std::uint32_t dataOffset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint64_t fileSize = 0;
    // Blue, green, red triples from offset 54, bottom row first.
    std::vector<unsigned char> pixels;
};
BmpInfo readBmp(const std::string& path);
// How many pixels are pure magenta (255, 0, 255), the transparent colour.
std::size_t countMagenta(const BmpInfo& image);

struct WavInfo {
    bool ok = false;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;
    std::uint64_t fileSize = 0;
};
WavInfo readWav(const std::string& path);

struct MeshGeometry {
    bool ok = false;
    std::string error;
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<int, 3>> faces; // vertex numbers from 0
    // OBJ only: the "vt" lines' (u, v), how many "vn" lines, the texture
    // number of the last "usemtl" line (0 without one) and, for each face
    // given with texture coordinates, its corners' (u, v).
    std::vector<std::array<double, 2>> textureCoords;
    std::size_t normals = 0;
    int texture = 0;
    std::vector<std::array<std::array<double, 2>, 3>> faceTextureCoords;
};
// Reads "Vertex %*d %g %g %g" / "Face %*d %d %d %d" files (kind "plyxmesh")
// or the OBJ the game reads (kind "objmesh"): "v", "vt", "vn", "usemtl N" and
// faces "f a b c" or, once texture coordinates and normals are given,
// "f a/t/n b/t/n c/t/n"; every number must name a line read before.
MeshGeometry readMesh(const std::string& path, const std::string& kind);
