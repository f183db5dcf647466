// The skins of the carrot, the strawberry and the hedgehog. A textured mesh
// is drawn with its texture's colours as they are, unlit, so the light is
// painted in: each part is lighter towards the top, as the lamp above the
// board lights it.
#include <cmath>

#include "paint.h"
#include "picture.h"
#include "skins.h"

namespace {

// The fruit half (x below size / 2) in fruit's colour and the leaf half in
// green, each darker at the bottom (v = 0) and lighter at the top.
void paintHalves(cairo_t* cr, double size, Colour fruit) {
    for (const bool left : {true, false}) {
        const Colour colour = left ? fruit : palette::grassDark;
        cairo_pattern_t* light = cairo_pattern_create_linear(0, size, 0, 0);
        addColourStop(light, 0, mix(colour, palette::ink, 0.35));
        addColourStop(light, 0.6, colour);
        addColourStop(light, 1, mix(colour, palette::white, 0.3));
        cairo_set_source(cr, light);
        cairo_rectangle(cr, left ? 0 : size / 2, 0, size / 2, size);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }
}

// Darker rings round the orange root.
void drawRings(cairo_t* cr, double size) {
    setColour(cr, mix(palette::carrot, palette::ink, 0.45));
    cairo_set_line_width(cr, size * 0.025);
    for (int ring = 1; ring < 8; ++ring) {
        cairo_move_to(cr, 0, size * ring / 8.0);
        cairo_line_to(cr, size / 2, size * ring / 8.0);
    }
    cairo_stroke(cr);
}

// Pale seeds on the red berry: ten rows of five, every other row shifted by
// half a seed's spacing.
void drawSeeds(cairo_t* cr, double size) {
    setColour(cr, mix(palette::sun, palette::white, 0.3));
    const double step = size / 10;
    for (int seed = 0; seed < 50; ++seed) {
        const int row = seed / 5;
        cairo_new_path(cr);
        cairo_arc(cr, (seed % 5 + (row % 2 == 1 ? 0.75 : 0.25)) * step, (row + 0.5) * step,
                  size * 0.018, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A skin: the two halves, then the fruit's own marks over its half.
void drawSkin(Canvas& canvas, Colour fruit, void (*marks)(cairo_t*, double)) {
    paintHalves(canvas.cr(), canvas.width(), fruit);
    marks(canvas.cr(), canvas.width());
}

// A band of the picture from u0 to u1, running from bottom (v = 0) to top
// (v = 1) through the colours given.
void paintBand(cairo_t* cr, double size, double u0, double u1, Colour bottom, Colour top) {
    cairo_pattern_t* light = cairo_pattern_create_linear(0, size, 0, 0);
    addColourStop(light, 0, bottom);
    addColourStop(light, 1, top);
    cairo_set_source(cr, light);
    cairo_rectangle(cr, u0 * size, 0, (u1 - u0) * size, size);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

// The hedgehog's three bands: brown spines darkening to their tips, a pale
// face, and ink.
void drawHedgehogSkin(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    paintBand(cr, size, 0, 1.0 / 3, palette::hedgehogBack, palette::hedgehogSpines);
    paintBand(cr, size, 1.0 / 3, 2.0 / 3, palette::hedgehogFace,
              mix(palette::hedgehogFace, palette::cream, 0.6));
    paintBand(cr, size, 2.0 / 3, 1, palette::ink, palette::ink);
}

} // namespace

std::vector<Picture> skinPictures() {
    // A bonus covers some 30 pixels on an 800 x 600 window.
    return {
        {CarrotSkin.name, 64, 64, 64, 64,
         [](Canvas& c) { drawSkin(c, palette::carrot, drawRings); }},
        {StrawberrySkin.name, 64, 64, 64, 64,
         [](Canvas& c) { drawSkin(c, palette::berry, drawSeeds); }},
        {HedgehogSkin.name, 64, 64, 64, 64, drawHedgehogSkin},
    };
}
