// A stage-select picture per stage file.
#include "stage_pictures.h"

#include <cmath>

#include "figures.h"
#include "paint.h"

namespace {

const char* const pictureNames[] = {
    "stgsel_hedge_clippers", "stgsel_rabbit_rumble", "stgsel_garden_gauntlet",
    "stgsel_elite_escape",   "stgsel_polluted_path", "stgsel_forest_frolic",
};
const char* const stageTitles[] = {
    "Hedge Clippers", "Rabbit Rumble", "Garden Gauntlet",
    "Elite Escape",   "Polluted Path", "Forest Frolic",
};

void drawPlaceholder(Canvas& canvas, int stage) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setColour(cr, palette::grass);
    cairo_paint(cr);
    drawBunnyFromAbove(cr, w / 2, h * 0.45, w * 0.5, -M_PI / 2);
    useFont(cr, 36);
    drawText(cr, stageTitles[stage], w / 2, h * 0.9, Align::Centre, palette::white, palette::ink,
             8);
}

} // namespace

std::vector<Picture> stagePictures(const std::string&) {
    std::vector<Picture> pictures;
    for (int stage = 0; stage < 6; ++stage) {
        pictures.push_back({pictureNames[stage], 512, 512, 320, 360,
                            [stage](Canvas& canvas) { drawPlaceholder(canvas, stage); }});
    }
    return pictures;
}
