#include "stage/stage_loader.h"

#include "assets/fault.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// Limits on what one file may ask of the game. Stages are hand-made and small
// (a few dozen objects, a handful of trees); without limits a file of a few
// megabytes could ask for hundreds of thousands of objects, which the step
// compares pairwise every tick, or of trees, each thousands of triangles, or
// copy one long name into every object it places.
// Names are words of the content lists, whose fields hold at most 255
// characters, so a longer one names nothing the game has.
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxObjects = 4096;
constexpr std::size_t MaxTrees = 256;
// The score is a 32-bit int: with every object a bonus of the largest value,
// an attempt's score, with the points for winning, stays within half of its
// range.
constexpr std::int32_t MaxBonusValue = 100000;
static_assert(MaxObjects * MaxBonusValue < std::size_t{INT32_MAX} / 2, "a score could overflow");

// libxml2 reports parse and I/O faults through its own handlers; the loader
// reports them once, in its own words, so libxml2's output is dropped.
void dropGenericError(void*, const char*, ...) {}
void dropStructuredError(void*, xmlErrorPtr) {}

// Restores libxml2's global error handlers when a load ends normally.
class QuietLibxml {
public:
    QuietLibxml() : generic(xmlGenericError), genericContext(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, dropGenericError);
        xmlSetStructuredErrorFunc(nullptr, dropStructuredError);
    }
    ~QuietLibxml() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(genericContext, generic);
    }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc generic;
    void* genericContext;
};

// A string libxml2 allocated, freed with xmlFree. Null when libxml2 had none
// to give (a missing attribute, content that cannot be had).
class XmlText {
public:
    explicit XmlText(xmlChar* text) : text(text) {}
    ~XmlText() {
        if (text != nullptr) {
            xmlFree(text);
        }
    }
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    bool present() const { return text != nullptr; }
    const char* get() const { return reinterpret_cast<const char*>(text); }

private:
    xmlChar* text;
};

const xmlChar* xmlName(const char* name) {
    return reinterpret_cast<const xmlChar*>(name);
}

// A message that lets loading go on, unless a fault has already ended it.
__attribute__((format(printf, 1, 2))) void note(const char* format, ...) {
    if (faultPending()) {
        return;
    }
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

// The count check shared by every recognised element: two lines, then the end.
void checkAttributeCount(xmlTextReaderPtr reader, const char* reportedName, int expected) {
    const int found = xmlTextReaderAttributeCount(reader);
    if (found != expected) {
        reportFault(-1, FaultStream::Error,
                    "%s: not the right amount of attributes\n --> expected %d, found %d\n",
                    reportedName, expected, found);
    }
}

// An attribute of the current element that the file must give. The message is
// a printf format with one %s, the element's name.
std::string requiredAttribute(xmlTextReaderPtr reader, const char* attribute, const char* message,
                              const char* elementName = "") {
    XmlText text(xmlTextReaderGetAttribute(reader, xmlName(attribute)));
    if (!text.present()) {
        reportFault(-1, FaultStream::Error, message, elementName);
        return std::string();
    }
    return text.get();
}

// An attribute of the current element that the file may leave out; a missing
// one is reported with message when there is one, and the field it would set
// keeps its value.
std::optional<std::string> optionalAttribute(xmlTextReaderPtr reader, const char* attribute,
                                             const char* message) {
    XmlText text(xmlTextReaderGetAttribute(reader, xmlName(attribute)));
    if (!text.present()) {
        if (message != nullptr) {
            note("%s", message);
        }
        return std::nullopt;
    }
    return std::string(text.get());
}

// A text the description keeps, unless it is longer than any name can be;
// owner and what name it in the message.
std::string keptName(std::string text, const char* owner, const char* what) {
    if (text.size() > MaxNameLength) {
        reportFault(-1, FaultStream::Error, "%s: %s longer than %zu characters\n", owner, what,
                    MaxNameLength);
        return std::string();
    }
    return text;
}

// The stage keeps its numbers as 32-bit floats: a real must be finite as one.
// "nan", "inf" and anything beyond the float range ("1e999", "1e39") is
// reported as the fault in message (one %s, what) and reads as 0.
double finiteReal(const char* text, const char* message, const char* what) {
    const double value = std::atof(text);
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        reportFault(-1, FaultStream::Error, message, what);
        return 0.0;
    }
    return value;
}

// One of the six reals of the environment element; what names it in the
// messages ("bunny scale").
double environmentReal(xmlTextReaderPtr reader, const char* attribute, const char* what) {
    const std::string text =
        requiredAttribute(reader, attribute, "Environment: no %s defined\n", what);
    return finiteReal(text.c_str(), "Environment: %s is not a finite number\n", what);
}

// An attribute of an expanded child node. A missing one is reported and reads
// as 0.
int childInteger(xmlNodePtr node, const char* attribute, const char* message) {
    XmlText text(xmlGetProp(node, xmlName(attribute)));
    if (!text.present()) {
        note("%s", message);
        return 0;
    }
    return std::atoi(text.get());
}

// A world-position coordinate; axis is "X", "Y" or "Z".
float worldCoordinate(xmlNodePtr node, const char* attribute, const char* axis) {
    XmlText text(xmlGetProp(node, xmlName(attribute)));
    if (!text.present()) {
        note("WorldPosition: no %s\n", axis);
        return 0.0f;
    }
    return static_cast<float>(
        finiteReal(text.get(), "WorldPosition: %s is not a finite number\n", axis));
}

bool isElement(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xmlName(name));
}

// The children of the current element, or null when the reader cannot expand
// it (the reader then stops with a parse error at its next step).
xmlNodePtr firstChild(xmlTextReaderPtr reader) {
    xmlNodePtr node = xmlTextReaderExpand(reader);
    return node != nullptr ? node->children : nullptr;
}

// The text content of a texture or material child, a name; owner names the
// child in the messages ("Texture"). Content that cannot be had is reported
// and gives the empty text.
std::string childName(xmlNodePtr node, const char* owner) {
    XmlText text(xmlNodeGetContent(node));
    if (!text.present()) {
        note("%s: %s cannot be empty\n", owner, "(null)");
        return std::string();
    }
    return keptName(text.get(), owner, "name");
}

// A direction word of the five the game knows, else reported and empty.
std::string directionText(xmlNodePtr node) {
    static const char* const Words[] = {"north", "south", "east", "west", "none"};
    XmlText text(xmlNodeGetContent(node));
    if (text.present()) {
        for (const char* word : Words) {
            if (std::strcmp(text.get(), word) == 0) {
                return word;
            }
        }
    }
    note("Direction: %s is unknown\n", text.present() ? text.get() : "(null)");
    return std::string();
}

void readPosition(xmlNodePtr node, std::int32_t& x, std::int32_t& y) {
    x = childInteger(node, "x", "Position: no X\n");
    y = childInteger(node, "y", "Position: no Y\n");
}

class Loader {
public:
    Loader(xmlTextReaderPtr reader, StageDescription& description)
        : reader(reader), description(description) {}

    void handleNode() {
        const xmlChar* constName = xmlTextReaderConstName(reader);
        const char* name = constName != nullptr ? reinterpret_cast<const char*>(constName) : "--";
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) {
            return;
        }
        if (std::strcmp(name, "stage") == 0) {
            readStage();
        } else if (std::strcmp(name, "arrows") == 0) {
            readArrows();
        } else if (std::strcmp(name, "shaders") == 0) {
            readShaders();
        } else if (std::strcmp(name, "trees") == 0) {
            readTrees();
        } else if (std::strcmp(name, "environment") == 0) {
            readEnvironment();
        } else if (std::strcmp(name, "goals") == 0 || std::strcmp(name, "bonus") == 0 ||
                   std::strcmp(name, "agent") == 0) {
            readObjects(name);
        } else if (std::strcmp(name, "gametile") == 0) {
            readGameTile();
        }
    }

private:
    void readStage() {
        checkAttributeCount(reader, "StageLoader", 3);
        if (auto xSize = optionalAttribute(reader, "xSize", "StageLoader: no xSize defined\n")) {
            description.xSize = static_cast<std::uint32_t>(std::atoi(xSize->c_str()));
        }
        if (auto ySize = optionalAttribute(reader, "ySize", "StageLoader: no ySize defined\n")) {
            description.ySize = static_cast<std::uint32_t>(std::atoi(ySize->c_str()));
        }
        if (auto name = optionalAttribute(reader, "name", "StageLoader: no name defined\n")) {
            description.name = keptName(*name, "StageLoader", "name");
        }
    }

    void readArrows() {
        checkAttributeCount(reader, "arrows", 4);
        description.northArrows = requiredInteger("north", "Arrows: no north defined\n");
        description.southArrows = requiredInteger("south", "Arrows: no south defined\n");
        description.eastArrows = requiredInteger("east", "Arrows: no east defined\n");
        description.westArrows = requiredInteger("west", "Arrows: no west defined\n");
    }

    void readShaders() {
        checkAttributeCount(reader, "Shaders", 3);
        description.bunnyShader =
            keptName(requiredAttribute(reader, "bunny", "Shaders: no bunny shader defined\n"),
                     "Shaders", "bunny shader");
        description.enemyShader =
            keptName(requiredAttribute(reader, "enemy", "Shaders: no enemy shader defined\n"),
                     "Shaders", "enemy shader");
        description.wallShader =
            keptName(requiredAttribute(reader, "wall", "Shaders: no wall shader defined\n"),
                     "Shaders", "wall shader");
    }

    void readTrees() {
        checkAttributeCount(reader, "trees", 2);
        const std::string leaf =
            keptName(requiredAttribute(reader, "leaf", "Trees: no leaf texture defined\n"), "Trees",
                     "leaf texture");
        const std::string trunk =
            keptName(requiredAttribute(reader, "trunk", "Trees: no trunk texture defined\n"),
                     "Trees", "trunk texture");
        for (xmlNodePtr child = firstChild(reader); child != nullptr && !faultPending();
             child = child->next) {
            if (!isElement(child, "worldposition")) {
                continue;
            }
            if (description.trees.size() == MaxTrees) {
                reportFault(-1, FaultStream::Error, "Trees: more than %zu trees\n", MaxTrees);
                return;
            }
            TreeDescription tree;
            tree.x = worldCoordinate(child, "x", "X");
            tree.y = worldCoordinate(child, "y", "Y");
            tree.z = worldCoordinate(child, "z", "Z");
            tree.leafTexture = leaf;
            tree.trunkTexture = trunk;
            description.trees.push_back(tree);
        }
    }

    void readEnvironment() {
        checkAttributeCount(reader, "environment", 7);
        description.bunnyScale = environmentReal(reader, "bunnyScale", "bunny scale");
        description.bunnySpeed = environmentReal(reader, "bunnySpeed", "bunny speed");
        description.enemyScale = environmentReal(reader, "enemyScale", "enemy scale");
        description.enemySpeed = environmentReal(reader, "enemySpeed", "enemy speed");
        description.bonusScale = environmentReal(reader, "bonusScale", "bonus scale");
        description.bonusRotate = environmentReal(reader, "bonusRotate", "bonus rotate");
        // Read without a check of its own: the count check has already required
        // seven attributes, and a missing one leaves the material as it was.
        if (auto wallMaterial = optionalAttribute(reader, "wallMaterial", nullptr)) {
            description.wallMaterial = keptName(*wallMaterial, "Environment", "wall material");
        }
        for (xmlNodePtr child = firstChild(reader); child != nullptr && !faultPending();
             child = child->next) {
            if (isElement(child, "texture")) {
                description.groundTextures.push_back(childName(child, "Texture"));
            }
        }
    }

    // agent, bonus and goals: one object per position child.
    void readObjects(const char* elementName) {
        ObjectDescription object;
        if (std::strcmp(elementName, "agent") == 0) {
            checkAttributeCount(reader, elementName, 3);
            object.type =
                keptName(requiredAttribute(reader, "type", "%s: no type defined\n", elementName),
                         elementName, "type");
            object.mesh = keptName(
                requiredAttribute(reader, "mesh", "%s: no (normal) mesh defined\n", elementName),
                elementName, "mesh");
            object.highMesh =
                keptName(requiredAttribute(reader, "highmesh", "%s: no high polygon mesh defined\n",
                                           elementName),
                         elementName, "high polygon mesh");
            object.hasHighMesh = true;
        } else if (std::strcmp(elementName, "bonus") == 0) {
            checkAttributeCount(reader, elementName, 2);
            object.type = "bonus";
            object.mesh =
                keptName(requiredAttribute(reader, "mesh", "%s: no mesh defined\n", elementName),
                         elementName, "mesh");
            object.value = requiredInteger("value", "Bonus: no bonus value defined\n");
            if (object.value > MaxBonusValue || object.value < -MaxBonusValue) {
                reportFault(-1, FaultStream::Error,
                            "Bonus: bonus value %d is not between %d and %d\n", object.value,
                            -MaxBonusValue, MaxBonusValue);
            }
        } else {
            checkAttributeCount(reader, elementName, 2);
            object.type =
                keptName(requiredAttribute(reader, "type", "%s: no type defined\n", elementName),
                         elementName, "type");
            object.mesh =
                keptName(requiredAttribute(reader, "mesh", "%s: no mesh defined\n", elementName),
                         elementName, "mesh");
        }

        xmlNodePtr children = firstChild(reader);
        for (xmlNodePtr child = children; child != nullptr; child = child->next) {
            if (isElement(child, "direction")) {
                object.direction = directionText(child);
            } else if (isElement(child, "material")) {
                object.material = childName(child, "Material");
            }
        }
        for (xmlNodePtr child = children; child != nullptr && !faultPending();
             child = child->next) {
            if (isElement(child, "position")) {
                readPosition(child, object.x, object.y);
                addObject(object);
            }
        }
    }

    void readGameTile() {
        checkAttributeCount(reader, "GameTile", 0);
        // A wall before any position stands on tile (0, 0).
        ObjectDescription wall;
        wall.type = "wall";
        for (xmlNodePtr child = firstChild(reader); child != nullptr && !faultPending();
             child = child->next) {
            if (isElement(child, "position")) {
                readPosition(child, wall.x, wall.y);
            } else if (isElement(child, "wall")) {
                XmlText mesh(xmlGetProp(child, xmlName("mesh")));
                if (!mesh.present()) {
                    reportFault(-1, FaultStream::Error, "Wall: no mesh\n");
                    return;
                }
                wall.mesh = keptName(mesh.get(), "Wall", "mesh");
                wall.direction = directionText(child);
                wall.material = description.wallMaterial;
                addObject(wall);
            }
        }
    }

    // Appends an object of an agent, bonus, goals or gametile element, unless
    // the stage has as many as it may.
    void addObject(const ObjectDescription& object) {
        if (description.objects.size() == MaxObjects) {
            reportFault(-1, FaultStream::Error, "StageLoader: more than %zu objects\n", MaxObjects);
            return;
        }
        description.objects.push_back(object);
    }

    std::int32_t requiredInteger(const char* attribute, const char* message) {
        return std::atoi(requiredAttribute(reader, attribute, message).c_str());
    }

    xmlTextReaderPtr reader;
    StageDescription& description;
};

} // namespace

StageDescription StageLoader::load(const char* path) {
    const QuietLibxml quiet;
    StageDescription description;
    xmlTextReaderPtr reader = xmlReaderForFile(path, nullptr, 0);
    if (reader == nullptr) {
        reportFault(-1, FaultStream::Error, "Unable to open %s\n", path);
        return description;
    }
    Loader loader(reader, description);
    int result = xmlTextReaderRead(reader);
    // A fault ends the reading where it stands.
    while (result == 1 && !faultPending()) {
        loader.handleNode();
        result = xmlTextReaderRead(reader);
    }
    xmlFreeTextReader(reader);
    if (result != 0 && !faultPending()) {
        reportFault(-1, FaultStream::Error, "%s : failed to parse\n", path);
    }
    return description;
}
