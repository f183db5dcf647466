#include "stage/stage_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

// What the loader keeps (stage/stage_loader.cpp); a description beyond these
// has no file the loader accepts.
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxObjects = 4096;
constexpr std::size_t MaxTrees = 256;
constexpr std::int32_t MaxBonusValue = 100000;

// True when text is UTF-8 of characters an XML 1.0 document may hold: tab,
// line feed, carriage return and everything from the space up, but the
// surrogates, U+FFFE and U+FFFF. Nothing else has a character reference
// either, so nothing else can be written.
bool xmlCharacters(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        std::uint32_t least = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                code = lead & 0x1F;
                length = 2;
                least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                code = lead & 0x0F;
                length = 3;
                least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                code = lead & 0x07;
                length = 4;
                least = 0x10000;
            } else {
                return false;
            }
        }
        if (text.size() - at < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        // least rules out the overlong forms, which are not UTF-8.
        const bool allowed =
            code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (code < least || !allowed) {
            return false;
        }
        at += length;
    }
    return true;
}

// The first reason a description has no file, with the field it is in.
class WritableCheck {
public:
    void text(const std::string& value, const std::string& field) {
        rule(value.size() > MaxNameLength, field,
             "longer than " + std::to_string(MaxNameLength) + " characters");
        rule(!xmlCharacters(value), field, "not UTF-8 of characters XML can carry");
    }

    // The stage keeps its numbers as 32-bit floats; the loader refuses any
    // beyond them.
    void real(double value, const std::string& field) {
        rule(!(std::fabs(value) <= std::numeric_limits<float>::max()), field,
             "not finite as a 32-bit float");
    }

    void rule(bool broken, const std::string& field, const std::string& why) {
        if (broken && fault.empty()) {
            fault = field + ": " + why;
        }
    }

    std::string fault;
};

bool directionWord(const std::string& text) {
    // The empty text is what the loader keeps for an unknown word; written as
    // an empty element it reads back empty.
    return text == "north" || text == "south" || text == "east" || text == "west" ||
           text == "none" || text.empty();
}

std::string firstFault(const StageDescription& d) {
    WritableCheck check;
    check.text(d.name, "name");
    check.text(d.bunnyShader, "bunnyShader");
    check.text(d.enemyShader, "enemyShader");
    check.text(d.wallShader, "wallShader");
    check.real(d.bunnyScale, "bunnyScale");
    check.real(d.bunnySpeed, "bunnySpeed");
    check.real(d.enemyScale, "enemyScale");
    check.real(d.enemySpeed, "enemySpeed");
    check.real(d.bonusScale, "bonusScale");
    check.real(d.bonusRotate, "bonusRotate");
    check.text(d.wallMaterial, "wallMaterial");
    for (std::size_t k = 0; k < d.groundTextures.size(); ++k) {
        check.text(d.groundTextures[k], "groundTextures[" + std::to_string(k) + "]");
    }
    check.rule(d.objects.size() > MaxObjects, "objects", "more than " + std::to_string(MaxObjects));
    for (std::size_t k = 0; k < d.objects.size(); ++k) {
        const ObjectDescription& o = d.objects[k];
        const std::string field = "objects[" + std::to_string(k) + "].";
        check.text(o.type, field + "type");
        check.text(o.mesh, field + "mesh");
        check.text(o.highMesh, field + "highMesh");
        check.text(o.material, field + "material");
        // Only an agent element names a high mesh, and only a bonus element
        // gives a value.
        check.rule(!o.hasHighMesh && !o.highMesh.empty(), field + "highMesh",
                   "named without hasHighMesh");
        check.rule(o.value != 0 && (o.hasHighMesh || o.type != "bonus"), field + "value",
                   "only a bonus without a high mesh has one");
        check.rule(o.value > MaxBonusValue || o.value < -MaxBonusValue, field + "value",
                   std::to_string(o.value) + " is not between " + std::to_string(-MaxBonusValue) +
                       " and " + std::to_string(MaxBonusValue));
        check.rule(!directionWord(o.direction), field + "direction",
                   "\"" + o.direction + "\" is not a direction word");
    }
    check.rule(d.trees.size() > MaxTrees, "trees", "more than " + std::to_string(MaxTrees));
    for (std::size_t k = 0; k < d.trees.size(); ++k) {
        const TreeDescription& t = d.trees[k];
        const std::string field = "trees[" + std::to_string(k) + "].";
        check.real(t.x, field + "x");
        check.real(t.y, field + "y");
        check.real(t.z, field + "z");
        check.text(t.leafTexture, field + "leafTexture");
        check.text(t.trunkTexture, field + "trunkTexture");
    }
    return check.fault;
}

// The fewest digits that read back, as atof reads them, to the same double.
std::string realText(double value) {
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// The loader reads a tree coordinate as a double, refuses it beyond the
// float range and narrows it to a float. The fewest digits for the float can
// fail that: those for the largest floats read as a double just beyond the
// range, and in principle a double could land past the midpoint to a
// neighbouring float. Such a coordinate is written as the double the float
// widens to, which passes and narrows back exactly.
std::string coordinateText(float value) {
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    double read = 0.0;
    std::from_chars(buffer, end.ptr, read);
    if (std::fabs(read) <= std::numeric_limits<float>::max() && static_cast<float>(read) == value) {
        return std::string(buffer, end.ptr);
    }
    return realText(static_cast<double>(value));
}

// text as XML character data. A carriage return is always a reference, since
// the parser folds line ends; in an attribute so are tab and line feed, which
// attribute-value normalisation would turn into spaces.
std::string escaped(const std::string& text, bool inAttribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\n':
            out += inAttribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += inAttribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + escaped(value, true) + "\"";
}

std::string attribute(const char* name, std::int32_t value) {
    return attribute(name, std::to_string(value));
}

// The element that reads back to an object: only agents have a high mesh,
// only bonuses a value; walls stand in gametiles and take the environment's
// material; goals take any other type.
enum class Element { Agent, Bonus, Goals, Wall };

Element elementOf(const ObjectDescription& o) {
    if (o.hasHighMesh) {
        return Element::Agent;
    }
    if (o.type == "bonus") {
        return Element::Bonus;
    }
    if (o.type == "wall") {
        return Element::Wall;
    }
    return Element::Goals;
}

// Objects one element can place: all but the tile alike.
bool sameButTile(const ObjectDescription& a, const ObjectDescription& b) {
    return a.type == b.type && a.mesh == b.mesh && a.hasHighMesh == b.hasHighMesh &&
           a.highMesh == b.highMesh && a.direction == b.direction && a.material == b.material &&
           a.value == b.value;
}

class Writer {
public:
    explicit Writer(const StageDescription& d) : d(d) {}

    std::string text() {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // xSize and ySize are read as a signed int and taken as unsigned, so
        // writing them signed gives every value back.
        out += "<stage" + attribute("xSize", static_cast<std::int32_t>(d.xSize)) +
               attribute("ySize", static_cast<std::int32_t>(d.ySize)) + attribute("name", d.name) +
               ">\n";
        out += "  <arrows" + attribute("north", d.northArrows) + attribute("south", d.southArrows) +
               attribute("east", d.eastArrows) + attribute("west", d.westArrows) + "/>\n";
        out += "  <shaders" + attribute("bunny", d.bunnyShader) +
               attribute("enemy", d.enemyShader) + attribute("wall", d.wallShader) + "/>\n";
        // A wall takes the material of the environment read before it: the
        // first environment gives the first wall's, and another one comes
        // before each wall of another material and at the end if the
        // description's own differs from the last wall's.
        wallMaterial = d.wallMaterial;
        for (const ObjectDescription& o : d.objects) {
            if (elementOf(o) == Element::Wall) {
                wallMaterial = o.material;
                break;
            }
        }
        environment(true);
        trees();
        objects();
        if (wallMaterial != d.wallMaterial) {
            wallMaterial = d.wallMaterial;
            environment(false);
        }
        out += "</stage>\n";
        return out;
    }

private:
    // The ground textures go with the first environment only: every later one
    // would add them again.
    void environment(bool withTextures) {
        out += "  <environment" + attribute("bunnyScale", realText(d.bunnyScale)) +
               attribute("bunnySpeed", realText(d.bunnySpeed)) +
               attribute("enemyScale", realText(d.enemyScale)) +
               attribute("enemySpeed", realText(d.enemySpeed)) +
               attribute("bonusScale", realText(d.bonusScale)) +
               attribute("bonusRotate", realText(d.bonusRotate)) +
               attribute("wallMaterial", wallMaterial);
        if (!withTextures || d.groundTextures.empty()) {
            out += "/>\n";
            return;
        }
        out += ">\n";
        for (const std::string& texture : d.groundTextures) {
            out += "    <texture>" + escaped(texture, false) + "</texture>\n";
        }
        out += "  </environment>\n";
    }

    // One element for each run of trees with the same textures.
    void trees() {
        std::size_t k = 0;
        while (k < d.trees.size()) {
            const TreeDescription& first = d.trees[k];
            out += "  <trees" + attribute("leaf", first.leafTexture) +
                   attribute("trunk", first.trunkTexture) + ">\n";
            for (; k < d.trees.size() && d.trees[k].leafTexture == first.leafTexture &&
                   d.trees[k].trunkTexture == first.trunkTexture;
                 ++k) {
                const TreeDescription& tree = d.trees[k];
                out += "    <worldposition" + attribute("x", coordinateText(tree.x)) +
                       attribute("y", coordinateText(tree.y)) +
                       attribute("z", coordinateText(tree.z)) + "/>\n";
            }
            out += "  </trees>\n";
        }
    }

    // In document order, which is the objects' order in the description.
    void objects() {
        std::size_t k = 0;
        while (k < d.objects.size()) {
            if (elementOf(d.objects[k]) == Element::Wall) {
                k = gameTile(k);
            } else {
                k = placing(k);
            }
        }
    }

    // The walls from first on that stand on its tile, with its material;
    // gives the index after them.
    std::size_t gameTile(std::size_t first) {
        const ObjectDescription& wall = d.objects[first];
        if (wall.material != wallMaterial) {
            wallMaterial = wall.material;
            environment(false);
        }
        out += "  <gametile>\n";
        position("    ", wall);
        std::size_t k = first;
        for (; k < d.objects.size(); ++k) {
            const ObjectDescription& o = d.objects[k];
            if (elementOf(o) != Element::Wall || o.x != wall.x || o.y != wall.y ||
                o.material != wallMaterial) {
                break;
            }
            out += "    <wall" + attribute("mesh", o.mesh) + ">" + escaped(o.direction, false) +
                   "</wall>\n";
        }
        out += "  </gametile>\n";
        return k;
    }

    // An agent, bonus or goals element placing the objects from first on
    // that differ from it only in their tile; gives the index after them.
    std::size_t placing(std::size_t first) {
        const ObjectDescription& o = d.objects[first];
        const char* name = "goals";
        switch (elementOf(o)) {
        case Element::Agent:
            name = "agent";
            out += "  <agent" + attribute("type", o.type) + attribute("mesh", o.mesh) +
                   attribute("highmesh", o.highMesh) + ">\n";
            break;
        case Element::Bonus:
            name = "bonus";
            out += "  <bonus" + attribute("mesh", o.mesh) + attribute("value", o.value) + ">\n";
            break;
        case Element::Goals:
        case Element::Wall:
            out += "  <goals" + attribute("type", o.type) + attribute("mesh", o.mesh) + ">\n";
            break;
        }
        out += "    <direction>" + escaped(o.direction, false) + "</direction>\n";
        // Without a material child the object has the empty material.
        if (!o.material.empty()) {
            out += "    <material>" + escaped(o.material, false) + "</material>\n";
        }
        std::size_t k = first;
        for (; k < d.objects.size() && sameButTile(d.objects[k], o); ++k) {
            position("    ", d.objects[k]);
        }
        out += std::string("  </") + name + ">\n";
        return k;
    }

    void position(const char* indent, const ObjectDescription& o) {
        out +=
            std::string(indent) + "<position" + attribute("x", o.x) + attribute("y", o.y) + "/>\n";
    }

    const StageDescription& d;
    std::string wallMaterial;
    std::string out;
};

// The new file beside path that a save writes, named after path and made
// only for this save, so that saves running at once never share one. -1, with
// errno, when the folder cannot take it. The mode is left to the umask, as
// for any new file.
int createBeside(const std::string& path, std::string& name) {
    static std::atomic<unsigned> saves{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + "." + std::to_string(getpid()) + "-" + std::to_string(saves++) + ".tmp";
        const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
}

bool writeAll(int file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(file, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// An existing file keeps its permissions through the replacement.
bool keepPermissions(int file, const std::string& path) {
    struct stat existing;
    if (stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) {
        return true;
    }
    return fchmod(file, existing.st_mode & 07777) == 0;
}

std::string unableToWrite(const std::string& path, const std::string& why) {
    return "Unable to write " + path + ": " + why;
}

// Bit for bit, so that 0 and -0 differ and any real equals itself.
template <typename Real> bool sameBits(Real a, Real b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string shown(const std::string& text) {
    return "\"" + text + "\"";
}
std::string shown(double value) {
    return realText(value);
}
std::string shown(float value) {
    return realText(value);
}
std::string shown(bool value) {
    return value ? "true" : "false";
}
template <typename Integer> std::string shown(Integer value) {
    return std::to_string(value);
}

class Comparison {
public:
    template <typename T> void field(const std::string& name, const T& expected, const T& actual) {
        if (difference.empty() && !same(expected, actual)) {
            difference = name + ": " + shown(expected) + " against " + shown(actual);
        }
    }

    std::string difference;

private:
    static bool same(double a, double b) { return sameBits(a, b); }
    static bool same(float a, float b) { return sameBits(a, b); }
    template <typename T> static bool same(const T& a, const T& b) { return a == b; }
};

} // namespace

bool StageWriter::writable(const StageDescription& description, std::string& error) {
    error = firstFault(description);
    return error.empty();
}

std::string StageWriter::write(const StageDescription& description) {
    return Writer(description).text();
}

bool StageWriter::save(const StageDescription& description, const std::string& path,
                       std::string& error) {
    std::string fault;
    if (!writable(description, fault)) {
        error = unableToWrite(path, fault);
        return false;
    }
    const std::string text = write(description);
    std::string temporary;
    const int file = createBeside(path, temporary);
    if (file < 0) {
        error = unableToWrite(path, std::strerror(errno));
        return false;
    }
    // On disk before the rename, so that a crash leaves the old file or the
    // whole new one, never an empty one under the name.
    bool written = keepPermissions(file, path) && writeAll(file, text) && fsync(file) == 0;
    int why = errno;
    if (close(file) != 0 && written) {
        written = false;
        why = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        why = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        error = unableToWrite(path, std::strerror(why));
    }
    return written;
}

std::string stageDifference(const StageDescription& expected, const StageDescription& actual) {
    Comparison c;
    const StageDescription& e = expected;
    const StageDescription& a = actual;
    c.field("xSize", e.xSize, a.xSize);
    c.field("ySize", e.ySize, a.ySize);
    c.field("northArrows", e.northArrows, a.northArrows);
    c.field("southArrows", e.southArrows, a.southArrows);
    c.field("eastArrows", e.eastArrows, a.eastArrows);
    c.field("westArrows", e.westArrows, a.westArrows);
    c.field("name", e.name, a.name);
    c.field("bunnyShader", e.bunnyShader, a.bunnyShader);
    c.field("enemyShader", e.enemyShader, a.enemyShader);
    c.field("wallShader", e.wallShader, a.wallShader);
    c.field("bunnyScale", e.bunnyScale, a.bunnyScale);
    c.field("bunnySpeed", e.bunnySpeed, a.bunnySpeed);
    c.field("enemyScale", e.enemyScale, a.enemyScale);
    c.field("enemySpeed", e.enemySpeed, a.enemySpeed);
    c.field("bonusScale", e.bonusScale, a.bonusScale);
    c.field("bonusRotate", e.bonusRotate, a.bonusRotate);
    c.field("wallMaterial", e.wallMaterial, a.wallMaterial);
    c.field("objects count", e.objects.size(), a.objects.size());
    for (std::size_t k = 0; k < e.objects.size() && k < a.objects.size(); ++k) {
        const ObjectDescription& eo = e.objects[k];
        const ObjectDescription& ao = a.objects[k];
        const std::string field = "objects[" + std::to_string(k) + "].";
        c.field(field + "x", eo.x, ao.x);
        c.field(field + "y", eo.y, ao.y);
        c.field(field + "value", eo.value, ao.value);
        c.field(field + "type", eo.type, ao.type);
        c.field(field + "mesh", eo.mesh, ao.mesh);
        c.field(field + "hasHighMesh", eo.hasHighMesh, ao.hasHighMesh);
        c.field(field + "highMesh", eo.highMesh, ao.highMesh);
        c.field(field + "direction", eo.direction, ao.direction);
        c.field(field + "material", eo.material, ao.material);
    }
    c.field("trees count", e.trees.size(), a.trees.size());
    for (std::size_t k = 0; k < e.trees.size() && k < a.trees.size(); ++k) {
        const TreeDescription& et = e.trees[k];
        const TreeDescription& at = a.trees[k];
        const std::string field = "trees[" + std::to_string(k) + "].";
        c.field(field + "x", et.x, at.x);
        c.field(field + "y", et.y, at.y);
        c.field(field + "z", et.z, at.z);
        c.field(field + "leafTexture", et.leafTexture, at.leafTexture);
        c.field(field + "trunkTexture", et.trunkTexture, at.trunkTexture);
    }
    c.field("groundTextures count", e.groundTextures.size(), a.groundTextures.size());
    for (std::size_t k = 0; k < e.groundTextures.size() && k < a.groundTextures.size(); ++k) {
        c.field("groundTextures[" + std::to_string(k) + "]", e.groundTextures[k],
                a.groundTextures[k]);
    }
    return c.difference;
}
