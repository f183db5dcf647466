#include "figures.h"

#include <cmath>

#include "paint.h"

namespace {

// An ellipse about (x, y) with radii rx and ry along its own axes, turned
// by angle from the figure's.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void outlined(cairo_t* cr, Colour fill, double size) {
    fillAndOutline(cr, fill, palette::ink, size * 0.035);
}

// Saves the state and moves the origin to the figure's centre, turned by
// angle; the figure ends with cairo_restore.
void beginFigure(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
}

// The pointed shadow every actor sits on, as on the board: its point shows
// the way the actor faces, its wings at wings lie under the back. Figures
// are laid out as the meshes are, scaled to size across.
void drawFacingMark(cairo_t* cr, double s, double wings, Colour fill) {
    cairo_move_to(cr, s * 0.5, 0);
    cairo_line_to(cr, s * wings, s * 0.3);
    cairo_line_to(cr, s * (wings - 0.08), 0);
    cairo_line_to(cr, s * wings, -s * 0.3);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlined(cr, fill, s);
}

} // namespace

void drawBunnyPortrait(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    cairo_new_path(cr);
    // Ears, tilted apart, with pink insides.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x + side * s * 0.12, y - s * 0.22);
        cairo_rotate(cr, side * 0.22);
        cairo_new_path(cr);
        ellipse(cr, 0, -s * 0.2, s * 0.085, s * 0.22);
        outlined(cr, palette::bunnyFur, s);
        ellipse(cr, 0, -s * 0.2, s * 0.04, s * 0.16);
        setColour(cr, palette::pink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Body, then head over it.
    ellipse(cr, x, y + s * 0.25, s * 0.25, s * 0.22);
    outlined(cr, palette::bunnyFur, s);
    ellipse(cr, x, y + s * 0.33, s * 0.14, s * 0.11);
    setColour(cr, palette::white);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, x + side * s * 0.16, y + s * 0.44, s * 0.08, s * 0.045);
        outlined(cr, palette::bunnyFur, s);
    }
    ellipse(cr, x, y - s * 0.02, s * 0.2, s * 0.17);
    outlined(cr, palette::bunnyFur, s);
    // Face: eyes with a shine, cheeks, nose, mouth.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, x + side * s * 0.075, y - s * 0.05, s * 0.03, s * 0.04);
        setColour(cr, palette::ink);
        cairo_fill(cr);
        ellipse(cr, x + side * s * 0.075 + s * 0.01, y - s * 0.065, s * 0.011, s * 0.011);
        setColour(cr, palette::white);
        cairo_fill(cr);
        ellipse(cr, x + side * s * 0.125, y + s * 0.03, s * 0.03, s * 0.018);
        setColour(cr, palette::pink);
        cairo_fill(cr);
    }
    ellipse(cr, x, y + s * 0.015, s * 0.025, s * 0.017);
    setColour(cr, mix(palette::pink, palette::berry, 0.4));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - s * 0.02, y + s * 0.04, s * 0.02, 0, M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + s * 0.02, y + s * 0.04, s * 0.02, 0, M_PI);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
}

void drawBunnyFromAbove(cairo_t* cr, double x, double y, double size, double angle) {
    const double s = size;
    beginFigure(cr, x, y, angle);
    drawFacingMark(cr, s, -0.38, palette::bunnyMark);
    // The round tail across the back, as wide as the game's.
    ellipse(cr, -s * 0.43, 0, s * 0.07, s * 0.125);
    outlined(cr, palette::white, s);
    ellipse(cr, -s * 0.15, 0, s * 0.27, s * 0.21);
    outlined(cr, palette::bunnyFur, s);
    // The long ears lie back along the body and fan apart towards their
    // tips, as the game's are laid back and fanned.
    for (int side = -1; side <= 1; side += 2) {
        const double fan = -side * 0.3;
        ellipse(cr, -s * 0.08, side * s * 0.09, s * 0.22, s * 0.055, fan);
        outlined(cr, palette::bunnyFur, s);
        ellipse(cr, -s * 0.08, side * s * 0.09, s * 0.15, s * 0.022, fan);
        setColour(cr, palette::pink);
        cairo_fill(cr);
    }
    ellipse(cr, s * 0.13, 0, s * 0.14, s * 0.13);
    outlined(cr, palette::bunnyFur, s);
    ellipse(cr, s * 0.265, 0, s * 0.028, s * 0.028);
    setColour(cr, palette::pink);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, s * 0.18, side * s * 0.065, s * 0.024, s * 0.024);
        setColour(cr, palette::ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawBeetleFromAbove(cairo_t* cr, double x, double y, double size, double angle) {
    const double s = size;
    beginFigure(cr, x, y, angle);
    drawFacingMark(cr, s, -0.4, palette::beetleMark);
    // Short legs tucked in under the shell's edge, as on the board.
    setColour(cr, palette::beetleLegs);
    cairo_set_line_width(cr, s * 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int leg = -1; leg <= 1; ++leg) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, leg * s * 0.15 - s * 0.15, side * s * 0.14);
            cairo_line_to(cr, leg * s * 0.2 - s * 0.13, side * s * 0.31);
        }
    }
    cairo_stroke(cr);
    // Two wing cases lit from above, a pale sheen on the slate, split down
    // the middle to the back by their outlines.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, -s * 0.24, side * s * 0.131, s * 0.257, s * 0.125);
        fillAndOutline(cr, palette::beetleShell, palette::beetleLegs, s * 0.035);
        ellipse(cr, -s * 0.25, side * s * 0.12, s * 0.16, s * 0.06);
        setColour(cr, palette::beetleSheen);
        cairo_fill(cr);
    }
    // The shield behind the head, then the dark head with its pale eyes.
    ellipse(cr, s * 0.062, 0, s * 0.095, s * 0.18);
    fillAndOutline(cr, palette::beetleHead, palette::beetleLegs, s * 0.035);
    ellipse(cr, s * 0.22, 0, s * 0.095, s * 0.14);
    fillAndOutline(cr, palette::beetleLegs, palette::beetleLegs, s * 0.035);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, s * 0.28, side * s * 0.08, s * 0.057, s * 0.057);
        setColour(cr, palette::beetleSheen);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawHedgehogFromAbove(cairo_t* cr, double x, double y, double size, double angle) {
    const double s = size;
    beginFigure(cr, x, y, angle);
    drawFacingMark(cr, s, -0.22, palette::hedgehogMark);
    // A pointed snout ahead of the back, with a black nose.
    cairo_move_to(cr, s * 0.06, -s * 0.13);
    cairo_curve_to(cr, s * 0.22, -s * 0.11, s * 0.33, -s * 0.04, s * 0.37, 0);
    cairo_curve_to(cr, s * 0.33, s * 0.04, s * 0.22, s * 0.11, s * 0.06, s * 0.13);
    cairo_close_path(cr);
    outlined(cr, palette::hedgehogFace, s);
    ellipse(cr, s * 0.37, 0, s * 0.035, s * 0.035);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, s * 0.2, side * s * 0.065, s * 0.02, s * 0.02);
        cairo_fill(cr);
    }
    // The brown back, ringed with spines that stand out past it.
    const int spines = 18;
    for (int i = 0; i <= spines * 2; ++i) {
        const double a = M_PI * 0.3 + i * (M_PI * 1.4) / (spines * 2);
        const double r = (i % 2 == 0) ? 1.0 : 0.78;
        const double px = std::cos(a) * r * s * 0.38 - s * 0.1;
        const double py = std::sin(a) * r * s * 0.3;
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    outlined(cr, palette::hedgehogBack, s);
    // Darker spine tips in rows down the back.
    setColour(cr, palette::hedgehogSpines);
    cairo_set_line_width(cr, s * 0.025);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 4; ++i) {
            const double bx = -s * 0.36 + i * s * 0.11 + (row % 2) * s * 0.05;
            const double by = (row - 1) * s * 0.11;
            cairo_move_to(cr, bx + s * 0.04, by);
            cairo_line_to(cr, bx - s * 0.03, by + (row - 1) * s * 0.02);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCarrot(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, x + i * s * 0.1, y - s * 0.32, s * 0.06, s * 0.16);
    }
    outlined(cr, palette::grass, s);
    cairo_move_to(cr, x - s * 0.17, y - s * 0.2);
    cairo_curve_to(cr, x - s * 0.17, y + s * 0.05, x - s * 0.05, y + s * 0.3, x, y + s * 0.45);
    cairo_curve_to(cr, x + s * 0.05, y + s * 0.3, x + s * 0.17, y + s * 0.05, x + s * 0.17,
                   y - s * 0.2);
    cairo_close_path(cr);
    outlined(cr, palette::carrot, s);
    setColour(cr, mix(palette::carrot, palette::ink, 0.4));
    cairo_set_line_width(cr, s * 0.025);
    for (int i = 0; i < 3; ++i) {
        const double ly = y - s * 0.05 + i * s * 0.12;
        cairo_move_to(cr, x - s * 0.1 + i * s * 0.02, ly);
        cairo_line_to(cr, x + s * 0.02, ly + s * 0.02);
    }
    cairo_stroke(cr);
}

void drawStrawberry(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + s * 0.42);
    cairo_curve_to(cr, x - s * 0.45, y + s * 0.1, x - s * 0.35, y - s * 0.3, x, y - s * 0.25);
    cairo_curve_to(cr, x + s * 0.35, y - s * 0.3, x + s * 0.45, y + s * 0.1, x, y + s * 0.42);
    cairo_close_path(cr);
    outlined(cr, palette::berry, s);
    for (int i = 0; i < 7; ++i) {
        const double sx = x + ((i * 37) % 7 - 3) * s * 0.07;
        const double sy = y + ((i * 3) % 5 - 1) * s * 0.08;
        ellipse(cr, sx, sy, s * 0.02, s * 0.03);
        setColour(cr, palette::sun);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + (i - 2) * 0.6;
        ellipse(cr, x + std::cos(a + M_PI) * s * -0.12, y - s * 0.27 + std::sin(a) * -s * 0.02,
                s * 0.09, s * 0.04);
    }
    outlined(cr, palette::grassDark, s);
}

void drawBurrow(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    cairo_new_path(cr);
    ellipse(cr, x, y, s * 0.45, s * 0.42);
    outlined(cr, palette::soil, s);
    ellipse(cr, x, y, s * 0.33, s * 0.3);
    setColour(cr, mix(palette::soil, palette::white, 0.2));
    cairo_fill(cr);
    ellipse(cr, x, y + s * 0.02, s * 0.2, s * 0.18);
    outlined(cr, palette::soilDark, s);
    ellipse(cr, x, y + s * 0.04, s * 0.13, s * 0.11);
    setColour(cr, palette::ink);
    cairo_fill(cr);
}

void drawHedgeSegment(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int bumps = std::max(2, static_cast<int>(length / thickness + 0.5));
    // The strip of shade the hedge stands on, showing either side of the
    // leaves as it does on the board.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, mix(palette::hedge, palette::ink, 0.7));
    cairo_set_line_width(cr, thickness * 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    for (int i = 0; i < bumps; ++i) {
        const double t = (i + 0.5) / bumps;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t,
                  std::max(thickness * 0.55, length / bumps * 0.62), 0, 2 * M_PI);
    }
    fillAndOutline(cr, palette::hedge, palette::ink, thickness * 0.12);
    for (int i = 0; i < bumps; ++i) {
        const double t = (i + 0.4) / bumps;
        cairo_new_path(cr);
        cairo_arc(cr, x0 + (x1 - x0) * t - thickness * 0.1, y0 + (y1 - y0) * t - thickness * 0.12,
                  thickness * 0.18, 0, 2 * M_PI);
        setColour(cr, mix(palette::hedge, palette::grassLight, 0.6));
        cairo_fill(cr);
    }
}

void drawClash(cairo_t* cr, double x, double y, double size) {
    const int points = 9;
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = size * (i % 2 == 0 ? 0.5 : 0.28);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, palette::sun, palette::ink, size * 0.05);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, size * 0.17, 0, 2 * M_PI);
    setColour(cr, palette::buttonRed);
    cairo_fill(cr);
}
