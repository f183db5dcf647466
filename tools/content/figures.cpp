#include "figures.h"

#include <cmath>

#include "paint.h"

namespace {

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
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
    ellipse(cr, -s * 0.38, 0, s * 0.1, s * 0.1);
    outlined(cr, palette::white, s);
    ellipse(cr, -s * 0.05, 0, s * 0.3, s * 0.22);
    outlined(cr, palette::bunnyFur, s);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, s * 0.02, side * s * 0.1, s * 0.26, s * 0.06);
        outlined(cr, palette::bunnyFur, s);
        ellipse(cr, s * 0.02, side * s * 0.1, s * 0.18, s * 0.025);
        setColour(cr, palette::pink);
        cairo_fill(cr);
    }
    ellipse(cr, s * 0.28, 0, s * 0.16, s * 0.15);
    outlined(cr, palette::bunnyFur, s);
    ellipse(cr, s * 0.43, 0, s * 0.03, s * 0.03);
    setColour(cr, palette::pink);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, s * 0.34, side * s * 0.07, s * 0.025, s * 0.025);
        setColour(cr, palette::ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawBeetleFromAbove(cairo_t* cr, double x, double y, double size, double angle) {
    const double s = size;
    beginFigure(cr, x, y, angle);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, s * 0.05);
    for (int leg = -1; leg <= 1; ++leg) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, leg * s * 0.15, 0);
            cairo_line_to(cr, leg * s * 0.2 + s * 0.05, side * s * 0.4);
        }
    }
    cairo_stroke(cr);
    ellipse(cr, s * 0.3, 0, s * 0.12, s * 0.13);
    outlined(cr, palette::enemyDark, s);
    ellipse(cr, -s * 0.05, 0, s * 0.32, s * 0.27);
    outlined(cr, palette::enemy, s);
    cairo_move_to(cr, s * 0.25, 0);
    cairo_line_to(cr, -s * 0.37, 0);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    const double spots[][2] = {{0.05, 0.12}, {-0.18, 0.1}, {0.05, -0.12}, {-0.18, -0.1}};
    for (const auto& spot : spots) {
        ellipse(cr, spot[0] * s, spot[1] * s, s * 0.05, s * 0.05);
        setColour(cr, palette::ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawHedgehogFromAbove(cairo_t* cr, double x, double y, double size, double angle) {
    const double s = size;
    beginFigure(cr, x, y, angle);
    // A ring of spines round the back.
    const int spines = 22;
    for (int i = 0; i <= spines * 2; ++i) {
        const double a = M_PI * 0.25 + i * (M_PI * 1.5) / (spines * 2);
        const double r = (i % 2 == 0) ? 0.42 : 0.3;
        const double px = std::cos(a + M_PI * 0.0) * r * s * 1.05 - s * 0.05;
        const double py = std::sin(a) * r * s * 0.9;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    outlined(cr, mix(palette::soilDark, palette::enemyDark, 0.3), s);
    ellipse(cr, s * 0.28, 0, s * 0.15, s * 0.12);
    outlined(cr, mix(palette::wood, palette::cream, 0.4), s);
    ellipse(cr, s * 0.43, 0, s * 0.035, s * 0.035);
    setColour(cr, palette::ink);
    cairo_fill(cr);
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
    cairo_new_path(cr);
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
