#pragma once

#include <cairo.h>

// Cartoon figures, each drawn centred on (x, y) and about size units across.

// The bunny seen from the front, sitting, ears up: the game's mascot.
void drawBunnyPortrait(cairo_t* cr, double x, double y, double size);

// Top-down figures for the stage miniatures and the how-to-play diagrams.
// angle turns the figure; 0 faces the +x direction of the picture.
void drawBunnyFromAbove(cairo_t* cr, double x, double y, double size, double angle);
void drawBeetleFromAbove(cairo_t* cr, double x, double y, double size, double angle);
void drawHedgehogFromAbove(cairo_t* cr, double x, double y, double size, double angle);
void drawCarrot(cairo_t* cr, double x, double y, double size);
void drawStrawberry(cairo_t* cr, double x, double y, double size);
void drawBurrow(cairo_t* cr, double x, double y, double size);
// A hedge piece lying along the line from (x0, y0) to (x1, y1).
void drawHedgeSegment(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness);
// A jagged burst marking where an enemy reached a bunny or a burrow: the
// moment a run is lost.
void drawClash(cairo_t* cr, double x, double y, double size);
