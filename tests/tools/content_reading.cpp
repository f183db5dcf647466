/*
 * Reads the shipped content files on their own terms: the textures list, whitespace word lists,
 * BMP headers, RIFF WAV chunks and the two mesh text forms. readAll and little are the shared
 * base, loading a whole file as bytes and decoding little-endian integers from it. Each reader
 * returns a plain struct or vector, where an empty result or a false ok flag means the file was
 * missing or broken. Nothing is kept between calls, so the readers can be called in any order.
 */
#include "tests/tools/content_reading.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// Reads name, path, number triples until fscanf matches fewer than three. A missing file gives an
// empty vector, and a malformed record quietly ends the list, keeping the records before it.
std::vector<TextureRecord> readTexturesList(const std::string& path) {
    std::vector<TextureRecord> records;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return records;
    }
    char name[256], bmp[256];
    int number = 0;
    while (std::fscanf(file, "%255s %255s %d", name, bmp, &number) == 3) {
        records.push_back({name, bmp, number});
    }
    std::fclose(file);
    return records;
}

// Groups the words in file order into records of width fields, so seven words at width 3 give
// three records, the last with one field. With width 0 or less the size never equals width, so
// every word lands in one final record.
std::vector<ListRecord> readWordList(const std::string& path, int width) {
    std::vector<ListRecord> records;
    std::ifstream in(path);
    std::string word;
    ListRecord record;
    while (in >> word) {
        record.fields.push_back(word);
        if (static_cast<int>(record.fields.size()) == width) {
            records.push_back(record);
            record.fields.clear();
        }
    }
    if (!record.fields.empty()) {
        records.push_back(record);
    }
    return records;
}

namespace {

// ok reports only whether the file opened. An empty file still gives ok true and no bytes.
std::vector<unsigned char> readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Builds the value from the highest byte down, so bytes 36 00 00 00 give 54. The caller must make
// sure at + count is within bytes.
std::uint32_t little(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

} // namespace

BmpInfo readBmp(const std::string& path) {
    BmpInfo info;
    bool opened = false;
    const std::vector<unsigned char> bytes = readAll(path, opened);
    // 54 is the 14-byte file header plus the 40-byte info header. Anything shorter leaves ok false
    // and every field zero.
    if (!opened || bytes.size() < 54) {
        return info;
    }
    info.ok = true;
    info.magic[0] = static_cast<char>(bytes[0]);
    info.magic[1] = static_cast<char>(bytes[1]);
    info.dataOffset = little(bytes, 10, 4);
    info.headerSize = little(bytes, 14, 4);
    info.width = static_cast<std::int32_t>(little(bytes, 18, 4));
    info.height = static_cast<std::int32_t>(little(bytes, 22, 4));
    info.planes = static_cast<std::uint16_t>(little(bytes, 26, 2));
    info.bitsPerPixel = static_cast<std::uint16_t>(little(bytes, 28, 2));
    info.compression = little(bytes, 30, 4);
    info.fileSize = bytes.size();
    info.pixels.assign(bytes.begin() + 54, bytes.end());
    return info;
}

std::size_t countMagenta(const BmpInfo& image) {
    std::size_t count = 0;
    // Steps one three-byte pixel at a time, and a trailing group of fewer than three bytes is
    // ignored. Magenta reads the same in blue, green, red order.
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        if (image.pixels[i] == 255 && image.pixels[i + 1] == 0 && image.pixels[i + 2] == 255) {
            ++count;
        }
    }
    return count;
}

// Walks the chunks after the 12-byte RIFF/WAVE header, each one an 8-byte id and size followed by
// its body. ok becomes true only when a data chunk follows a fmt chunk.
WavInfo readWav(const std::string& path) {
    WavInfo info;
    bool opened = false;
    const std::vector<unsigned char> bytes = readAll(path, opened);
    if (!opened || bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return info;
    }
    info.fileSize = bytes.size();
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk claiming more bytes than remain ends the walk, and whatever was read before it
        // is kept.
        if (body + size > bytes.size()) {
            return info;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            info.format = static_cast<std::uint16_t>(little(bytes, body, 2));
            info.channels = static_cast<std::uint16_t>(little(bytes, body + 2, 2));
            info.sampleRate = little(bytes, body + 4, 4);
            info.bitsPerSample = static_cast<std::uint16_t>(little(bytes, body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && haveFormat) {
            // Samples are read as 16-bit pairs whatever bitsPerSample says, and an odd last byte
            // is dropped.
            for (std::size_t i = body; i + 1 < body + size; i += 2) {
                info.samples.push_back(static_cast<std::int16_t>(little(bytes, i, 2)));
            }
            info.ok = true;
        }
        // Odd-sized chunks carry one pad byte, so a 5-byte chunk at 12 puts the next one at 12 + 8
        // + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    return info;
}

// Reads line by line, and each line not starting with '#' must be a vertex, a face or, for OBJ, a
// vt, vn or usemtl record. The first bad line stores "path:line: reason" in error and returns with
// ok false.
MeshGeometry readMesh(const std::string& path, const std::string& kind) {
    MeshGeometry mesh;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        mesh.error = "cannot open " + path;
        return mesh;
    }
    const bool vertexFace = kind == "plyxmesh";
    char line[256];
    int lineNumber = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        ++lineNumber;
        if (line[0] == '#') {
            continue;
        }
        std::array<double, 3> p{};
        std::array<int, 3> f{};
        const bool isVertex =
            vertexFace ? std::sscanf(line, "Vertex %*d %lf %lf %lf", &p[0], &p[1], &p[2]) == 3
                       : std::sscanf(line, "v %lf %lf %lf", &p[0], &p[1], &p[2]) == 3;
        // The OBJ-only records are tried only when the line is not a vertex.
        if (!vertexFace && !isVertex) {
            if (std::sscanf(line, "vt %lf %lf %lf", &p[0], &p[1], &p[2]) == 3) {
                mesh.textureCoords.push_back({p[0], p[1]});
                continue;
            }
            if (std::sscanf(line, "vn %lf %lf %lf", &p[0], &p[1], &p[2]) == 3) {
                ++mesh.normals;
                continue;
            }
            if (std::sscanf(line, "usemtl %d", &mesh.texture) == 1) {
                continue;
            }
        }
        // The face form in force follows the lines read so far, as the game's.
        const bool textured = !mesh.textureCoords.empty() && mesh.normals > 0;
        std::array<int, 3> t{}, n{};
        const bool isFace =
            !isVertex &&
            (vertexFace ? std::sscanf(line, "Face %*d %d %d %d", &f[0], &f[1], &f[2]) == 3
             : textured ? std::sscanf(line, "f %d/%d/%d %d/%d/%d %d/%d/%d", &f[0], &t[0], &n[0],
                                      &f[1], &t[1], &n[1], &f[2], &t[2], &n[2]) == 9
                        : std::sscanf(line, "f %d %d %d", &f[0], &f[1], &f[2]) == 3);
        // Texture and normal numbers count from 1 and may only name lines already read. With two
        // vt lines, a t of 3 fails.
        if (isFace && textured) {
            for (int k = 0; k < 3; ++k) {
                if (t[k] < 1 || static_cast<std::size_t>(t[k]) > mesh.textureCoords.size() ||
                    n[k] < 1 || static_cast<std::size_t>(n[k]) > mesh.normals) {
                    mesh.error = path + ":" + std::to_string(lineNumber) +
                                 ": face names a texture coordinate or normal not read yet";
                    std::fclose(file);
                    return mesh;
                }
            }
        }
        if (isVertex) {
            mesh.vertices.push_back(p);
        } else if (isFace) {
            // Corners turn from 1-based to 0-based, so "f 1 2 3" after three vertices is stored as
            // 0, 1, 2.
            for (int& corner : f) {
                if (corner < 1 || corner > static_cast<int>(mesh.vertices.size())) {
                    mesh.error = path + ":" + std::to_string(lineNumber) +
                                 ": face names a vertex not read yet";
                    std::fclose(file);
                    return mesh;
                }
                --corner;
            }
            mesh.faces.push_back(f);
            if (textured) {
                mesh.faceTextureCoords.push_back({mesh.textureCoords[t[0] - 1],
                                                  mesh.textureCoords[t[1] - 1],
                                                  mesh.textureCoords[t[2] - 1]});
            }
        } else {
            // Any other line, a blank one included, ends the read with this error.
            mesh.error = path + ":" + std::to_string(lineNumber) + ": not a record: " + line;
            std::fclose(file);
            return mesh;
        }
    }
    std::fclose(file);
    // ok is set only once every line has been accepted.
    mesh.ok = true;
    return mesh;
}
