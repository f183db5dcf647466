// Textures laid on the board and the scenery: floor tiles, the surrounding
// grass, tree bark and leaves.
#include <cmath>

#include "assets/content_names.h"
#include "paint.h"
#include "picture.h"
#include "scatter.h"

namespace {

// Short blade strokes scattered over a box; wrapping copies keep a tiling
// texture seamless.
void scatterBlades(cairo_t* cr, double size, int count, Colour colour, uint32_t seed,
                   double bladeScale = 1.0) {
    Scatter scatter(seed);
    setColour(cr, colour);
    cairo_set_line_width(cr, size * 0.012 * bladeScale);
    for (int i = 0; i < count; ++i) {
        const double x = scatter.next() * size, y = scatter.next() * size;
        const double lean = scatter.between(-0.4, 0.4);
        const double length = size * scatter.between(0.03, 0.06) * bladeScale;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const double bx = x + dx * size, by = y + dy * size;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + lean * length, by - length);
            }
        }
    }
    cairo_stroke(cr);
}

// A board tile: a flat colour with a soft lighter centre, a thin darker rim
// so the grid reads from the camera, and a few blades of grass.
void drawTile(Canvas& canvas, Colour base, Colour blades, uint32_t seed) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    setColour(cr, mix(base, palette::ink, 0.25));
    cairo_paint(cr);
    roundedRect(cr, size * 0.03, size * 0.03, size * 0.94, size * 0.94, size * 0.08);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(size / 2, size / 2, size * 0.1, size / 2, size / 2, size * 0.7);
    addColourStop(glow, 0, mix(base, palette::white, 0.15));
    addColourStop(glow, 1, base);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_save(cr);
    roundedRect(cr, size * 0.03, size * 0.03, size * 0.94, size * 0.94, size * 0.08);
    cairo_clip(cr);
    scatterBlades(cr, size, 40, blades, seed);
    cairo_restore(cr);
}

void drawSoilTile(Canvas& canvas) {
    drawTile(canvas, mix(palette::soil, palette::wood, 0.4), palette::soilDark, 7);
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    Scatter scatter(11);
    for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, scatter.between(0.15, 0.85) * size, scatter.between(0.15, 0.85) * size,
                  size * scatter.between(0.02, 0.05), 0, 2 * M_PI);
        fillAndOutline(cr, mix(palette::soil, palette::white, 0.35), palette::soilDark,
                       size * 0.01);
    }
}

void drawCloverTile(Canvas& canvas) {
    drawTile(canvas, mix(palette::grass, palette::hedge, 0.25), palette::grassDark, 5);
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    Scatter scatter(13);
    for (int i = 0; i < 4; ++i) {
        const double x = scatter.between(0.2, 0.8) * size, y = scatter.between(0.2, 0.8) * size;
        cairo_new_path(cr);
        for (int leaf = 0; leaf < 3; ++leaf) {
            const double a = leaf * 2 * M_PI / 3 + i;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + std::cos(a) * size * 0.035, y + std::sin(a) * size * 0.035,
                      size * 0.035, 0, 2 * M_PI);
        }
        fillAndOutline(cr, palette::grassLight, palette::grassDark, size * 0.008);
    }
}

// The ground around the board, stretched once over a square three boards
// wide: meadow green with flower patches and tufts.
void drawGrassCartoon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    setColour(cr, palette::grass);
    cairo_paint(cr);
    Scatter scatter(3);
    for (int i = 0; i < 60; ++i) {
        cairo_new_path(cr);
        const double x = scatter.next() * size, y = scatter.next() * size;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, size * scatter.between(0.03, 0.09), 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr,
                  scatter.next() < 0.5 ? palette::grassLight
                                       : mix(palette::grass, palette::grassDark, 0.5),
                  0.7);
        cairo_fill(cr);
    }
    // Fine, soft blades: the texture is stretched over a square three boards
    // wide, so anything bolder would crowd the board.
    scatterBlades(cr, size, 2500, mix(palette::grass, palette::grassDark, 0.6), 17, 0.45);
    scatterBlades(cr, size, 1500, mix(palette::grass, palette::grassLight, 0.7), 19, 0.45);
    const Colour petals[] = {palette::white, palette::pink, palette::sun, palette::buttonBlue};
    for (int i = 0; i < 70; ++i) {
        drawFlower(cr, scatter.next() * size, scatter.next() * size, size * 0.012, petals[i % 4]);
    }
}

// Wrapped round a trunk cylinder: s runs round the trunk, t up it.
void drawBark(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    setColour(cr, palette::wood);
    cairo_paint(cr);
    Scatter scatter(23);
    setColour(cr, palette::woodDark);
    for (int i = 0; i < 10; ++i) {
        const double x = (i + 0.5) * size / 10;
        cairo_set_line_width(cr, size * scatter.between(0.015, 0.03));
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + size * scatter.between(-0.04, 0.04), size * 0.33,
                       x + size * scatter.between(-0.04, 0.04), size * 0.66, x, size);
        cairo_stroke(cr);
    }
}

// A leaf card: the game draws only fully opaque texels of it, so the cluster
// is one solid mass, and magenta everywhere else.
void drawLeaves(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    Scatter scatter(29);
    for (int i = 0; i < 40; ++i) {
        const double a = scatter.next() * 2 * M_PI;
        const double r = std::sqrt(scatter.next()) * size * 0.32;
        cairo_save(cr);
        cairo_translate(cr, size / 2 + std::cos(a) * r, size * 0.48 + std::sin(a) * r);
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.0, 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, size * 0.14, 0, 2 * M_PI);
        cairo_restore(cr);
        const double shade = scatter.next();
        fillAndOutline(cr, mix(palette::grass, palette::grassLight, shade),
                       mix(palette::hedge, palette::grassDark, 0.5), size * 0.015);
    }
}

} // namespace

std::vector<Picture> groundPictures() {
    return {
        {"tile_grass_light", 128, 128, 128, 128,
         [](Canvas& c) { drawTile(c, palette::grassLight, palette::grass, 1); }},
        {"tile_grass_dark", 128, 128, 128, 128,
         [](Canvas& c) { drawTile(c, palette::grass, palette::grassDark, 2); }},
        {"tile_clover", 128, 128, 128, 128, drawCloverTile},
        {"tile_soil", 128, 128, 128, 128, drawSoilTile},
        {ContentNames::GrassCartoon, 512, 512, 1024, 1024, drawGrassCartoon},
        {"bark", 128, 128, 128, 128, drawBark},
        {"leaves", 128, 128, 128, 128, drawLeaves},
    };
}
