// Backgrounds, banners and panels of the menus and of the in-game overlay.
#include <cmath>

#include "assets/content_names.h"
#include "figures.h"
#include "paint.h"
#include "picture.h"
#include "scatter.h"

namespace {

// Full-window pictures: 1600 x 1200 design units on a 1024 x 512 texture.
constexpr double fullWidth = 1600, fullHeight = 1200;

// Where the backdrops' horizon lies, in design units from the top.
constexpr double backdropHorizon = fullHeight * 0.55;

void drawGardenBackdrop(cairo_t* cr, uint32_t seed) {
    drawSkyAndHills(cr, fullWidth, fullHeight, backdropHorizon);
    Scatter scatter(seed);
    for (int i = 0; i < 4; ++i) {
        const double x = scatter.between(0.05, 0.95) * fullWidth;
        double y = scatter.between(0.08, 0.3) * fullHeight;
        // Clear of the banner at the top centre, whose margins are plain sky.
        if (x > 380 && x < 1220) {
            y = std::max(y, 260.0);
        }
        drawCloud(cr, x, y, scatter.between(110, 170));
    }
    const Colour petals[] = {palette::white, palette::pink, palette::sun, palette::buttonBlue};
    for (int i = 0; i < 40; ++i) {
        drawFlower(cr, scatter.next() * fullWidth, scatter.between(0.7, 1.0) * fullHeight,
                   scatter.between(14, 24), petals[i % 4]);
    }
}

void drawSun(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 140, 130, 80, 0, 2 * M_PI);
    fillAndOutline(cr, palette::sun, mix(palette::sun, palette::ink, 0.4), 8);
}

// A wooden sign with a centred title, filling the box, on the sky of a
// backdrop whose horizon is horizonY: a banner is drawn before its backdrop,
// so its margins cannot be transparent and copy the sky behind them.
void drawSign(cairo_t* cr, double width, double height, const std::string& title, double horizonY) {
    fillSky(cr, 0, 0, width, height, horizonY);
    roundedRect(cr, width * 0.02, height * 0.08, width * 0.96, height * 0.84, height * 0.3);
    fillAndOutline(cr, palette::wood, palette::ink, height * 0.06);
    roundedRect(cr, width * 0.05, height * 0.2, width * 0.9, height * 0.6, height * 0.2);
    setColour(cr, mix(palette::wood, palette::white, 0.15));
    cairo_fill(cr);
    double size = height * 0.5;
    useFont(cr, size);
    if (textWidth(cr, title) > width * 0.85) {
        size *= width * 0.85 / textWidth(cr, title);
        useFont(cr, size);
    }
    drawText(cr, title, width / 2, height / 2 + size * 0.36, Align::Centre, palette::cream,
             palette::ink, size * 0.15);
}

void drawTitle(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawGardenBackdrop(cr, 41);
    drawSun(cr);
    useFont(cr, 190);
    drawText(cr, "Burrowbound", fullWidth / 2 + 8, 268, Align::Centre, palette::ink, palette::ink,
             46);
    drawText(cr, "Burrowbound", fullWidth / 2, 260, Align::Centre, palette::carrot, palette::ink,
             30);
    useFont(cr, 52);
    drawText(cr, "Lay the arrows. Guide the bunny home.", fullWidth / 2, 370, Align::Centre,
             palette::white, palette::ink, 12);
    // A board behind the three buttons (window x 0.2-0.4, y 0.1-0.38).
    drawPanel(cr, 270, 700, 420, 420);
    drawBurrow(cr, 1180, 1030, 360);
    drawBunnyPortrait(cr, 1180, 780, 500);
    drawCarrot(cr, 930, 1030, 130);
    drawCarrot(cr, 1440, 1060, 110);
}

void drawStageSelectBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawGardenBackdrop(cr, 43);
    // A framed window round the stage picture (window x 0.4-0.6, y 0.5-0.8).
    roundedRect(cr, 610, 210, 380, 420, 30);
    fillAndOutline(cr, palette::wood, palette::ink, 10);
    roundedRect(cr, 632, 232, 336, 376, 14);
    setColour(cr, palette::cream);
    cairo_fill(cr);
    // Cream plates under the buttons drawn over this backdrop: the arrows,
    // Play and Main Menu.
    drawPanel(cr, 204, 396, 296, 104);
    drawPanel(cr, 1100, 396, 296, 104);
    drawPanel(cr, 920, 680, 400, 440);
    drawPanel(cr, 1290, 1090, 300, 108);
    drawPanel(cr, 120, 760, 760, 300);
    useFont(cr, 46);
    drawText(cr, "Pick a garden with", 160, 850, Align::Left, palette::ink);
    drawText(cr, "the blue arrows,", 160, 910, Align::Left, palette::ink);
    drawText(cr, "then press PLAY!", 160, 970, Align::Left, palette::buttonRed);
    drawBunnyFromAbove(cr, 760, 930, 160, -M_PI / 2);
}

void drawControlPanel(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    addColourStop(shade, 0, mix(palette::hedge, palette::ink, 0.35));
    addColourStop(shade, 1, palette::hedge);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    Scatter scatter(47);
    for (int i = 0; i < 120; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, scatter.next() * w, scatter.next() * h, scatter.between(6, 14), 0, 2 * M_PI);
        setColour(cr, mix(palette::hedge, palette::grassLight, scatter.next() * 0.3), 0.6);
        cairo_fill(cr);
    }
    // The plate under the Go, Reset and Menu buttons (window y 0.81 to 0.98).
    roundedRect(cr, 18, 12, w - 58, 228, 18);
    setColour(cr, palette::panelPlate);
    cairo_fill(cr);
    // Wooden edge towards the board.
    cairo_rectangle(cr, w - 22, 0, 22, h);
    fillAndOutline(cr, palette::wood, palette::ink, 6);
    // Dark badges behind the white arrow counters (window y of each counter's
    // baseline: 0.69 - (m k + (m - 1) 0.05) with k = 0.105).
    const double k = 0.105;
    for (int m = 1; m <= 4; ++m) {
        const double baseline = 0.69 - (m * k + (m - 1) * 0.05);
        const double y = (1 - baseline - 0.014) * h;
        cairo_new_path(cr);
        cairo_arc(cr, 54, y, 30, 0, 2 * M_PI);
        fillAndOutline(cr, mix(palette::ink, palette::hedge, 0.2), palette::wood, 5);
    }
    // Strip behind the score (baseline at window y 0.74) and the frame rate.
    roundedRect(cr, 36, (1 - 0.74) * h - 34, 250, 48, 16);
    setColour(cr, mix(palette::ink, palette::hedge, 0.2));
    cairo_fill(cr);
    roundedRect(cr, 20, h - 50, 200, 40, 14);
    cairo_fill(cr);
}

void drawStageNamePanel(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, 4, 4, w - 8, h - 8, h * 0.4);
    fillAndOutline(cr, palette::cream, palette::ink, 5);
    drawCarrot(cr, w - 40, h / 2, h * 0.7);
}

void drawMenuPanel(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // A thin frame: the buttons come within 36 units of the bottom edge.
    drawPanel(cr, 0, 0, w, h, 8);
    useFont(cr, 64);
    drawText(cr, "Paused", w / 2, 120, Align::Centre, palette::carrot, palette::ink, 12);
    useFont(cr, 28, false);
    drawText(cr, "Press Escape to go back to the garden.", w / 2, 175, Align::Centre, palette::ink);
    drawBunnyPortrait(cr, 610, 420, 250);
}

void drawGameOverPanel(Canvas& canvas, bool won) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // A thin frame: the buttons come within 12 units of the bottom edge.
    drawPanel(cr, 0, 0, w, h, 8);
    useFont(cr, 76);
    if (won) {
        drawText(cr, "Home safe!", w / 2, 125, Align::Centre, palette::buttonGreen, palette::ink,
                 14);
        useFont(cr, 30, false);
        drawText(cr, "The bunny reached its burrow.", w / 2, 180, Align::Centre, palette::ink);
        drawBurrow(cr, w / 2, 395, 190);
        drawBunnyPortrait(cr, w / 2, 325, 190);
        drawCarrot(cr, 170, 360, 110);
        drawCarrot(cr, w - 170, 360, 110);
    } else {
        // One picture for every loss, so it names both ways a run is lost.
        drawText(cr, "Oh no!", w / 2, 115, Align::Centre, palette::buttonRed, palette::ink, 14);
        useFont(cr, 30);
        drawText(cr, "Caught \u2014 or an enemy got into a burrow!", w / 2, 172, Align::Centre,
                 palette::ink);
        drawBunnyFromAbove(cr, 140, 300, 130, 0);
        drawBeetleFromAbove(cr, 290, 300, 120, M_PI);
        drawClash(cr, 217, 300, 60);
        useFont(cr, 40);
        drawText(cr, "or", w / 2, 314, Align::Centre, palette::buttonRed, palette::ink, 8);
        drawBurrow(cr, 660, 300, 140);
        drawHedgehogFromAbove(cr, 525, 300, 130, 0);
        drawClash(cr, 598, 300, 60);
        useFont(cr, 30, false);
        drawText(cr, "Try another path.", w / 2, 450, Align::Centre, palette::ink);
    }
}

void drawCredits(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    drawGardenBackdrop(cr, 53);
    drawPanel(cr, 80, 40, 1440, 890);
    useFont(cr, 96);
    drawText(cr, "Credits", fullWidth / 2, 190, Align::Centre, palette::carrot, palette::ink, 18);
    struct Line {
        const char* heading;
        const char* text;
    };
    const Line lines[] = {
        {"Made by", "the Burrowbound team"},
        {"Code", "shell, screens, stage rules, assets, rendering"},
        {"Content", "pictures, meshes, toon shader, sounds, stages"},
        {"Libraries", "freeglut, OpenGL, GLU, GLEW, libxml2,"},
        {"", "OpenAL Soft, freealut, Cairo, GoogleTest"},
        {"Fonts", "DejaVu Sans; GLUT's bitmap fonts"},
        {"Thanks", "to you, for playing!"},
    };
    double y = 300;
    for (const Line& line : lines) {
        useFont(cr, 44);
        drawText(cr, line.heading, 480, y, Align::Right, palette::buttonGreen, palette::ink, 8);
        useFont(cr, 37, false);
        drawText(cr, line.text, 520, y, Align::Left, palette::ink);
        y += 84;
    }
    drawPanel(cr, 940, 1024, 360, 148);
    drawBunnyPortrait(cr, 200, 1095, 220);
    drawBurrow(cr, 1450, 1130, 200);
}

} // namespace

std::vector<Picture> screenPictures() {
    return {
        {ContentNames::BannerTitle, 1024, 512, fullWidth, fullHeight, drawTitle},
        {ContentNames::StageSelectBackground, 1024, 512, fullWidth, fullHeight,
         drawStageSelectBackground},
        {ContentNames::BannerCredits, 1024, 512, fullWidth, fullHeight, drawCredits},
        {ContentNames::BannerStageSelect, 256, 64, 640, 120,
         [](Canvas& c) {
             drawSign(c.cr(), c.width(), c.height(), "Choose a Stage", backdropHorizon);
         }},
        {ContentNames::BannerHowToPlay, 256, 64, 640, 120,
         [](Canvas& c) {
             drawSign(c.cr(), c.width(), c.height(), "How to Play", helpPageHorizon);
         }},
        {ContentNames::StageNamePanel, 512, 64, 480, 72, drawStageNamePanel},
        {ContentNames::GameControlPanel, 256, 512, 320, 1200, drawControlPanel},
        {ContentNames::InGameMenu, 512, 512, 800, 600, drawMenuPanel},
        {ContentNames::GameOverWin, 512, 512, 800, 600,
         [](Canvas& c) { drawGameOverPanel(c, true); }},
        {ContentNames::GameOverLose, 512, 512, 800, 600,
         [](Canvas& c) { drawGameOverPanel(c, false); }},
    };
}
