// Every clickable picture: menu buttons, the control-panel arrows (which are
// also laid on floor tiles) and the stage-select controls.
#include <cmath>

#include "assets/content_names.h"
#include "figures.h"
#include "paint.h"
#include "picture.h"

namespace {

// Where a button stands, the screen behind it shows a plate of one colour;
// the button's corners are that colour. They cannot be transparent: a HUD
// element writes depth over its whole rectangle, so the background drawn
// after it never shows through, and a transparent corner would show the
// clear colour.
constexpr Colour creamPlate = palette::cream;

// Buttons are drawn at twice the pixels they cover on an 800 x 600 window.
Picture labelButton(const std::string& name, double windowWidth, double windowHeight,
                    const std::string& label, Colour colour, Colour plate, int textureWidth,
                    int textureHeight) {
    const double width = windowWidth * 1600, height = windowHeight * 1200;
    return {name, textureWidth, textureHeight, width, height, [=](Canvas& canvas) {
                setColour(canvas.cr(), plate);
                cairo_paint(canvas.cr());
                drawLabelButton(canvas.cr(), canvas.width(), canvas.height(), label, colour);
            }};
}

// An arrow picture: opaque, so that on a floor tile no texel lets the sky
// through; a tile-green square, then a bold arrow pointing along angle.
void drawArrowTile(Canvas& canvas, double angle, bool selected) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    const Colour ground =
        selected ? mix(palette::highlight, palette::white, 0.3) : palette::grassLight;
    setColour(cr, selected ? palette::carrot : palette::grassDark);
    cairo_paint(cr);
    roundedRect(cr, size * 0.06, size * 0.06, size * 0.88, size * 0.88, size * 0.16);
    fillAndOutline(cr, ground, palette::ink, size * 0.03);

    cairo_save(cr);
    cairo_translate(cr, size / 2, size / 2);
    cairo_rotate(cr, angle);
    cairo_translate(cr, size * 0.025, size * 0.035);
    arrowPath(cr, size * 0.72);
    setColour(cr, palette::ink, 0.35);
    cairo_fill(cr);
    cairo_translate(cr, -size * 0.025, -size * 0.035);
    arrowPath(cr, size * 0.72);
    fillAndOutline(cr, selected ? palette::buttonRed : palette::buttonOrange, palette::ink,
                   size * 0.045);
    cairo_restore(cr);
}

Picture arrowPicture(const std::string& name, double angle, bool selected) {
    return {name, 128, 128,
            168,  168, [=](Canvas& canvas) { drawArrowTile(canvas, angle, selected); }};
}

void drawPlayButton(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setColour(cr, creamPlate);
    cairo_paint(cr);
    drawButtonBody(cr, w, h, palette::buttonGreen, false);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.4, h * 0.22, 0, 2 * M_PI);
    fillAndOutline(cr, palette::cream, palette::ink, h * 0.02);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - h * 0.07, h * 0.28);
    cairo_line_to(cr, w / 2 + h * 0.13, h * 0.4);
    cairo_line_to(cr, w / 2 - h * 0.07, h * 0.52);
    cairo_close_path(cr);
    fillAndOutline(cr, palette::buttonOrange, palette::ink, h * 0.02);
    useFont(cr, h * 0.17);
    drawText(cr, "PLAY", w / 2, h * 0.83, Align::Centre, palette::white, palette::ink, h * 0.03);
}

void drawStageStep(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setColour(cr, creamPlate);
    cairo_paint(cr);
    drawButtonBody(cr, w, h, palette::buttonBlue, false);
    // Pointing right; the game draws the left button mirrored.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.45);
    cairo_scale(cr, 1.8, 1.0);
    arrowPath(cr, h * 0.72);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, h * 0.06);
    fillAndOutline(cr, palette::white, palette::ink, h * 0.06);
    cairo_restore(cr);
}

} // namespace

std::vector<Picture> buttonPictures() {
    const Colour cream = creamPlate, dark = palette::panelPlate;
    return {
        labelButton(ContentNames::ButtonStageSelect, 0.2, 0.08, "Play", palette::buttonGreen, cream,
                    256, 64),
        labelButton(ContentNames::ButtonHowToPlay, 0.2, 0.08, "How to Play", palette::buttonBlue,
                    cream, 256, 64),
        labelButton(ContentNames::ButtonQuit, 0.2, 0.08, "Quit", palette::buttonRed, cream, 256,
                    64),
        labelButton(ContentNames::ButtonCancel, 0.16, 0.053, "Main Menu", palette::buttonRed, cream,
                    256, 64),
        labelButton(ContentNames::ButtonNext, 0.16, 0.053, "Next", palette::buttonGreen, cream, 256,
                    64),
        labelButton(ContentNames::ButtonPrev, 0.16, 0.053, "Previous", palette::buttonBlue, cream,
                    256, 64),
        labelButton(ContentNames::ButtonGo, 0.16, 0.05, "GO!", palette::buttonGreen, dark, 256, 64),
        labelButton(ContentNames::ButtonReset, 0.16, 0.05, "Reset", palette::buttonOrange, dark,
                    256, 64),
        labelButton(ContentNames::ButtonMenu, 0.16, 0.05, "Menu", palette::buttonBlue, dark, 256,
                    64),
        labelButton(ContentNames::InGameMenuResume, 0.195, 0.06, "Resume", palette::buttonGreen,
                    cream, 256, 64),
        labelButton(ContentNames::InGameMenuGoStageSelect, 0.195, 0.06, "Stage Select",
                    palette::buttonBlue, cream, 256, 64),
        labelButton(ContentNames::InGameMenuGoTitle, 0.195, 0.06, "Title Screen",
                    palette::buttonOrange, cream, 256, 64),
        labelButton(ContentNames::InGameMenuGoQuit, 0.195, 0.06, "Quit Game", palette::buttonRed,
                    cream, 256, 64),
        labelButton(ContentNames::TryAgainButton, 0.195, 0.06, "Try Again", palette::buttonOrange,
                    cream, 256, 64),
        labelButton(ContentNames::NextStageButton, 0.195, 0.06, "Next Stage", palette::buttonGreen,
                    cream, 256, 64),
        {ContentNames::ButtonStageSelectRight, 256, 64, 256, 64, drawStageStep},
        {ContentNames::ButtonStageSelectLeft, 256, 64, 256, 64, drawStageStep},
        {ContentNames::ButtonPlayStage, 256, 256, 320, 360, drawPlayButton},
        // Picture angles in Cairo's frame (y down): 0 points right, pi/2 down.
        arrowPicture(ContentNames::ArrowRight, 0, false),
        arrowPicture(ContentNames::ArrowDown, M_PI / 2, false),
        arrowPicture(ContentNames::ArrowLeft, M_PI, false),
        arrowPicture(ContentNames::ArrowUp, -M_PI / 2, false),
        arrowPicture(ContentNames::ArrowRightSelected, 0, true),
        arrowPicture(ContentNames::ArrowDownSelected, M_PI / 2, true),
        arrowPicture(ContentNames::ArrowLeftSelected, M_PI, true),
        arrowPicture(ContentNames::ArrowUpSelected, -M_PI / 2, true),
    };
}
