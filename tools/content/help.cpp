// The three how-to-play pages, each with small diagrams of the board.
#include <cmath>

#include "assets/content_names.h"
#include "figures.h"
#include "paint.h"
#include "picture.h"

namespace {

constexpr double pageWidth = 1600, pageHeight = 1200;
constexpr double bodySize = 36, lineHeight = 48;

// Sky, a parchment sheet below the banner, and the page number. The lower
// right corner stays clear for the page buttons.
void drawPage(cairo_t* cr, int number) {
    drawSkyAndHills(cr, pageWidth, pageHeight, helpPageHorizon);
    drawPanel(cr, 40, 130, 1520, 820);
    // The cream plate under Next (window y 0.136 to 0.189), Previous (0.078
    // to 0.131) and Main Menu. The first page has no Previous and the last no
    // Next: the page number takes the empty slot; the middle page, with all
    // three, shows it at the bottom left.
    drawPanel(cr, 1290, 950, 300, 246);
    const std::string label = "Page " + std::to_string(number) + " of 3";
    useFont(cr, 30);
    if (number == 1) {
        drawText(cr, label, 1440, 1085, Align::Centre, palette::ink);
    } else if (number == 3) {
        drawText(cr, label, 1440, 1016, Align::Centre, palette::ink);
    } else {
        drawText(cr, label, 80, 1010, Align::Left, palette::white, palette::ink, 8);
    }
}

void heading(cairo_t* cr, const std::string& text, double x, double y) {
    useFont(cr, 52);
    drawText(cr, text, x, y, Align::Left, palette::carrot, palette::ink, 10);
}

double paragraph(cairo_t* cr, const std::string& text, double x, double y, double width) {
    useFont(cr, bodySize, false);
    return drawParagraph(cr, text, x, y, width, lineHeight, palette::ink);
}

// A checkerboard of cols x rows cells of the given size, top-left at (x, y).
void drawMiniBoard(cairo_t* cr, double x, double y, int cols, int rows, double cell) {
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
            setColour(cr, (i + j) % 2 == 0 ? palette::grassLight : palette::grass);
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, x, y, cols * cell, rows * cell);
    setColour(cr, palette::woodDark);
    cairo_set_line_width(cr, cell * 0.08);
    cairo_stroke(cr);
}

void drawMiniArrow(cairo_t* cr, double cx, double cy, double cell, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    arrowPath(cr, cell * 0.7);
    fillAndOutline(cr, palette::buttonOrange, palette::ink, cell * 0.05);
    cairo_restore(cr);
}

// A dashed trail through the given cell centres.
void drawTrail(cairo_t* cr, const double (*points)[2], int count) {
    const double dash[] = {14, 12};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        cairo_line_to(cr, points[i][0], points[i][1]);
    }
    setColour(cr, palette::white);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawMouse(cairo_t* cr, double x, double y, double size, bool rightPressed) {
    roundedRect(cr, x - size * 0.3, y - size * 0.45, size * 0.6, size * 0.9, size * 0.3);
    fillAndOutline(cr, palette::white, palette::ink, size * 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - size * 0.45);
    cairo_line_to(cr, x, y - size * 0.05);
    cairo_move_to(cr, x - size * 0.3, y - size * 0.05);
    cairo_line_to(cr, x + size * 0.3, y - size * 0.05);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, size * 0.04);
    cairo_stroke(cr);
    const double side = rightPressed ? 1 : -1;
    cairo_rectangle(cr, x + (side > 0 ? 0.03 : -0.27) * size, y - size * 0.4, size * 0.24,
                    size * 0.32);
    setColour(cr, palette::buttonRed);
    cairo_fill(cr);
}

void drawPageOne(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawPage(cr, 1);
    heading(cr, "Bring the bunny home", 110, 230);
    paragraph(cr,
              "The bunny hops straight ahead and never stops by itself. Lead it to a burrow "
              "by laying arrows on the floor before it sets off. Where there are several "
              "bunnies, every one of them must get home.",
              110, 290, 760);
    const double cell = 90, bx = 960, by = 200;
    drawMiniBoard(cr, bx, by, 5, 4, cell);
    drawMiniArrow(cr, bx + 3.5 * cell, by + 3.5 * cell, cell, -M_PI / 2);
    drawBurrow(cr, bx + 3.5 * cell, by + 0.5 * cell, cell * 0.95);
    const double trail[][2] = {{bx + 0.5 * cell, by + 3.5 * cell},
                               {bx + 3.5 * cell, by + 3.5 * cell},
                               {bx + 3.5 * cell, by + 0.8 * cell}};
    drawTrail(cr, trail, 3);
    drawBunnyFromAbove(cr, bx + 0.5 * cell, by + 3.5 * cell, cell * 1.2, 0);
    drawCarrot(cr, bx + 3.5 * cell, by + 2 * cell, cell * 0.7);

    heading(cr, "Laying arrows", 110, 560);
    double y = 625;
    y = paragraph(cr,
                  "1. Click an arrow button on the left panel. It lights up; the number "
                  "beside it says how many are left.",
                  110, y, 1000);
    y = paragraph(cr, "2. Click tiles to lay that arrow on them.", 110, y + 10, 1000);
    paragraph(cr, "3. Changed your mind? Right-click an arrow tile to take it back.", 110, y + 10,
              1000);
    cairo_save(cr);
    cairo_translate(cr, 1180, 640);
    cairo_rectangle(cr, 0, 0, 120, 120);
    cairo_clip(cr);
    cairo_translate(cr, 60, 60);
    roundedRect(cr, -56, -56, 112, 112, 18);
    fillAndOutline(cr, mix(palette::highlight, palette::white, 0.3), palette::ink, 5);
    drawMiniArrow(cr, 0, 0, 120, -M_PI / 2);
    cairo_restore(cr);
    drawMouse(cr, 1400, 720, 110, false);
    drawMiniBoard(cr, 1180, 775, 2, 1, 100);
    drawMiniArrow(cr, 1230, 825, 100, -M_PI / 2);
    drawMouse(cr, 1400, 835, 80, true);
}

void keyCap(cairo_t* cr, const std::string& key, double x, double y, double width) {
    roundedRect(cr, x, y - 46, width, 62, 14);
    fillAndOutline(cr, palette::cream, palette::ink, 5);
    useFont(cr, 34);
    drawText(cr, key, x + width / 2, y - 2, Align::Centre, palette::ink);
}

void buttonCap(cairo_t* cr, const std::string& label, Colour colour, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y - 52);
    drawLabelButton(cr, 200, 70, label, colour);
    cairo_restore(cr);
}

void drawPageTwo(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawPage(cr, 2);
    heading(cr, "Go, retry, clear", 110, 230);
    struct Row {
        const char* button;
        Colour colour;
        const char* key;
        const char* text;
    };
    const Row rows[] = {
        {"GO!", palette::buttonGreen, "G", "Start the run: the bunny and the enemies set off."},
        {"Reset", palette::buttonOrange, "R",
         "Stop and try again with the same arrows. (Reset while laying arrows clears them.)"},
        {nullptr, palette::white, "C", "Stop and clear every arrow, to start the plan afresh."},
        {"Menu", palette::buttonBlue, "Esc", "Pause: resume, choose another stage or leave."},
    };
    double y = 320;
    for (const Row& row : rows) {
        if (row.button != nullptr) {
            buttonCap(cr, row.button, row.colour, 110, y);
            useFont(cr, 30, false);
            drawText(cr, "or", 345, y - 6, Align::Centre, palette::ink);
        }
        keyCap(cr, row.key, 385, y, 100);
        useFont(cr, bodySize, false);
        drawParagraph(cr, row.text, 520, y - 6, 960, lineHeight, palette::ink);
        y += 125;
    }
    paragraph(cr, "Keys work during a stage. After a run: Try Again or Next Stage.", 110, y + 10,
              1350);
}

void drawPageThree(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawPage(cr, 3);
    heading(cr, "Walls turn right", 110, 230);
    paragraph(cr,
              "Hedges, fences and the edge of the board turn the bunny and the enemies "
              "clockwise. Arrows turn enemies too!",
              110, 290, 720);
    const double cell = 80, bx = 900, by = 190;
    drawMiniBoard(cr, bx, by, 4, 3, cell);
    drawHedgeSegment(cr, bx + 1 * cell, by + 0.05 * cell, bx + 3 * cell, by + 0.05 * cell,
                     cell * 0.3);
    const double trail[][2] = {{bx + 1.5 * cell, by + 2.5 * cell},
                               {bx + 1.5 * cell, by + 0.5 * cell},
                               {bx + 3.5 * cell, by + 0.5 * cell}};
    drawTrail(cr, trail, 3);
    drawBunnyFromAbove(cr, bx + 1.5 * cell, by + 2.5 * cell, cell * 1.15, -M_PI / 2);
    drawMiniArrow(cr, bx + 2.6 * cell, by + 0.55 * cell, cell * 0.6, 0);

    heading(cr, "Watch out", 110, 520);
    drawBeetleFromAbove(cr, 170, 600, 100, 0);
    drawHedgehogFromAbove(cr, 280, 600, 100, 0);
    paragraph(cr,
              "Beetles and hedgehogs walk the garden too. If one reaches the bunny or a "
              "burrow, the run is lost.",
              360, 585, 1100);
    heading(cr, "Score", 110, 760);
    drawCarrot(cr, 170, 840, 100);
    drawStrawberry(cr, 280, 840, 90);
    drawBurrow(cr, 400, 840, 100);
    paragraph(cr,
              "Carrots and strawberries give bonus points. The last bunny home brings 500 "
              "points and the win.",
              480, 830, 980);
}

} // namespace

std::vector<Picture> helpPictures() {
    return {
        {ContentNames::HowTo1, 1024, 512, pageWidth, pageHeight, drawPageOne},
        {ContentNames::HowTo2, 1024, 512, pageWidth, pageHeight, drawPageTwo},
        {ContentNames::HowTo3, 1024, 512, pageWidth, pageHeight, drawPageThree},
    };
}
