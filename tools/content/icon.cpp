#include "icon.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "canvas.h"
#include "figures.h"
#include "paint.h"

namespace {

// Drawn on 256 x 256 design units at every size, so the small icons are the
// large one scaled down.
constexpr double side = 256;

// A round patch of the title's garden: sky over a rolling hill, with an
// outline that keeps it apart from light and dark panels alike.
void drawBadge(cairo_t* cr) {
    const double cx = side / 2, cy = side * 0.53, r = side * 0.45;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    fillSky(cr, 0, 0, side, side, side * 0.62);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, side * 0.66);
    cairo_curve_to(cr, side * 0.3, side * 0.56, side * 0.65, side * 0.6, side, side * 0.58);
    cairo_line_to(cr, side, side);
    cairo_line_to(cr, 0, side);
    cairo_close_path(cr);
    setColour(cr, palette::grass);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, side * 0.03);
    cairo_stroke(cr);
}

// The bunny sits in the burrow's mouth as on the title, where the burrow is
// 0.72 of the bunny's size and half the bunny's size below it. The ears rise
// out of the badge, which makes the figure read at 48 pixels.
void drawIcon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawBadge(cr);
    const double bunnySize = side * 0.62, bunnyY = side * 0.43;
    drawBurrow(cr, side / 2, bunnyY + bunnySize * 0.5, bunnySize * 0.72);
    drawBunnyPortrait(cr, side / 2, bunnyY, bunnySize);
}

} // namespace

bool writeIcons(const std::string& dir) {
    for (const int size : {48, 128, 256}) {
        const std::string folder =
            dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
        Canvas canvas(size, size, side, side);
        drawIcon(canvas);
        if (!canvas.writePng(folder + "/burrowbound.png")) {
            std::fprintf(stderr, "cannot write the icon in %s\n", folder.c_str());
            return false;
        }
    }
    return true;
}
