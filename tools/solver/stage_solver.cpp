#include "tools/solver/stage_solver.h"

#include "stage/board_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// The step turns an actor at an arrow while their centres are this close on x
// and on z, inclusive: the single-precision 0.1 compared in double precision.
constexpr double ArrowWindow = 0.1f;

// What the search has settled for a tile: not yet reached, no arrow, or an
// arrow of one direction.
constexpr int Undecided = -1;
constexpr int NoArrow = NONE;

// The four directions in the order the search tries them after "no arrow".
constexpr Direction ArrowOrder[4] = {NORTH, SOUTH, EAST, WEST};

// Puts the arrow's object in the stage's arrow map as the player's placement
// does: on the "empty" mesh, over the tile's centre, standing on the board.
// The tile's picture and the stock are left alone.
void layArrow(Stage& stage, const SolvedArrow& solved) {
    const Tile& tile = stage.tiles[solved.i][solved.j];
    auto arrow = std::make_unique<Stage::DirectionObject>(stage.registry->findMesh("empty"));
    arrow->arrowDirection = solved.direction;
    arrow->position = Vector3(tile.centre.x, arrow->halfExtents().y, tile.centre.z);
    stage.arrows[tileKey(solved.i, solved.j)] = std::move(arrow);
}

// A running tick as the game's timer does it.
StepResult runningTick(Stage& stage, Vector3*& focus) {
    stage.spinBonuses();
    stage.moveActors();
    return stage.step(focus);
}

// 64-bit FNV-1a over the bytes of the values fed to it. Two different states
// of one run share a hash with a chance of about one in 2^64 per pair.
class StateHash {
public:
    template <typename T> void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    // Only the coordinates: a Vector3 also caches its length.
    void addPosition(const Vector3& position) {
        add(position.x);
        add(position.y);
        add(position.z);
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

class StageSearch {
public:
    StageSearch(Stage& stage, int tickLimit)
        : stage(stage), tickLimit(tickLimit), columns(static_cast<int>(stage.tiles.size())),
          rows(columns > 0 ? static_cast<int>(stage.tiles[0].size()) : 0),
          decisions(static_cast<std::size_t>(columns * rows), Undecided) {}

    // Depth-first search, through every placement of at most arrowBudget
    // arrows, for the win in the fewest ticks; the first found of those wins.
    bool search(int arrowBudget) {
        budget = arrowBudget;
        startRun();
        explore(false);
        return found;
    }

    Solution solution() const {
        Solution result;
        result.solved = true;
        result.arrows = wonArrows;
        result.ticks = wonTicks;
        return result;
    }

private:
    // The moving part of a stage between two ticks; fixed things never change.
    struct Snapshot {
        std::vector<CelShadedObject> bunnies;
        std::vector<CelShadedObject> enemies;
        std::vector<Stage::BonusObject> bonuses;
        std::int32_t score;
        int tick;
        std::size_t pathLength;
    };

    enum class Leg { Won, Dead, Branch };

    void startRun() {
        stage.resetAll();
        std::fill(decisions.begin(), decisions.end(), Undecided);
        for (const Direction d : ArrowOrder) {
            left[d] = static_cast<std::uint32_t>(stage.arrowsLeft[d]);
        }
        laid.clear();
        path.clear();
        pathStates.clear();
        tick = 0;
    }

    // Runs ticks until the attempt ends, loops, runs out of time or an actor
    // reaches an undecided tile. resumeMidTick continues a tick whose actors
    // have already moved. On Branch, branchTile is the tile to decide and the
    // tick stands between moveActors and step.
    Leg runLeg(bool resumeMidTick) {
        Vector3* focus = nullptr;
        for (;;) {
            if (!resumeMidTick) {
                // Once a win is known only a quicker one is of interest.
                if (tick >= (found ? wonTicks - 1 : tickLimit)) {
                    return Leg::Dead;
                }
                stage.spinBonuses();
                stage.moveActors();
                ++tick;
            }
            resumeMidTick = false;
            if (findUndecidedTile(branchTile)) {
                return Leg::Branch;
            }
            const StepResult result = stage.step(focus);
            if (result == StepResult::Won) {
                return Leg::Won;
            }
            if (result == StepResult::Lost) {
                return Leg::Dead;
            }
            const std::uint64_t key = stateKey();
            if (!pathStates.insert(key).second) {
                return Leg::Dead;
            }
            path.push_back(key);
        }
    }

    void explore(bool resumeMidTick) {
        const Leg leg = runLeg(resumeMidTick);
        if (leg == Leg::Won) {
            found = true;
            wonArrows = laid;
            wonTicks = tick;
            return;
        }
        if (leg == Leg::Dead) {
            return;
        }
        const int tile = branchTile;
        if (static_cast<int>(laid.size()) >= budget) {
            // Nothing left to lay: the run simply goes on without an arrow here.
            decide(tile, NoArrow);
            explore(true);
            undecide(tile, NoArrow);
            return;
        }
        const Snapshot start = capture();
        for (int option = NoArrow; option >= 0; option = nextOption(option)) {
            if (option != NoArrow && left[option] == 0) {
                continue;
            }
            restore(start);
            decide(tile, option);
            explore(true);
            undecide(tile, option);
        }
    }

    // NONE first, then north, south, east, west; -1 after the last.
    static int nextOption(int option) {
        if (option == NoArrow) {
            return ArrowOrder[0];
        }
        for (int k = 0; k < 3; ++k) {
            if (ArrowOrder[k] == option) {
                return ArrowOrder[k + 1];
            }
        }
        return -1;
    }

    void decide(int tile, int option) {
        decisions[static_cast<std::size_t>(tile)] = option;
        if (option == NoArrow) {
            return;
        }
        const SolvedArrow arrow{tile / rows, tile % rows, static_cast<Direction>(option)};
        layArrow(stage, arrow);
        --left[option];
        laid.push_back(arrow);
    }

    void undecide(int tile, int option) {
        decisions[static_cast<std::size_t>(tile)] = Undecided;
        if (option == NoArrow) {
            return;
        }
        stage.arrows.erase(tileKey(tile / rows, tile % rows));
        ++left[option];
        laid.pop_back();
    }

    // The first tile, by actor in list order (bunnies, then enemies), whose
    // arrow window holds an actor's centre and which is not yet decided.
    bool findUndecidedTile(int& tile) const {
        for (const auto& bunny : stage.bunnies) {
            if (undecidedTileUnder(*bunny, tile)) {
                return true;
            }
        }
        for (const auto& enemy : stage.enemies) {
            if (undecidedTileUnder(*enemy, tile)) {
                return true;
            }
        }
        return false;
    }

    bool undecidedTileUnder(const GameObject& actor, int& tile) const {
        const Vector3& origin = stage.tiles[0][0].centre;
        // Columns grow towards +x and rows towards -z from the south-west tile.
        const int i = static_cast<int>(std::lround(actor.position.x - origin.x));
        const int j = static_cast<int>(std::lround(origin.z - actor.position.z));
        if (i < 0 || j < 0 || i >= columns || j >= rows) {
            return false;
        }
        const Vector3& centre = stage.tiles[i][j].centre;
        if (std::fabs(static_cast<double>(actor.position.x) - centre.x) > ArrowWindow ||
            std::fabs(static_cast<double>(actor.position.z) - centre.z) > ArrowWindow) {
            return false;
        }
        tile = i * rows + j;
        return decisions[static_cast<std::size_t>(tile)] == Undecided;
    }

    // Everything the rest of a run depends on, given the decided tiles: each
    // actor's position and direction and which bonuses are left. The bonuses'
    // spin is left out: it never repeats exactly.
    std::uint64_t stateKey() const {
        StateHash key;
        for (const auto& bunny : stage.bunnies) {
            key.addPosition(bunny->position);
            key.add(bunny->direction);
        }
        key.add(static_cast<std::uint32_t>(stage.bunnies.size()));
        for (const auto& enemy : stage.enemies) {
            key.addPosition(enemy->position);
            key.add(enemy->direction);
        }
        for (const auto& bonus : stage.bonuses) {
            key.add(bonus->position.x);
            key.add(bonus->position.z);
        }
        return key.value();
    }

    Snapshot capture() const {
        Snapshot snapshot{{}, {}, {}, stage.score, tick, path.size()};
        for (const auto& bunny : stage.bunnies) {
            snapshot.bunnies.push_back(*bunny);
        }
        for (const auto& enemy : stage.enemies) {
            snapshot.enemies.push_back(*enemy);
        }
        for (const auto& bonus : stage.bonuses) {
            snapshot.bonuses.push_back(*bonus);
        }
        return snapshot;
    }

    void restore(const Snapshot& snapshot) {
        stage.clearActors();
        for (const CelShadedObject& bunny : snapshot.bunnies) {
            stage.bunnies.push_back(std::make_unique<CelShadedObject>(bunny));
        }
        for (const CelShadedObject& enemy : snapshot.enemies) {
            stage.enemies.push_back(std::make_unique<CelShadedObject>(enemy));
        }
        for (const Stage::BonusObject& bonus : snapshot.bonuses) {
            stage.bonuses.push_back(std::make_unique<Stage::BonusObject>(bonus));
        }
        stage.score = snapshot.score;
        tick = snapshot.tick;
        while (path.size() > snapshot.pathLength) {
            pathStates.erase(path.back());
            path.pop_back();
        }
    }

    Stage& stage;
    const int tickLimit;
    const int columns;
    const int rows;
    // By tile, i * rows + j: Undecided, NoArrow or a Direction.
    std::vector<int> decisions;
    std::uint32_t left[4] = {0, 0, 0, 0};
    int budget = 0;
    std::vector<SolvedArrow> laid;
    int tick = 0;
    int branchTile = 0;
    // The states after each tick of the run so far, and the same as a set.
    std::vector<std::uint64_t> path;
    std::unordered_set<std::uint64_t> pathStates;
    bool found = false;
    std::vector<SolvedArrow> wonArrows;
    int wonTicks = 0;
};

} // namespace

Solution solveStage(Stage& stage, int tickLimit) {
    StageSearch search(stage, tickLimit);
    // Never more arrows than tiles, and never more than the stock (counted as
    // unsigned, so a negative allowance has no limit).
    std::uint64_t most = 0;
    for (const Direction d : ArrowOrder) {
        most += static_cast<std::uint32_t>(stage.arrowsLeft[d]);
    }
    const std::uint64_t tiles =
        stage.tiles.size() * (stage.tiles.empty() ? 0 : stage.tiles[0].size());
    most = std::min(most, tiles);
    Solution solution;
    for (std::uint64_t budget = 0; budget <= most; ++budget) {
        if (search.search(static_cast<int>(budget))) {
            solution = search.solution();
            break;
        }
    }
    stage.resetAll();
    return solution;
}

RunOutcome playArrows(Stage& stage, const std::vector<SolvedArrow>& arrows, int tickLimit) {
    stage.resetAll();
    for (const SolvedArrow& arrow : arrows) {
        layArrow(stage, arrow);
        --stage.arrowsLeft[arrow.direction];
    }

    RunOutcome outcome;
    Vector3* focus = nullptr;
    while (outcome.ticks < tickLimit && outcome.result == StepResult::Continue) {
        outcome.result = runningTick(stage, focus);
        ++outcome.ticks;
    }
    return outcome;
}
