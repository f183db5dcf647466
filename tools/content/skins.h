#pragma once

// The textures the bonus meshes and the hedgehog are painted with: the name
// each picture is filed under in data/textures.txt and the GL texture number
// its record gives, which the mesh names on its "usemtl" line.
struct Skin {
    const char* name;
    int textureNumber;
};

// A bonus skin is two halves side by side: the fruit left of u = 0.5, its
// leaves right of it; v runs up the picture.
constexpr Skin CarrotSkin{"bonus_carrot", 53};
constexpr Skin StrawberrySkin{"bonus_strawberry", 54};

// The middles of the two halves, where a part painted one colour takes it.
constexpr double FruitU = 0.25;
constexpr double LeafU = 0.75;

// The hedgehog's skin is three bands side by side, v running up each: its
// spines (dark at the root, brown at the tip), the pale fur of its face,
// belly, ears and feet (lighter towards the top), and ink for its eyes, nose
// and facing mark. Brown all over, as the material once drew it, its face
// was lost against its spines and a hedgehog facing the camera was read as
// facing away.
constexpr Skin HedgehogSkin{"enemy_hedgehog", 55};
constexpr double SpineU = 1.0 / 6;
constexpr double FurU = 0.5;
constexpr double InkU = 5.0 / 6;
