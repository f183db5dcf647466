// A stage-select picture per stage file: a top-down miniature of the board as
// the file lays it out, under the stage's name, read through the game's own
// stage loader so that the pictures always match the stages.
#include "stage_pictures.h"

#include <algorithm>
#include <cmath>

#include "assets/content_names.h"
#include "figures.h"
#include "paint.h"
#include "stage/stage_loader.h"

namespace {

const char* const pictureNames[] = {
    ContentNames::StageSelectHedgeClippers,  ContentNames::StageSelectRabbitRumble,
    ContentNames::StageSelectGardenGauntlet, ContentNames::StageSelectEliteEscape,
    ContentNames::StageSelectPollutedPath,   ContentNames::StageSelectForestFrolic,
};

// The floor colour of a ground texture, as the tile pictures paint it.
Colour groundColour(const std::string& texture) {
    if (texture == "tile_grass_light") {
        return palette::grassLight;
    }
    if (texture == "tile_grass_dark") {
        return palette::grass;
    }
    if (texture == "tile_clover") {
        return mix(palette::grass, palette::hedge, 0.25);
    }
    if (texture == "tile_soil") {
        return mix(palette::soil, palette::wood, 0.4);
    }
    return mix(palette::grass, palette::white, 0.5);
}

// Picture angle (Cairo, y down) of a facing direction; north is up.
double facingAngle(const std::string& direction) {
    if (direction == "north") {
        return -M_PI / 2;
    }
    if (direction == "south") {
        return M_PI / 2;
    }
    if (direction == "west") {
        return M_PI;
    }
    return 0;
}

// Where the board lies in the picture: the centre of tile (i, j) and the
// side of one tile, in design units.
struct BoardFrame {
    double left, top, cell;
    int columns, rows;
    double x(double column) const { return left + (column + 0.5) * cell; }
    double y(double row) const { return top + (rows - 1 - row + 0.5) * cell; }
};

void drawTrees(cairo_t* cr, const StageDescription& stage, const BoardFrame& board) {
    for (const TreeDescription& tree : stage.trees) {
        // World x runs east and z south, with the board centred on the origin.
        const double x = board.left + (tree.x + board.columns / 2.0) * board.cell;
        const double y = board.top + (tree.z + board.rows / 2.0) * board.cell;
        cairo_new_path(cr);
        for (int puff = 0; puff < 5; ++puff) {
            const double a = puff * 2 * M_PI / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + std::cos(a) * board.cell * 0.35, y + std::sin(a) * board.cell * 0.35,
                      board.cell * 0.4, 0, 2 * M_PI);
        }
        fillAndOutline(cr, palette::hedge, palette::ink, board.cell * 0.05);
    }
}

void drawBoard(cairo_t* cr, const StageDescription& stage, const BoardFrame& board) {
    const size_t grounds = stage.groundTextures.size();
    for (int i = 0; i < board.columns; ++i) {
        for (int j = 0; j < board.rows; ++j) {
            cairo_rectangle(cr, board.x(i) - board.cell / 2, board.y(j) - board.cell / 2,
                            board.cell, board.cell);
            setColour(cr, grounds == 0 ? palette::grass
                                       : groundColour(stage.groundTextures[(i + j) % grounds]));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, board.left, board.top, board.columns * board.cell, board.rows * board.cell);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, board.cell * 0.12);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::woodDark);
    cairo_set_line_width(cr, board.cell * 0.05);
    cairo_stroke(cr);
}

void drawWall(cairo_t* cr, const ObjectDescription& wall, const BoardFrame& board) {
    const double cx = board.x(wall.x), cy = board.y(wall.y), half = board.cell / 2;
    double x0 = cx - half, y0 = cy - half, x1 = cx + half, y1 = cy + half;
    if (wall.direction == "north") {
        y1 = y0;
    } else if (wall.direction == "south") {
        y0 = y1;
    } else if (wall.direction == "east") {
        x0 = x1;
    } else if (wall.direction == "west") {
        x1 = x0;
    } else {
        // A wall without a side stands across the middle of its tile.
        y0 = y1 = cy;
    }
    drawHedgeSegment(cr, x0, y0, x1, y1, board.cell * 0.32);
}

void drawObject(cairo_t* cr, const ObjectDescription& object, const BoardFrame& board) {
    const double x = board.x(object.x), y = board.y(object.y), cell = board.cell;
    const double angle = facingAngle(object.direction);
    if (object.type == "goal") {
        drawBurrow(cr, x, y, cell * 0.95);
    } else if (object.type == "bonus") {
        if (object.mesh == "strawberry") {
            drawStrawberry(cr, x, y, cell * 0.75);
        } else {
            drawCarrot(cr, x, y, cell * 0.75);
        }
    } else if (object.type == "bunny") {
        drawBunnyFromAbove(cr, x, y, cell * 1.05, angle);
    } else if (object.type == "enemy") {
        if (object.mesh == "hedgehog") {
            drawHedgehogFromAbove(cr, x, y, cell * 0.95, angle);
        } else {
            drawBeetleFromAbove(cr, x, y, cell * 0.95, angle);
        }
    }
}

void drawStagePicture(Canvas& canvas, const StageDescription& stage, int number) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setColour(cr, palette::grass);
    cairo_paint(cr);

    // The board fills the space above the name strip, with a margin of one
    // tile all round for the fences and the trees.
    const double strip = 78;
    const int columns = static_cast<int>(std::max(1u, stage.xSize));
    const int rows = static_cast<int>(std::max(1u, stage.ySize));
    const double cell = std::min(w / (columns + 1.0), (h - strip) / (rows + 1.0));
    const BoardFrame board{(w - columns * cell) / 2, (h - strip - rows * cell) / 2, cell, columns,
                           rows};
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h - strip);
    cairo_clip(cr);
    drawTrees(cr, stage, board);
    drawBoard(cr, stage, board);
    for (const ObjectDescription& object : stage.objects) {
        if (object.type == "wall") {
            drawWall(cr, object, board);
        }
    }
    for (const char* type : {"goal", "bonus", "enemy", "bunny"}) {
        for (const ObjectDescription& object : stage.objects) {
            if (object.type == type) {
                drawObject(cr, object, board);
            }
        }
    }
    cairo_restore(cr);

    cairo_rectangle(cr, 0, h - strip, w, strip);
    setColour(cr, palette::wood);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - strip, w, 5);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    useFont(cr, 20);
    drawText(cr, "Stage " + std::to_string(number), w / 2, h - strip + 26, Align::Centre,
             palette::cream);
    double size = 34;
    useFont(cr, size);
    if (textWidth(cr, stage.name) > w * 0.92) {
        size *= w * 0.92 / textWidth(cr, stage.name);
        useFont(cr, size);
    }
    drawText(cr, stage.name, w / 2, h - 14, Align::Centre, palette::white, palette::ink,
             size * 0.16);
}

} // namespace

std::vector<Picture> stagePictures(const std::string& stagesDir) {
    std::vector<Picture> pictures;
    for (int stage = 0; stage < 6; ++stage) {
        const std::string path = stagesDir + "/stage0" + std::to_string(stage + 1) + ".xml";
        const StageDescription description = StageLoader::load(path.c_str());
        pictures.push_back(
            {pictureNames[stage], 256, 256, 320, 360, [description, stage](Canvas& canvas) {
                 drawStagePicture(canvas, description, stage + 1);
             }});
    }
    return pictures;
}
