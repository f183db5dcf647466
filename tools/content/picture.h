#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

// One image of the textures list: the texture name it is filed under, its
// texture size in texels (powers of two), its design size (twice the pixels
// it covers on an 800 x 600 window) and how to draw it.
struct Picture {
    std::string name;
    int textureWidth;
    int textureHeight;
    double designWidth;
    double designHeight;
    std::function<void(Canvas&)> draw;
};

// The horizon of the how-to-play pages' sky, in design units (of 1200) from
// the top; their banner copies that sky.
constexpr double helpPageHorizon = 720;

std::vector<Picture> buttonPictures();
std::vector<Picture> screenPictures();
std::vector<Picture> helpPictures();
std::vector<Picture> groundPictures();
std::vector<Picture> skinPictures();
