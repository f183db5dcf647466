#include "tools/solver/run_explanation.h"

#include "stage/board_grid.h"
#include "stage/world_box.h"
#include "tools/solver/board_places.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <utility>

namespace {

constexpr int NoArrow = -1;

// One bunny or enemy followed through the run.
struct Watched {
    Watched(CelShadedObject& actor, std::string name, bool bunny)
        : actor(&actor), name(std::move(name)), bunny(bunny), before(actor) {}

    CelShadedObject* actor;
    std::string name;
    bool bunny;
    // The actor as the last tick found it.
    CelShadedObject before;
    // The key of the arrow that last turned it, while it has stayed on that
    // arrow's tile, and the way that arrow sent it.
    int turnedBy = NoArrow;
    Direction sentTo = NONE;
    // The obstacle it last turned at since that arrow turned it, if any.
    std::string metSince;
    const GameObject* metObstacle = nullptr;
    // The arrow that holds it turning on the spot; its turns there, and the
    // obstacle's, are not told again.
    int heldBy = NoArrow;
};

// The closest an enemy came to a bunny, and when.
struct Approach {
    double distance = std::numeric_limits<double>::infinity();
    const Watched* enemy = nullptr;
    const Watched* bunny = nullptr;
    int tick = 0;

    void keepCloser(const Approach& other) {
        if (other.distance < distance) {
            *this = other;
        }
    }
};

struct Bounce {
    const GameObject* obstacle;
    Direction from;
    Direction to;
    // The tile under the actor as it touched.
    TileIndex tile;
};

// The step's part for one actor, worked out again from where it stood before
// the tick: moved by its speed, turned by the arrow whose window holds its
// centre, then stepped back, put on the half-unit grid and turned clockwise at
// each obstacle it touches, in the step's order.
struct Replay {
    explicit Replay(const CelShadedObject& before) : atArrows(before) {}

    int arrowKey = NoArrow;
    // As it stood when the arrows were passed: bonuses are taken in this pose.
    CelShadedObject atArrows;
    std::vector<Bounce> bounces;
    // The replay ends as the tick left the actor.
    bool matches = false;
};

// Every bonus of the stage, told as "bonus 1 (carrot) on tile 2 1, 100 points".
// A taken bonus lives on, out of the stage's list, until the next restart.
struct NamedBonus {
    const Stage::BonusObject* bonus;
    std::string words;
    bool gone = false;
};

bool samePlace(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

std::string tickWords(int tick) {
    return "tick " + std::to_string(tick) + ": ";
}

class RunWatcher {
public:
    explicit RunWatcher(Stage& stage) : stage(stage) {
        std::vector<const ObjectDescription*> enemies;
        std::vector<const ObjectDescription*> bonuses;
        for (const ObjectDescription& object : stage.description.objects) {
            if (object.type == "enemy") {
                enemies.push_back(&object);
            } else if (object.type == "bonus") {
                bonuses.push_back(&object);
            }
        }
        // The stage makes its actors and bonuses in the description's order.
        for (std::size_t k = 0; k < stage.bunnies.size(); ++k) {
            watched.emplace_back(*stage.bunnies[k], "bunny " + std::to_string(k + 1), true);
        }
        for (std::size_t k = 0; k < stage.enemies.size(); ++k) {
            watched.emplace_back(*stage.enemies[k],
                                 "enemy " + std::to_string(k + 1) + " (" + enemies[k]->mesh + ")",
                                 false);
        }
        for (std::size_t k = 0; k < stage.bonuses.size(); ++k) {
            const Stage::BonusObject& bonus = *stage.bonuses[k];
            namedBonuses.push_back({&bonus, "bonus " + std::to_string(k + 1) + " (" +
                                                bonuses[k]->mesh + ") on " +
                                                tileWords(tileUnder(stage, bonus.position)) + ", " +
                                                std::to_string(bonus.value) + " points"});
        }
        measureApproach(0);
    }

    void beforeTick() {
        for (Watched& w : watched) {
            w.before = *w.actor;
        }
        bunniesBefore.clear();
        for (const auto& bunny : stage.bunnies) {
            bunniesBefore.push_back(bunny.get());
        }
    }

    void afterTick(int tick, StepResult result, const Vector3* focus) {
        taken.clear();
        for (NamedBonus& named : namedBonuses) {
            if (!named.gone && !inList(stage.bonuses, named.bonus)) {
                named.gone = true;
                taken.push_back(&named);
            }
        }
        for (Watched& w : watched) {
            if (w.bunny && inList(bunniesBefore, w.actor)) {
                tellBunny(w, tick);
            }
        }
        for (const NamedBonus* named : taken) {
            say(tick, "a bunny took " + named->words);
        }
        if (result == StepResult::Won) {
            say(tick, "won: the last bunny is home, " + std::to_string(stage.score) + " points");
        }
        for (Watched& w : watched) {
            if (!w.bunny && result != StepResult::Won && tellEnemy(w, tick, result, focus)) {
                break;
            }
        }
        for (Watched& w : watched) {
            leaveTurnsBehind(w);
        }
        measureApproach(tick);
    }

    void giveUp(int tick) { say(tick, "no end, the run is stopped"); }

    double closestInTheOpen() const { return inTheOpen.distance; }

    std::vector<std::string> finish() {
        lines.push_back("closest approach: " + approachWords(anywhere));
        lines.push_back("closest in the open: " + approachWords(inTheOpen));
        return std::move(lines);
    }

private:
    template <typename List, typename T> static bool inList(const List& list, const T* object) {
        return std::any_of(list.begin(), list.end(),
                           [object](const auto& entry) { return &*entry == object; });
    }

    void say(int tick, const std::string& happening) {
        lines.push_back(tickWords(tick) + happening);
    }

    // The first burrow, in file order, whose box meets box.
    std::string burrowWords(const WorldBox& box) const {
        for (std::size_t k = 0; k < stage.goals.size(); ++k) {
            if (overlaps(box, worldBoxOf(*stage.goals[k]))) {
                return "burrow " + std::to_string(k + 1) + " on " +
                       tileWords(tileUnder(stage, stage.goals[k]->position));
            }
        }
        return "a burrow";
    }

    Replay replay(const Watched& w) {
        Replay r(w.before);
        CelShadedObject& moving = r.atArrows;
        moving.update();
        for (const auto& [key, arrow] : stage.arrows) {
            if (withinArrowWindow(moving.position.x, arrow->position.x) &&
                withinArrowWindow(moving.position.z, arrow->position.z) &&
                arrow->arrowDirection != NONE && moving.intersects(*arrow)) {
                moving.setDirection(arrow->arrowDirection);
                r.arrowKey = key;
            }
        }
        CelShadedObject bounced = moving;
        const auto bounceOff = [&](const GameObject& obstacle) {
            if (!overlaps(worldBoxOf(bounced), worldBoxOf(obstacle))) {
                return;
            }
            const Bounce bounce{&obstacle, bounced.direction, NONE,
                                tileUnder(stage, bounced.position)};
            // An actor without a direction only steps back by its velocity,
            // which is nothing; the stage itself says that it cannot turn.
            if (bounced.direction != NONE) {
                bounced.bounce();
            }
            snapToHalfUnit(bounced.position);
            r.bounces.push_back(bounce);
            r.bounces.back().to = bounced.direction;
        };
        if (w.bunny) {
            // Bunnies meet the board's edge and the hedges, enemies the fence
            // and the hedges.
            for (const auto& box : stage.boundaries) {
                bounceOff(*box);
            }
            for (const GameObject* wall : stage.walls) {
                bounceOff(*wall);
            }
        } else {
            for (const auto& piece : stage.scenery) {
                bounceOff(*piece);
            }
        }
        r.matches = bounced.direction == w.actor->direction &&
                    samePlace(bounced.position, w.actor->position);
        return r;
    }

    // The turns of the tick for one actor whose replay holds.
    void tellTurns(Watched& w, const Replay& r, int tick, const std::vector<std::string>& between) {
        if (r.arrowKey != NoArrow && r.atArrows.direction != w.before.direction) {
            tellArrowTurn(w, r, tick);
        }
        for (const std::string& happening : between) {
            say(tick, happening);
        }
        for (const Bounce& bounce : r.bounces) {
            tellBounce(w, bounce, tick);
        }
    }

    void tellArrowTurn(Watched& w, const Replay& r, int tick) {
        if (w.heldBy == r.arrowKey) {
            return;
        }
        const std::string tile = tileWords(tileFromKey(r.arrowKey));
        // Turned by the same arrow again after an obstacle ahead of the arrow
        // turned it away, without having left the arrow's tile: the two will
        // go on turning it there. An obstacle behind it, brushed on the step
        // that brought it to the arrow, lets it walk on after the second turn.
        if (w.turnedBy == r.arrowKey && !w.metSince.empty() &&
            aheadOfArrow(*w.metObstacle, tileFromKey(r.arrowKey), w.sentTo)) {
            say(tick, w.name + " held by the arrow on " + tile + " (" + directionName(w.sentTo) +
                          ") and " + w.metSince + ": it turns on the spot");
            w.heldBy = r.arrowKey;
            return;
        }
        say(tick, w.name + " turned from " + directionName(w.before.direction) + " to " +
                      directionName(r.atArrows.direction) + " by the arrow on " + tile);
        w.turnedBy = r.arrowKey;
        w.sentTo = r.atArrows.direction;
        w.metSince.clear();
        w.heldBy = NoArrow;
    }

    // Whether obstacle stands beyond the middle of tile the way the arrow
    // there points. North runs towards -z on the board's plane.
    bool aheadOfArrow(const GameObject& obstacle, TileIndex tile, Direction arrow) const {
        const WorldBox box = worldBoxOf(obstacle);
        const Vector3& centre = stage.tiles[tile.i][tile.j].centre;
        const double dx = (box.low[0] + box.high[0]) / 2.0 - centre.x;
        const double dz = (box.low[2] + box.high[2]) / 2.0 - centre.z;
        switch (arrow) {
        case NORTH:
            return dz < 0.0;
        case SOUTH:
            return dz > 0.0;
        case EAST:
            return dx > 0.0;
        case WEST:
            return dx < 0.0;
        case NONE:
            break;
        }
        return false;
    }

    void tellBounce(Watched& w, const Bounce& bounce, int tick) {
        if (w.heldBy != NoArrow) {
            return;
        }
        const std::string obstacle = obstacleWords(stage, *bounce.obstacle, bounce.tile);
        say(tick, w.name + " turned from " + directionName(bounce.from) + " to " +
                      directionName(bounce.to) + " at " + obstacle);
        if (w.turnedBy != NoArrow) {
            w.metSince = obstacle;
            w.metObstacle = bounce.obstacle;
        }
    }

    // A turn the replay does not account for is still told, without a cause.
    void tellUnexplainedTurn(const Watched& w, int tick) {
        if (w.actor->direction != w.before.direction) {
            say(tick, w.name + " turned from " + directionName(w.before.direction) + " to " +
                          directionName(w.actor->direction) + " on " +
                          tileWords(tileUnder(stage, w.actor->position)));
        }
    }

    void tellBunny(Watched& w, int tick) {
        const Replay r = replay(w);
        std::vector<std::string> tookBonuses;
        const WorldBox atArrows = worldBoxOf(r.atArrows);
        for (auto named = taken.begin(); named != taken.end();) {
            if (overlaps(atArrows, worldBoxOf(*(*named)->bonus))) {
                tookBonuses.push_back(w.name + " took " + (*named)->words);
                named = taken.erase(named);
            } else {
                ++named;
            }
        }
        if (r.matches) {
            tellTurns(w, r, tick, tookBonuses);
        } else {
            for (const std::string& happening : tookBonuses) {
                say(tick, happening);
            }
            tellUnexplainedTurn(w, tick);
        }
        if (!inList(stage.bunnies, w.actor)) {
            say(tick, w.name + " reached " + burrowWords(worldBoxOf(*w.actor)));
        }
    }

    // True when this enemy ended the run.
    bool tellEnemy(Watched& w, int tick, StepResult result, const Vector3* focus) {
        const Replay r = replay(w);
        if (r.matches) {
            tellTurns(w, r, tick, {});
        } else {
            tellUnexplainedTurn(w, tick);
        }
        if (result != StepResult::Lost || focus != &w.actor->position) {
            return false;
        }
        const WorldBox box = worldBoxOf(*w.actor);
        for (const Watched& bunny : watched) {
            // A caught bunny shows its other mesh; one without another mesh
            // is found by touch.
            const bool switched = bunny.actor->mesh != bunny.before.mesh;
            if (bunny.bunny && inList(stage.bunnies, bunny.actor) &&
                (switched || overlaps(box, worldBoxOf(*bunny.actor)))) {
                say(tick, "lost: " + w.name + " caught " + bunny.name + " on " +
                              tileWords(tileUnder(stage, bunny.actor->position)));
                return true;
            }
        }
        say(tick, "lost: " + w.name + " entered " + burrowWords(box));
        return true;
    }

    // An actor that left the tile of the arrow that last turned it can no
    // longer be held there.
    void leaveTurnsBehind(Watched& w) {
        if (w.turnedBy != NoArrow &&
            !sameTile(tileUnder(stage, w.actor->position), tileFromKey(w.turnedBy))) {
            w.turnedBy = NoArrow;
            w.metSince.clear();
            w.heldBy = NoArrow;
        }
    }

    const Watched* watchedFor(const CelShadedObject* actor) const {
        for (const Watched& w : watched) {
            if (w.actor == actor) {
                return &w;
            }
        }
        return nullptr;
    }

    // Centre to centre on the board's plane, over the bunnies still out and
    // every enemy; the first tick and pair of the closest stay. In the open,
    // only an enemy free to walk, with no hedge across the line between the
    // two, counts: a near miss there is one a player cannot see coming.
    void measureApproach(int tick) {
        for (const Watched& enemy : watched) {
            if (enemy.bunny) {
                continue;
            }
            for (const auto& bunny : stage.bunnies) {
                const Vector3& a = enemy.actor->position;
                const Vector3& b = bunny->position;
                const double distance =
                    std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.z) - b.z);
                const Approach approach{distance, &enemy, watchedFor(bunny.get()), tick};
                anywhere.keepCloser(approach);
                if (enemy.heldBy == NoArrow && !hedgeBetween(a, b)) {
                    inTheOpen.keepCloser(approach);
                }
            }
        }
    }

    bool hedgeBetween(const Vector3& a, const Vector3& b) const {
        return std::any_of(stage.walls.begin(), stage.walls.end(), [&](const GameObject* wall) {
            return crossesOnThePlane(a, b, worldBoxOf(*wall));
        });
    }

    // Whether the segment from a to b meets box seen from above (x and z),
    // by clipping the segment's parameter to each axis's slab in turn.
    static bool crossesOnThePlane(const Vector3& a, const Vector3& b, const WorldBox& box) {
        double enter = 0.0;
        double leave = 1.0;
        const double from[2] = {a.x, a.z};
        const double to[2] = {b.x, b.z};
        const int axes[2] = {0, 2};
        for (int k = 0; k < 2; ++k) {
            const double low = box.low[axes[k]];
            const double high = box.high[axes[k]];
            const double span = to[k] - from[k];
            if (span == 0.0) {
                if (from[k] < low || from[k] > high) {
                    return false;
                }
                continue;
            }
            double t0 = (low - from[k]) / span;
            double t1 = (high - from[k]) / span;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) {
                return false;
            }
        }
        return true;
    }

    std::string approachWords(const Approach& approach) const {
        if (approach.enemy == nullptr) {
            if (anywhere.enemy != nullptr) {
                return "none, a hedge or a hold always stood between them";
            }
            return std::string("none, the stage has no ") +
                   (stage.enemies.empty() ? "enemy" : "bunny");
        }
        std::ostringstream words;
        words << approach.enemy->name << " and " << approach.bunny->name << ", " << std::fixed
              << std::setprecision(2) << approach.distance << " tiles apart at tick "
              << approach.tick;
        return words.str();
    }

    Stage& stage;
    std::vector<Watched> watched;
    std::vector<NamedBonus> namedBonuses;
    std::vector<const CelShadedObject*> bunniesBefore;
    // Bonuses the tick took that no bunny has been told taking yet.
    std::vector<const NamedBonus*> taken;
    std::vector<std::string> lines;

    Approach anywhere;
    Approach inTheOpen;
};

} // namespace

RunExplanation explainRun(Stage& stage, const std::vector<SolvedArrow>& arrows, int tickLimit) {
    layArrows(stage, arrows);
    RunWatcher watcher(stage);
    RunExplanation run;
    Vector3* focus = nullptr;
    while (run.outcome.ticks < tickLimit && run.outcome.result == StepResult::Continue) {
        watcher.beforeTick();
        run.outcome.result = stage.runningTick(focus);
        ++run.outcome.ticks;
        watcher.afterTick(run.outcome.ticks, run.outcome.result, focus);
    }
    if (run.outcome.result == StepResult::Continue) {
        watcher.giveUp(run.outcome.ticks);
    }
    run.closestInTheOpen = watcher.closestInTheOpen();
    run.lines = watcher.finish();
    return run;
}
