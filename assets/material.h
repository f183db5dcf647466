#pragma once

// A surface for OpenGL's fixed-function lighting, always set on front faces.
struct Material {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
};

// The fixed materials. Users keep pointers to these and never change them.
extern const Material GreenShiny;
extern const Material RedFlat;
extern const Material Brown;
extern const Material BlueShiny;
extern const Material DefaultGrey;
extern const Material Obsidian;
// Tiles, fences, trees and every new model.
extern const Material White;
// What a textured OBJ mesh sets inside its own display list.
extern const Material MeshDefault;
extern const Material GreenPlastic;
// The cel-shaded outlines.
extern const Material Outline;

// The material a stage file may name. Only "GreenShiny", "RedFlat", "Brown",
// "BlueShiny", "Obsidian" and "GreenPlastic" are found, compared exactly; any
// other text (null, "White", "MeshDefault" and "Outline" included) gives
// DefaultGrey. The stage world tests for "White" itself before asking.
const Material* materialByName(const char* name);

// glMaterialfv on GL_FRONT with ambient, diffuse and specular, then
// glMaterialf with the shininess. Needs a current GL context.
void applyMaterial(const Material& material);
