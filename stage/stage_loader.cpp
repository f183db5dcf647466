#include "stage/stage_loader.h"

#include "assets/fault.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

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

double requiredReal(xmlTextReaderPtr reader, const char* attribute, const char* message) {
    return std::atof(requiredAttribute(reader, attribute, message).c_str());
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

float childReal(xmlNodePtr node, const char* attribute, const char* message) {
    XmlText text(xmlGetProp(node, xmlName(attribute)));
    if (!text.present()) {
        note("%s", message);
        return 0.0f;
    }
    return static_cast<float>(std::atof(text.get()));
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

// The text content of a child; content that cannot be had is reported with the
// message (one %s) and gives the empty text.
std::string childText(xmlNodePtr node, const char* message) {
    XmlText text(xmlNodeGetContent(node));
    if (!text.present()) {
        note(message, "(null)");
        return std::string();
    }
    return text.get();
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
            description.name = *name;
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
            requiredAttribute(reader, "bunny", "Shaders: no bunny shader defined\n");
        description.enemyShader =
            requiredAttribute(reader, "enemy", "Shaders: no enemy shader defined\n");
        description.wallShader =
            requiredAttribute(reader, "wall", "Shaders: no wall shader defined\n");
    }

    void readTrees() {
        checkAttributeCount(reader, "trees", 2);
        const std::string leaf =
            requiredAttribute(reader, "leaf", "Trees: no leaf texture defined\n");
        const std::string trunk =
            requiredAttribute(reader, "trunk", "Trees: no trunk texture defined\n");
        for (xmlNodePtr child = firstChild(reader); child != nullptr; child = child->next) {
            if (!isElement(child, "worldposition")) {
                continue;
            }
            TreeDescription tree;
            tree.x = childReal(child, "x", "WorldPosition: no X\n");
            tree.y = childReal(child, "y", "WorldPosition: no Y\n");
            tree.z = childReal(child, "z", "WorldPosition: no Z\n");
            tree.leafTexture = leaf;
            tree.trunkTexture = trunk;
            description.trees.push_back(tree);
        }
    }

    void readEnvironment() {
        checkAttributeCount(reader, "environment", 7);
        description.bunnyScale =
            requiredReal(reader, "bunnyScale", "Environment: no bunny scale defined\n");
        description.bunnySpeed =
            requiredReal(reader, "bunnySpeed", "Environment: no bunny speed defined\n");
        description.enemyScale =
            requiredReal(reader, "enemyScale", "Environment: no enemy scale defined\n");
        description.enemySpeed =
            requiredReal(reader, "enemySpeed", "Environment: no enemy speed defined\n");
        description.bonusScale =
            requiredReal(reader, "bonusScale", "Environment: no bonus scale defined\n");
        description.bonusRotate =
            requiredReal(reader, "bonusRotate", "Environment: no bonus rotate defined\n");
        // Read without a check of its own: the count check has already required
        // seven attributes, and a missing one leaves the material as it was.
        if (auto wallMaterial = optionalAttribute(reader, "wallMaterial", nullptr)) {
            description.wallMaterial = *wallMaterial;
        }
        for (xmlNodePtr child = firstChild(reader); child != nullptr; child = child->next) {
            if (isElement(child, "texture")) {
                description.groundTextures.push_back(
                    childText(child, "Texture: %s cannot be empty\n"));
            }
        }
    }

    // agent, bonus and goals: one object per position child.
    void readObjects(const char* elementName) {
        ObjectDescription object;
        if (std::strcmp(elementName, "agent") == 0) {
            checkAttributeCount(reader, elementName, 3);
            object.type = requiredAttribute(reader, "type", "%s: no type defined\n", elementName);
            object.mesh =
                requiredAttribute(reader, "mesh", "%s: no (normal) mesh defined\n", elementName);
            object.highMesh = requiredAttribute(reader, "highmesh",
                                                "%s: no high polygon mesh defined\n", elementName);
            object.hasHighMesh = true;
        } else if (std::strcmp(elementName, "bonus") == 0) {
            checkAttributeCount(reader, elementName, 2);
            object.type = "bonus";
            object.mesh = requiredAttribute(reader, "mesh", "%s: no mesh defined\n", elementName);
            object.value = requiredInteger("value", "Bonus: no bonus value defined\n");
        } else {
            checkAttributeCount(reader, elementName, 2);
            object.type = requiredAttribute(reader, "type", "%s: no type defined\n", elementName);
            object.mesh = requiredAttribute(reader, "mesh", "%s: no mesh defined\n", elementName);
        }

        xmlNodePtr children = firstChild(reader);
        for (xmlNodePtr child = children; child != nullptr; child = child->next) {
            if (isElement(child, "direction")) {
                object.direction = directionText(child);
            } else if (isElement(child, "material")) {
                object.material = childText(child, "Material: %s cannot be empty\n");
            }
        }
        for (xmlNodePtr child = children; child != nullptr; child = child->next) {
            if (isElement(child, "position")) {
                readPosition(child, object.x, object.y);
                description.objects.push_back(object);
            }
        }
    }

    void readGameTile() {
        checkAttributeCount(reader, "GameTile", 0);
        // A wall before any position stands on tile (0, 0).
        ObjectDescription wall;
        wall.type = "wall";
        for (xmlNodePtr child = firstChild(reader); child != nullptr; child = child->next) {
            if (isElement(child, "position")) {
                readPosition(child, wall.x, wall.y);
            } else if (isElement(child, "wall")) {
                XmlText mesh(xmlGetProp(child, xmlName("mesh")));
                if (!mesh.present()) {
                    reportFault(-1, FaultStream::Error, "Wall: no mesh\n");
                    return;
                }
                wall.mesh = mesh.get();
                wall.direction = directionText(child);
                wall.material = description.wallMaterial;
                description.objects.push_back(wall);
            }
        }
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
