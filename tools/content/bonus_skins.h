#pragma once

// The textures the bonus meshes are painted with: the name each picture is
// filed under in data/textures.txt and the GL texture number its record
// gives, which the mesh names on its "usemtl" line. A skin is two halves
// side by side: the fruit left of u = 0.5, its leaves right of it; v runs up
// the picture.
struct BonusSkin {
    const char* name;
    int textureNumber;
};

constexpr BonusSkin CarrotSkin{"bonus_carrot", 53};
constexpr BonusSkin StrawberrySkin{"bonus_strawberry", 54};

// The middles of the two halves, where a part painted one colour takes it.
constexpr double FruitU = 0.25;
constexpr double LeafU = 0.75;
