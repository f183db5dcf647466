/*
 * Grades a stage and checks its board. gradeStage gathers the solver's minimal layouts, the wins
 * among random layouts and the quickest minimal run; brokenRules then turns that grade into fault
 * lines. tilesOutOfView sets the shared stage camera and projects each tile's corners into the
 * window to test them against the panels and the window's edges. hedgesOnTheEdge reads walls from
 * the stage description.
 */
#include "tools/solver/stage_rules.h"

#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "render/vector3.h"
#include "tools/solver/random_layouts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Only their ratio, 4:3, enters the projection; the panel bounds are tested as fractions of this
// window.
constexpr double WindowWidth = 800.0;
constexpr double WindowHeight = 600.0;

struct WindowPoint {
    double x;
    double y;
};

// Widens each float component before multiplying, so the products and their sum are taken in
// double.
double dot(const Vector3& a, const Vector3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Where a world point lands, in window fractions (y up), through the view the
// camera's eye, centre and up give and the in-game perspective.
WindowPoint project(const Vector3& point) {
    // Builds the view basis from the camera: forward runs from eye to centre, side is forward ×
    // up, and the true up is side × forward. f is the cotangent of half the field of view.
    // Dividing by depth gives a value from -1 to 1 across the window, and (v + 1) / 2 maps it to 0
    // to 1. A point straight ahead lands at (0.5, 0.5).
    Vector3 forward = camera.centre - camera.eye;
    normalize(forward);
    Vector3 side = cross(forward, camera.up);
    normalize(side);
    const Vector3 up = cross(side, forward);
    const Vector3 offset = point - camera.eye;
    const double depth = dot(forward, offset);
    const double f = 1.0 / std::tan(StageFieldOfView * M_PI / 360.0);
    const double aspect = WindowWidth / WindowHeight;
    return {(f / aspect * dot(side, offset) / depth + 1.0) / 2.0,
            (f * dot(up, offset) / depth + 1.0) / 2.0};
}

} // namespace

StageGrade gradeStage(const std::string& path, AssetRegistry& registry,
                      const SearchOptions& options) {
    // keepLayouts is forced on so that grade.minimal.winning holds the layouts that are timed
    // below.
    SearchOptions keeping = options;
    keeping.keepLayouts = true;
    StageGrade grade;
    grade.minimal = countMinimalLayouts(path, registry, keeping);
    Stage stage(path.c_str(), &registry);
    const StageDescription& d = stage.description;
    // The first cast makes the whole sum std::size_t.
    grade.allowance =
        static_cast<std::size_t>(d.northArrows) + d.southArrows + d.eastArrows + d.westArrows;
    // Uses the caller's options unchanged and a fixed count of layouts drawn with GradeSeed.
    grade.randomWins =
        countWinningLayouts(path, registry, randomLayouts(stage, GradeLayouts, GradeSeed), options);
    // The quickest of the fewest arrows, as solveStage finds it: every
    // minimal layout wins, so the quickest is the least of their runs.
    for (const std::vector<SolvedArrow>& layout : grade.minimal.winning) {
        // playArrows lays each layout afresh. A winTicks of 0 means none yet, so runs of 300 and
        // then 250 ticks leave 250.
        const RunOutcome run = playArrows(stage, layout, options.tickLimit);
        if (run.result == StepResult::Won && (grade.winTicks == 0 || run.ticks < grade.winTicks)) {
            grade.winTicks = run.ticks;
        }
    }
    return grade;
}

bool nearMissInTheOpen(double closestInTheOpen) {
    // Both sides are rounded to hundredths: 0.996 becomes 100, which is not below 100; 0.994
    // becomes 99, a near miss. Infinity never counts.
    return std::round(closestInTheOpen * 100.0) < std::round(NearestInTheOpen * 100.0);
}

std::vector<std::string> brokenRules(const StageGrade& grade) {
    std::vector<std::string> broken;
    const MinimalLayouts& minimal = grade.minimal;
    // Without a win, the minimum and the ticks carry no meaning, so this is the only line.
    if (!minimal.solved) {
        broken.push_back("no placement within the allowance wins");
        return broken;
    }
    // The fold expression streams any mix of text and numbers into one line.
    const auto line = [&broken](const auto&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        broken.push_back(text.str());
    };
    if (minimal.minimum == 0) {
        line("won without a single arrow");
    }
    // An allowance of 3 for a minimum of 3 leaves nothing spare.
    if (grade.allowance <= minimal.minimum) {
        line("no arrow to spare: the allowance is ", grade.allowance, " for a minimum of ",
             minimal.minimum);
    }
    // An allowance of 6 for a minimum of 4 reports "2 arrows to spare".
    if (minimal.minimum >= TightRulesFrom && grade.allowance > minimal.minimum + 1) {
        line(grade.allowance - minimal.minimum, " arrows to spare: at most one from a minimum of ",
             TightRulesFrom);
    }
    if (minimal.minimum >= ChanceRuleFrom && grade.randomWins >= ChanceWins) {
        line(grade.randomWins, " of ", GradeLayouts, " random layouts win: fewer than ", ChanceWins,
             " may from a minimum of ", ChanceRuleFrom);
    }
    if (minimal.minimum >= TightRulesFrom && minimal.layouts > MostMinimalLayouts) {
        line(minimal.layouts, " minimal layouts: at most ", MostMinimalLayouts,
             " from a minimum of ", TightRulesFrom);
    }
    if (grade.winTicks < ShortestWin || grade.winTicks > LongestWin) {
        line("won in ", grade.winTicks, " ticks: a win takes ", ShortestWin, " to ", LongestWin);
    }
    return broken;
}

std::vector<std::string> tilesOutOfView(const Stage& stage) {
    // Sets the shared camera that project reads, so it must come before the loop.
    setupStageCamera(static_cast<int>(stage.description.ySize));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < stage.tiles.size(); ++i) {
        for (std::size_t j = 0; j < stage.tiles[i].size(); ++j) {
            // The bounds start inverted, so the first corner sets all four.
            double left = 1.0, right = 0.0, bottom = 1.0, top = 0.0;
            for (const Vector3& corner : stage.tiles[i][j].corners) {
                const WindowPoint p = project(corner);
                left = std::fmin(left, p.x);
                right = std::fmax(right, p.x);
                bottom = std::fmin(bottom, p.y);
                top = std::fmax(top, p.y);
            }
            std::vector<const char*> faults;
            if (left <= ControlPanelRight) {
                faults.push_back("reaches the control panel");
            }
            if (right >= 1.0) {
                faults.push_back("leaves the window on the right");
            }
            if (bottom <= 0.0) {
                faults.push_back("leaves the window at the bottom");
            }
            if (top >= 1.0) {
                faults.push_back("leaves the window at the top");
            }
            // Flagged when the tile reaches above the name panel's bottom and overlaps the band
            // between the control panel's edge and NamePanelRight. A single tile may yield several
            // lines.
            if (top > NamePanelBottom && left < NamePanelRight && right > ControlPanelRight) {
                faults.push_back("lies under the stage-name panel");
            }
            for (const char* fault : faults) {
                std::ostringstream text;
                text << "tile " << i << " " << j << " " << fault << " (x " << left << " to "
                     << right << ", y " << bottom << " to " << top << " of the window)";
                out.push_back(text.str());
            }
        }
    }
    return out;
}

std::vector<std::string> hedgesOnTheEdge(const StageDescription& d) {
    // Signed, so a size of 0 gives -1 instead of wrapping, and the comparison with the signed
    // wall.x and wall.y holds.
    const auto last = [](std::uint32_t size) { return static_cast<std::int32_t>(size) - 1; };
    std::vector<std::string> out;
    for (const ObjectDescription& wall : d.objects) {
        if (wall.type != "wall") {
            continue;
        }
        // Counts a north hedge on the last row, a south hedge on row 0, an east hedge on the last
        // column and a west hedge on column 0.
        const bool onTheEdge = (wall.direction == "north" && wall.y == last(d.ySize)) ||
                               (wall.direction == "south" && wall.y == 0) ||
                               (wall.direction == "east" && wall.x == last(d.xSize)) ||
                               (wall.direction == "west" && wall.x == 0);
        if (onTheEdge) {
            std::ostringstream text;
            text << "the hedge on the " << wall.direction << " side of tile " << wall.x << " "
                 << wall.y;
            out.push_back(text.str());
        }
    }
    return out;
}
