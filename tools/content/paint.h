#pragma once

#include <cairo.h>
#include <string>

#include "palette.h"

// Drawing helpers shared by every kind of picture. Coordinates are Cairo's:
// y grows downwards.

void setColour(cairo_t* cr, Colour colour, double alpha = 1.0);
// An opaque colour stop of a Cairo gradient.
void addColourStop(cairo_pattern_t* pattern, double offset, Colour colour);
Colour mix(Colour a, Colour b, double t);
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// Fills the current path with colour and strokes it with the outline colour,
// keeping the path's outline where Cairo's stroke would put it.
void fillAndOutline(cairo_t* cr, Colour fill, Colour outline, double lineWidth);

enum class Align { Left, Centre, Right };

// Bold DejaVu Sans (or regular when bold is false) with hinting off, so the
// same glyph outlines are drawn on every machine.
void useFont(cairo_t* cr, double size, bool bold = true);
double textWidth(cairo_t* cr, const std::string& text);
// Text whose baseline starts at (x, y), aligned about x; with an outline width
// above 0 the letters get an outline of that colour behind them.
void drawText(cairo_t* cr, const std::string& text, double x, double y, Align align, Colour fill,
              Colour outline = palette::ink, double outlineWidth = 0.0);
// Words wrapped to width, first baseline at y, lines lineHeight apart.
// Returns the baseline after the last line.
double drawParagraph(cairo_t* cr, const std::string& text, double x, double y, double width,
                     double lineHeight, Colour colour);

// The button style: a rounded, outlined body with a light top and a darker
// lip, filling the whole width x height box.
void drawButtonBody(cairo_t* cr, double width, double height, Colour colour, bool glowing);
// A button with a bold centred label.
void drawLabelButton(cairo_t* cr, double width, double height, const std::string& label,
                     Colour colour);
// A fat arrow pointing along +x of the current transformation, centred on the
// origin, length units long.
void arrowPath(cairo_t* cr, double length);

// A blue sky fading to the horizon at horizonY, then rolling grass below.
void drawSkyAndHills(cairo_t* cr, double width, double height, double horizonY);
void drawCloud(cairo_t* cr, double x, double y, double size);
void drawFlower(cairo_t* cr, double x, double y, double size, Colour petals);
// A parchment panel with a wooden frame, filling the box. The cream inside
// starts 1.5 frames in from each side; a frame of 0 picks one in proportion
// to the box.
void drawPanel(cairo_t* cr, double x, double y, double width, double height, double frame = 0);
// The sky's gradient over the box, as drawSkyAndHills paints it for the same
// horizon: a banner over a backdrop fills its margins with it.
void fillSky(cairo_t* cr, double x, double y, double width, double height, double horizonY);
