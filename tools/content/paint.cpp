/*
 * Implements the shared Cairo drawing helpers: colour setting and blending, path builders for
 * rounded rectangles and arrows, text with optional outlines and word wrapping, and composite
 * pieces such as buttons, sky with hills, clouds, flowers and framed panels. roundedRect and
 * arrowPath only add to the current path and leave filling to the caller, while the composite
 * helpers fill and stroke what they build. textWidth measures with the context's current font, so
 * useFont must come first.
 */
#include "paint.h"

#include <cmath>
#include <sstream>
#include <vector>

void setColour(cairo_t* cr, Colour colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void addColourStop(cairo_pattern_t* pattern, double offset, Colour colour) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, colour.r, colour.g, colour.b);
}

// Straight linear blend: t = 0 gives a, t = 1 gives b, and t is not clamped, so values outside 0
// to 1 extrapolate.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Clamping the radius to half the shorter side keeps opposite corners from overlapping: a 100
    // x 40 box with radius 30 gets r = 20, making its short ends semicircles.
    const double r = std::min(radius, std::min(width, height) / 2);
    // A new sub-path stops the first arc from joining the previous current point, so several
    // rectangles can share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillAndOutline(cairo_t* cr, Colour fill, Colour outline, double lineWidth) {
    setColour(cr, fill);
    // The fill keeps the path so the same outline can then be stroked; the stroke clears it.
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void useFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Alignment uses the pen advance, not the ink width, so side bearings and trailing spaces
    // count.
    return extents.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, Align align, Colour fill,
              Colour outline, double outlineWidth) {
    const double width = textWidth(cr, text);
    double left = x;
    if (align == Align::Centre) {
        left = x - width / 2;
    } else if (align == Align::Right) {
        left = x - width;
    }
    // Clears any leftover path so only the glyph outlines are stroked and filled.
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    // Stroking before filling lets the fill cover the inner half of the stroke, so about half of
    // outlineWidth shows outside the letters.
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
}

double drawParagraph(cairo_t* cr, const std::string& text, double x, double y, double width,
                     double lineHeight, Colour colour) {
    std::istringstream words(text);
    std::string word;
    std::string line;
    // An empty line draws nothing and leaves y alone, so empty or all-space text returns the
    // starting y.
    const auto flush = [&]() {
        if (!line.empty()) {
            drawText(cr, line, x, y, Align::Left, colour);
            y += lineHeight;
            line.clear();
        }
    };
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word is never split: one wider than width still goes on a line of its own and
        // overflows.
        if (!line.empty() && textWidth(cr, candidate) > width) {
            flush();
            line = word;
        } else {
            line = candidate;
        }
    }
    flush();
    return y;
}

void drawButtonBody(cairo_t* cr, double width, double height, Colour colour, bool glowing) {
    // Tall buttons keep the outline, corners and lip of a one-line button.
    const double size = std::min(height, 110.0);
    // Worked for height 80 and no glow: outline 5.6, inset 3.8, radius 25.6, lip (80 - 7.6) x 0.12
    // ≈ 8.7.
    const double outline = std::max(3.0, size * 0.07);
    const double inset = outline / 2 + (glowing ? outline * 1.6 : 1.0);
    const double radius = size * 0.32;
    const double x = inset, y = inset, w = width - 2 * inset, h = height - 2 * inset;
    const double lip = (size - 2 * inset) * 0.12;

    // The halo is filled first, half an outline in from the box, and its radius grows by the inset
    // so it follows the body's corners.
    if (glowing) {
        roundedRect(cr, outline * 0.5, outline * 0.5, width - outline, height - outline,
                    radius + inset);
        setColour(cr, palette::highlight);
        cairo_fill(cr);
    }
    // The darker lip along the bottom gives the body its depth.
    roundedRect(cr, x, y, w, h, radius);
    // The whole body is filled dark, then the shaded top, shortened by the lip, is painted over
    // it, leaving only the dark strip along the bottom.
    setColour(cr, mix(colour, palette::ink, 0.35));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - lip, radius);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
    addColourStop(shade, 0, mix(colour, palette::white, 0.35));
    addColourStop(shade, 1, colour);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A soft shine across the upper half.
    const double shine = size - 2 * inset;
    roundedRect(cr, x + shine * 0.18, y + shine * 0.1, w - shine * 0.36,
                std::min(h * 0.28, shine * 0.5), shine * 0.14);
    setColour(cr, palette::white, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, radius);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

void drawLabelButton(cairo_t* cr, double width, double height, const std::string& label,
                     Colour colour) {
    drawButtonBody(cr, width, height, colour, false);
    // The label starts at 46% of the height. If it is wider than the room left after 0.35 of the
    // height on each side, it shrinks in proportion: with height 100 and width 300 the room is
    // 230, and a label measuring 276 drops to about 38.3.
    double size = height * 0.46;
    useFont(cr, size);
    const double room = width - height * 0.7;
    if (textWidth(cr, label) > room) {
        size *= room / textWidth(cr, label);
        useFont(cr, size);
    }
    drawText(cr, label, width / 2, height * 0.5 + size * 0.34, Align::Centre, palette::white,
             palette::ink, size * 0.16);
}

void arrowPath(cairo_t* cr, double length) {
    // For length 100 the shaft is 34 thick, the head 84 wide, and the head runs from x = 8 to the
    // tip at 50, with the tail at -50.
    const double half = length / 2;
    const double shaft = length * 0.17;
    const double headWidth = length * 0.42;
    const double headStart = half - length * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, -half, -shaft);
    cairo_line_to(cr, headStart, -shaft);
    cairo_line_to(cr, headStart, -headWidth);
    cairo_line_to(cr, half, 0);
    cairo_line_to(cr, headStart, headWidth);
    cairo_line_to(cr, headStart, shaft);
    cairo_line_to(cr, -half, shaft);
    cairo_close_path(cr);
}

void fillSky(cairo_t* cr, double x, double y, double width, double height, double horizonY) {
    // The gradient runs from y = 0 to horizonY in user space whatever the box, so boxes anywhere
    // share one sky. Below the horizon Cairo's default pad extend keeps skyLight.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizonY);
    addColourStop(sky, 0, palette::sky);
    addColourStop(sky, 1, palette::skyLight);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

void drawSkyAndHills(cairo_t* cr, double width, double height, double horizonY) {
    // The sky reaches 40 past the horizon to cover the troughs of the far hills, which dip up to
    // 0.03 of the height below it (36 for height 1200).
    fillSky(cr, 0, 0, width, horizonY + 40, horizonY);

    // Two rows of rolling hills, the far one lighter.
    const Colour rows[] = {palette::grassLight, palette::grass};
    for (int row = 0; row < 2; ++row) {
        // The nearer row sits 8% of the height lower and is drawn second, so it covers the far
        // row's foot.
        const double base = horizonY + row * height * 0.08;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, height);
        for (int i = 0; i <= 64; ++i) {
            const double x = width * i / 64.0;
            // Across the width the phase runs through (3 + row) half-turns; the second row is
            // shifted by 1.7 so the crests don't line up.
            const double wave = std::sin(x / width * M_PI * (3 + row) + row * 1.7);
            cairo_line_to(cr, x, base - height * 0.03 * wave);
        }
        cairo_line_to(cr, width, height);
        cairo_close_path(cr);
        setColour(cr, rows[row]);
        cairo_fill(cr);
    }
}

void drawCloud(cairo_t* cr, double x, double y, double size) {
    // Each puff holds an x offset, a y offset and a radius, all as fractions of size.
    const double puffs[][3] = {{-0.5, 0.1, 0.32},
                               {-0.15, -0.15, 0.42},
                               {0.3, -0.05, 0.36},
                               {0.6, 0.12, 0.26},
                               {0.05, 0.15, 0.34}};
    cairo_new_path(cr);
    for (const auto& puff : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + puff[0] * size, y + puff[1] * size, puff[2] * size, 0, 2 * M_PI);
    }
    setColour(cr, palette::white);
    cairo_fill(cr);
}

void drawFlower(cairo_t* cr, double x, double y, double size, Colour petals) {
    cairo_new_path(cr);
    // Five petals at 72° steps, their centres half a size out. Each circle is outlined, and the
    // sun-coloured centre is drawn over the middle.
    for (int i = 0; i < 5; ++i) {
        const double angle = i * 2 * M_PI / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + std::cos(angle) * size * 0.5, y + std::sin(angle) * size * 0.5,
                  size * 0.38, 0, 2 * M_PI);
    }
    fillAndOutline(cr, petals, mix(petals, palette::ink, 0.5), size * 0.08);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, size * 0.3, 0, 2 * M_PI);
    fillAndOutline(cr, palette::sun, mix(palette::sun, palette::ink, 0.5), size * 0.08);
}

void drawPanel(cairo_t* cr, double x, double y, double width, double height, double frame) {
    if (frame <= 0) {
        // With no frame given it is 5% of the shorter side, so a 420 x 420 panel gets 21.
        frame = std::min(width, height) * 0.05;
    }
    // The wooden shape is inset half a frame so its stroke stays inside the box.
    roundedRect(cr, x + frame / 2, y + frame / 2, width - frame, height - frame, frame * 2);
    fillAndOutline(cr, palette::wood, palette::ink, frame * 0.3);
    roundedRect(cr, x + frame * 1.5, y + frame * 1.5, width - frame * 3, height - frame * 3,
                frame * 1.2);
    fillAndOutline(cr, palette::cream, palette::woodDark, frame * 0.25);
}
