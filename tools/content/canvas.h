#pragma once

#include <cairo.h>
#include <string>

#include "palette.h"

// One picture being drawn: a Cairo image surface of power-of-two texture size
// whose user space is the picture's design size, the size in pixels that the
// picture covers on an 800 x 600 window, times two. The game stretches the
// texture back to that rectangle, so shapes drawn in design units come out
// undistorted on screen.
class Canvas {
public:
    Canvas(int textureWidth, int textureHeight, double designWidth, double designHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    double width() const { return designWidth; }
    double height() const { return designHeight; }

    // Writes the picture as a 24-bit bottom-up BMP with its pixel data at
    // offset 54. Texels less than half covered become pure magenta, which the
    // game reads as transparent; opaque texels are never exactly magenta.
    // Returns false (after a message on stderr) when the file cannot be written.
    bool writeBmp(const std::string& path) const;
    // A PNG copy, for looking at the picture.
    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* surface;
    cairo_t* context;
    double designWidth;
    double designHeight;
};
