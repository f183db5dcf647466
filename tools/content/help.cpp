// The three how-to-play pages, each with small diagrams of the board.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/content_names.h"
#include "figures.h"
#include "paint.h"
#include "picture.h"

namespace {

constexpr double pageWidth = 1600, pageHeight = 1200;
constexpr double bodySize = 36, lineHeight = 48;

struct Point {
    double x, y;
};

// Where the game lays the page buttons (hud/screen_layouts.cpp), in design
// units from the top: Next, Previous and Main Menu, one above the other in
// the column from x 1312 to 1568.
struct ButtonSlot {
    double top, bottom;
};
constexpr ButtonSlot nextSlot{973, 1037}, previousSlot{1043, 1106}, menuSlot{1112, 1176};
// Cream plates keep one frame width whatever their size.
constexpr double plateFrame = 12;

// A cream plate under the buttons from first to last, in the button column.
void drawButtonPlate(cairo_t* cr, ButtonSlot first, ButtonSlot last) {
    drawPanel(cr, 1290, first.top - 22, 300, last.bottom - first.top + 44, plateFrame);
}

// Every page's number, in its own plate left of the Main Menu button, so the
// three pages show it at one place whichever buttons they have.
void drawPageNumber(cairo_t* cr, int number) {
    drawPanel(cr, 1010, menuSlot.top - 22, 260, menuSlot.bottom - menuSlot.top + 44, plateFrame);
    useFont(cr, 30);
    drawText(cr, "Page " + std::to_string(number) + " of 3", 1140, menuSlot.bottom - 22,
             Align::Centre, palette::ink);
}

// Sky, a parchment sheet below the banner, plates under the page buttons
// this page has (the first page has no Previous, the last no Next) and the
// page number.
void drawPage(cairo_t* cr, int number) {
    drawSkyAndHills(cr, pageWidth, pageHeight, helpPageHorizon);
    drawPanel(cr, 40, 130, 1520, 820);
    if (number == 1) {
        drawButtonPlate(cr, nextSlot, nextSlot);
        drawButtonPlate(cr, menuSlot, menuSlot);
    } else {
        drawButtonPlate(cr, number == 3 ? previousSlot : nextSlot, menuSlot);
    }
    drawPageNumber(cr, number);
}

void heading(cairo_t* cr, const std::string& text, double x, double y) {
    useFont(cr, 52);
    drawText(cr, text, x, y, Align::Left, palette::carrot, palette::ink, 10);
}

double paragraph(cairo_t* cr, const std::string& text, double x, double y, double width) {
    useFont(cr, bodySize, false);
    return drawParagraph(cr, text, x, y, width, lineHeight, palette::ink);
}

// A board diagram's tiles: at() turns tile coordinates (0.5 is the middle of
// the first tile) into design units.
struct MiniBoard {
    double x, y, cell;
    Point at(double col, double row) const { return {x + col * cell, y + row * cell}; }
};

// A checkerboard of cols x rows tiles, top-left at (x, y), framed by the fence.
MiniBoard drawMiniBoard(cairo_t* cr, double x, double y, int cols, int rows, double cell) {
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
    return {x, y, cell};
}

// A hedge along tile sides, between two tile corners.
void drawHedge(cairo_t* cr, const MiniBoard& board, Point from, Point to) {
    const Point a = board.at(from.x, from.y), b = board.at(to.x, to.y);
    drawHedgeSegment(cr, a.x, a.y, b.x, b.y, board.cell * 0.3);
}

void drawMiniArrow(cairo_t* cr, double cx, double cy, double cell, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    arrowPath(cr, cell * 0.7);
    fillAndOutline(cr, palette::buttonOrange, palette::ink, cell * 0.05);
    cairo_restore(cr);
}

// A white triangle at the end of a trail, pointing the way it went.
void drawTrailHead(cairo_t* cr, Point from, Point to) {
    cairo_save(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_rotate(cr, std::atan2(to.y - from.y, to.x - from.x));
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 0);
    cairo_line_to(cr, -12, -15);
    cairo_line_to(cr, -12, 15);
    cairo_close_path(cr);
    fillAndOutline(cr, palette::white, palette::ink, 3);
    cairo_restore(cr);
}

// A dashed trail through the given points; with a head, it ends in a
// triangle showing the way it goes.
void drawTrail(cairo_t* cr, const std::vector<Point>& points, bool head = false) {
    const double dash[] = {14, 12};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    for (const Point& point : points) {
        cairo_line_to(cr, point.x, point.y);
    }
    setColour(cr, palette::white);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (head && points.size() >= 2) {
        drawTrailHead(cr, points[points.size() - 2], points.back());
    }
}

// A trail given in the board's tile coordinates.
void drawTrailOn(cairo_t* cr, const MiniBoard& board, const std::vector<Point>& tiles,
                 bool head = false) {
    std::vector<Point> points;
    for (const Point& tile : tiles) {
        points.push_back(board.at(tile.x, tile.y));
    }
    drawTrail(cr, points, head);
}

// A clockwise circular arrow round centre: an actor turning on the spot.
void drawTurning(cairo_t* cr, Point centre, double radius) {
    const double from = -M_PI * 0.4, to = from + M_PI * 1.5;
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, from, to);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, radius * 0.3);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, radius * 0.16);
    cairo_stroke(cr);
    // Cairo's angles grow clockwise on the page, so the head points along
    // the arc's tangent in that sense.
    const Point end{centre.x + std::cos(to) * radius, centre.y + std::sin(to) * radius};
    const Point along{-std::sin(to), std::cos(to)}, out{std::cos(to), std::sin(to)};
    const double length = radius * 0.45, half = radius * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, end.x + along.x * length, end.y + along.y * length);
    cairo_line_to(cr, end.x + out.x * half, end.y + out.y * half);
    cairo_line_to(cr, end.x - out.x * half, end.y - out.y * half);
    cairo_close_path(cr);
    fillAndOutline(cr, palette::white, palette::ink, radius * 0.07);
}

// Runs draw into a layer shown at the given opacity: an arrow laid under an
// actor's start, drawn over the actor so that both show.
void drawSeeThrough(cairo_t* cr, double opacity, const std::function<void()>& draw) {
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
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
    drawTrail(cr, {{bx + 0.5 * cell, by + 3.5 * cell},
                   {bx + 3.5 * cell, by + 3.5 * cell},
                   {bx + 3.5 * cell, by + 0.8 * cell}});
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
        double height;
    };
    const Row rows[] = {
        {"GO!", palette::buttonGreen, "G", "Start the run: the bunny and the enemies set off.", 80},
        {"Reset", palette::buttonOrange, "R",
         "Stop and try again with the same arrows. (Reset while laying arrows clears them.)", 100},
        {nullptr, palette::white, "C", "Stop and clear every arrow, to start the plan afresh.", 78},
        {"Menu", palette::buttonBlue, "Esc", "Pause: resume, choose another stage or leave.", 72},
    };
    double y = 300;
    for (const Row& row : rows) {
        if (row.button != nullptr) {
            buttonCap(cr, row.button, row.colour, 110, y);
            useFont(cr, 30, false);
            drawText(cr, "or", 345, y - 6, Align::Centre, palette::ink);
        }
        keyCap(cr, row.key, 385, y, 100);
        useFont(cr, bodySize, false);
        drawParagraph(cr, row.text, 520, y - 6, 960, lineHeight, palette::ink);
        y += row.height;
    }
    paragraph(cr, "Keys work during a stage. After a run: Try Again or Next Stage.", 110, y, 1350);

    heading(cr, "Arrows at the start", 110, 705);
    paragraph(cr,
              "An arrow laid under a bunny or an enemy turns it the moment you press Go. "
              "Two facing arrows keep an enemy pacing between them.",
              110, 762, 880);
    // Each starts facing right, on an arrow that shows through it. The beetle
    // is penned: play-testers who read the pages never thought of sending an
    // enemy back and forth between two arrows until they were shown it.
    const MiniBoard board = drawMiniBoard(cr, 1040, 690, 5, 2, 84);
    drawTrailOn(cr, board, {{0.5, 1.2}, {0.5, 0.35}}, true);
    drawTrailOn(cr, board, {{3.35, 1.2}, {3.35, 0.55}, {3.65, 0.55}, {3.65, 1.35}}, true);
    const Point bunny = board.at(0.5, 1.5), beetle = board.at(3.5, 1.5);
    const Point turnBack = board.at(3.5, 0.5);
    drawBunnyFromAbove(cr, bunny.x, bunny.y, board.cell * 1.05, 0);
    drawBeetleFromAbove(cr, beetle.x, beetle.y, board.cell * 0.95, 0);
    drawSeeThrough(cr, 0.7, [&] {
        drawMiniArrow(cr, bunny.x, bunny.y, board.cell, -M_PI / 2);
        drawMiniArrow(cr, beetle.x, beetle.y, board.cell, -M_PI / 2);
        drawMiniArrow(cr, turnBack.x, turnBack.y, board.cell, M_PI / 2);
    });
}

// One rule of the last page: a title, a two-tile-high board the caller draws
// on, and a caption of up to three lines below.
constexpr double cardWidth = 440, cardCell = 72;
void ruleCard(cairo_t* cr, double x, double y, const std::string& title,
              const std::string& caption) {
    useFont(cr, 40);
    drawText(cr, title, x, y + 40, Align::Left, palette::carrot, palette::ink, 8);
    useFont(cr, 30, false);
    drawParagraph(cr, caption, x, y + 240, cardWidth, 37, palette::ink);
}

void drawPageThree(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawPage(cr, 3);
    const double columns[] = {110, 580, 1050};
    const double rows[] = {190, 540};
    // A board of the given width centred in a card, below its title.
    const auto board = [&](int column, int row, int cols) {
        return drawMiniBoard(cr, columns[column] + (cardWidth - cols * cardCell) / 2,
                             rows[row] + 60, cols, 2, cardCell);
    };
    const double cell = cardCell;

    ruleCard(cr, columns[0], rows[0], "Walls turn right",
             "Hedges, the fence and the board's edge turn the bunny and enemies clockwise.");
    MiniBoard b = board(0, 0, 5);
    drawHedge(cr, b, {0, 1}, {2, 1});
    drawTrailOn(cr, b, {{0.5, 1.5}, {0.5, 1.15}, {3.6, 1.15}}, true);
    drawBunnyFromAbove(cr, b.at(0.5, 1.5).x, b.at(0.5, 1.5).y, cell, -M_PI / 2);

    ruleCard(cr, columns[1], rows[0], "Dead ends",
             "Still blocked? It turns again, so a dead end sends it back.");
    b = board(1, 0, 5);
    drawHedge(cr, b, {1, 1}, {5, 1});
    drawHedge(cr, b, {4, 1}, {4, 2});
    drawTrailOn(cr, b, {{0.9, 1.35}, {3.6, 1.35}, {3.6, 1.7}, {1.6, 1.7}}, true);
    drawBeetleFromAbove(cr, b.at(0.5, 1.5).x, b.at(0.5, 1.5).y, cell * 0.9, 0);

    ruleCard(cr, columns[2], rows[0], "Arrow into a hedge",
             "Whoever reaches it is held there, turning, for the rest of the run. The "
             "fence too.");
    b = board(2, 0, 5);
    drawHedge(cr, b, {3, 1}, {4, 1});
    const Point held = b.at(3.5, 1.5);
    drawTrailOn(cr, b, {{0.5, 1.5}, {3.0, 1.5}});
    drawMiniArrow(cr, held.x, held.y, cell, -M_PI / 2);
    drawTurning(cr, held, cell * 0.46);
    drawBunnyFromAbove(cr, b.at(0.5, 1.5).x, b.at(0.5, 1.5).y, cell, 0);

    ruleCard(cr, columns[0], rows[1], "Enemies are slower",
             "In every garden, enemies walk at four fifths of the bunny's pace.");
    b = board(0, 1, 6);
    drawTrailOn(cr, b, {{0.5, 0.5}, {5.5, 0.5}});
    drawTrailOn(cr, b, {{0.5, 1.5}, {4.5, 1.5}});
    drawBunnyFromAbove(cr, b.at(5.5, 0.5).x, b.at(5.5, 0.5).y, cell, 0);
    drawBeetleFromAbove(cr, b.at(4.5, 1.5).x, b.at(4.5, 1.5).y, cell * 0.9, 0);

    ruleCard(cr, columns[1], rows[1], "Two ways to lose",
             "An enemy touching a bunny, from any side, or entering a burrow: the run is lost.");
    b = board(1, 1, 5);
    drawBunnyFromAbove(cr, b.at(1.1, 0.5).x, b.at(1.1, 0.5).y, cell, 0);
    drawHedgehogFromAbove(cr, b.at(2.0, 0.5).x, b.at(2.0, 0.5).y, cell * 0.9, M_PI);
    drawClash(cr, b.at(1.55, 0.5).x, b.at(1.55, 0.5).y, cell * 0.55);
    drawBurrow(cr, b.at(4.5, 1.5).x, b.at(4.5, 1.5).y, cell * 0.95);
    drawTrailOn(cr, b, {{2.5, 1.5}, {3.6, 1.5}});
    drawBeetleFromAbove(cr, b.at(3.8, 1.5).x, b.at(3.8, 1.5).y, cell * 0.9, 0);
    drawClash(cr, b.at(4.25, 1.5).x, b.at(4.25, 1.5).y, cell * 0.55);

    ruleCard(cr, columns[2], rows[1], "Home!",
             "The last bunny home wins (500 points). Carrots and strawberries are optional.");
    b = board(2, 1, 5);
    drawBurrow(cr, b.at(3.5, 0.5).x, b.at(3.5, 0.5).y, cell * 0.95);
    drawBurrow(cr, b.at(4.5, 1.5).x, b.at(4.5, 1.5).y, cell * 0.95);
    drawTrailOn(cr, b, {{0.5, 0.5}, {3.2, 0.5}}, true);
    drawTrailOn(cr, b, {{0.5, 1.5}, {4.2, 1.5}}, true);
    drawCarrot(cr, b.at(2.5, 1.5).x, b.at(2.5, 1.5).y, cell * 0.6);
    drawStrawberry(cr, b.at(4.5, 0.5).x, b.at(4.5, 0.5).y, cell * 0.6);
    drawBunnyFromAbove(cr, b.at(0.5, 0.5).x, b.at(0.5, 0.5).y, cell, 0);
    drawBunnyFromAbove(cr, b.at(0.5, 1.5).x, b.at(0.5, 1.5).y, cell, 0);
}

} // namespace

std::vector<Picture> helpPictures() {
    return {
        {ContentNames::HowTo1, 1024, 512, pageWidth, pageHeight, drawPageOne},
        {ContentNames::HowTo2, 1024, 512, pageWidth, pageHeight, drawPageTwo},
        {ContentNames::HowTo3, 1024, 512, pageWidth, pageHeight, drawPageThree},
    };
}
