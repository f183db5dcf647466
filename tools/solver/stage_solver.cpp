#include "tools/solver/stage_solver.h"

#include "stage/board_grid.h"
#include "tools/solver/board_places.h"
#include "tools/solver/home_bound.h"
#include "tools/solver/stage_copies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// What the search has settled for a tile.
enum class TileState : std::uint8_t {
    // No actor has come near it yet.
    Untouched,
    // No arrow, or an arrow of `direction`: every actor so far arrived heading
    // that way, so the two have not been told apart.
    Open,
    Empty,
    Arrow,
};

struct TileDecision {
    TileState state = TileState::Untouched;
    Direction direction = NONE;
};

// A tile the next tick may act on, and the heading of the actor that brings it.
struct Branch {
    int tile;
    Direction heading;
};

// The arrow directions in the order the search tries them after "no arrow".
constexpr Direction ArrowOrder[4] = {NORTH, SOUTH, EAST, WEST};

// Branch points this deep are the units of work the threads share out; the
// levels above them every thread walks for itself.
constexpr int SplitDepth = 3;

// How far a centre may move in one tick beyond its speed through rounding.
constexpr double RoundingMargin = 1e-3;

enum class Aim {
    // The win in the fewest ticks; a run that cannot beat the best so far stops.
    Quickest,
    // Every win.
    CountAll,
    // Any win: the first one met ends the search.
    First,
};

// A win and where it stands in the search's order: tasks at even keys (2k for
// task k), wins above the split depth between the tasks they fall between.
struct Win {
    int ticks = std::numeric_limits<int>::max();
    std::int64_t order = std::numeric_limits<std::int64_t>::max();
    std::vector<SolvedArrow> arrows;

    bool beatenBy(int otherTicks, std::int64_t otherOrder) const {
        return otherTicks < ticks || (otherTicks == ticks && otherOrder < order);
    }
};

// Tallies kept apart for the levels every thread walks (counted once) and
// for the tasks each thread claims.
struct Tally {
    std::uint64_t nodes = 0;
    std::uint64_t wins = 0;
    // The wins themselves, when the caller keeps them.
    std::vector<std::vector<SolvedArrow>> layouts;
};

// A bonus only adds to the score when a bunny touches it: it turns nobody and
// ends no run, so the search plays the stage without them, saving their spin.
void leaveOutBonuses(Stage& stage) {
    std::vector<ObjectDescription>& objects = stage.description.objects;
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const ObjectDescription& d) { return d.type == "bonus"; }),
                  objects.end());
    stage.bonuses.clear();
}

// One thread's search over its own copy of the stage. Threads share only the
// counter that hands out tasks.
class SearchWorker {
public:
    SearchWorker(Stage& stage, const SearchOptions& options)
        : stage(stage), tickLimit(options.tickLimit), nodeLimit(options.nodeLimit),
          cancel(options.cancel), keepLayouts(options.keepLayouts),
          columns(static_cast<int>(stage.tiles.size())),
          rows(columns > 0 ? static_cast<int>(stage.tiles[0].size()) : 0), homeBound(stage) {
        leaveOutBonuses(stage);
    }

    // Every placement of at most budget arrows, from Go.
    void search(int arrowBudget, Aim searchAim, std::atomic<std::int64_t>& taskCounter) {
        budget = arrowBudget;
        aim = searchAim;
        tasks = &taskCounter;
        best = Win();
        top = Tally();
        claimed = Tally();
        nextTask = 0;
        inTask = false;
        finished = false;
        claimedTask = tasks->fetch_add(1);
        startRun();
        explore(0);
        stage.resetAll();
    }

    const Win& bestWin() const { return best; }
    bool gaveUp() const { return stopped; }
    const Tally& topTally() const { return top; }
    const Tally& taskTally() const { return claimed; }

private:
    // The moving part of a stage between two ticks; fixed things never change.
    struct Snapshot {
        std::vector<CelShadedObject> bunnies;
        std::vector<CelShadedObject> enemies;
        std::vector<Stage::BonusObject> bonuses;
        std::int32_t score;
        int tick;
        std::size_t turns;
        std::vector<int> bunnyIds;
    };

    // A bunny's position and heading just after it turned.
    struct Turn {
        int bunny;
        float x, y, z;
        Direction heading;
        bool operator==(const Turn& o) const {
            return bunny == o.bunny && x == o.x && y == o.y && z == o.z && heading == o.heading;
        }
    };

    void startRun() {
        stage.resetAll();
        decisions.assign(static_cast<std::size_t>(columns * rows), TileDecision());
        arrowOn.assign(static_cast<std::size_t>(columns * rows), NONE);
        for (const Direction d : ArrowOrder) {
            left[d] = static_cast<std::uint32_t>(stage.arrowsLeft[d]);
        }
        laid.clear();
        turns.clear();
        bunnyIds.clear();
        for (std::size_t k = 0; k < stage.bunnies.size(); ++k) {
            bunnyIds.push_back(static_cast<int>(k));
        }
        tick = 0;
    }

    Tally& tally() { return inTask ? claimed : top; }

    void explore(int depth) {
        if (stopping()) {
            return;
        }
        ++tally().nodes;
        Branch branch{};
        if (!runToBranch(branch) || someBunnyOutOfReach()) {
            return;
        }
        const std::vector<TileDecision> options = optionsAt(branch);
        const TileDecision before = decisions[static_cast<std::size_t>(branch.tile)];
        if (options.size() == 1) {
            decide(branch.tile, options[0]);
            explore(depth);
            undecide(branch.tile, options[0], before);
            return;
        }
        const bool taskRoot = depth == SplitDepth;
        if (taskRoot) {
            const std::int64_t task = nextTask++;
            if (task != claimedTask) {
                return;
            }
            inTask = true;
            taskOrder = 2 * task;
        }
        const Snapshot start = capture();
        for (std::size_t k = 0; k < options.size(); ++k) {
            if (k > 0) {
                restore(start);
            }
            decide(branch.tile, options[k]);
            explore(depth + 1);
            undecide(branch.tile, options[k], before);
        }
        if (taskRoot) {
            inTask = false;
            claimedTask = tasks->fetch_add(1);
        }
    }

    // Whether some bunny needs more arrows to get home than are left to lay,
    // even on the loosened board of HomeBound: then no placement from here
    // wins, and the branch is given up before it is played.
    bool someBunnyOutOfReach() {
        const int arrowsLeft = budget - static_cast<int>(laid.size());
        bool inStock[4];
        for (const Direction d : ArrowOrder) {
            inStock[d] = arrowsLeft > 0 && left[d] > 0;
        }
        return std::any_of(stage.bunnies.begin(), stage.bunnies.end(), [&](const auto& bunny) {
            const int needed = homeBound.arrowsHome(tileUnder(stage, bunny->position),
                                                    bunny->direction, arrowOn, inStock);
            return needed < 0 || needed > arrowsLeft;
        });
    }

    // Once the node limit or the caller stops the search, every branch left
    // returns at once; what was found is not to be used.
    bool stopping() {
        if (finished) {
            return true;
        }
        if (!stopped) {
            stopped = (nodeLimit > 0 && ++spent > nodeLimit) ||
                      (cancel != nullptr && cancel->load(std::memory_order_relaxed));
        }
        return stopped;
    }

    // Where in the search's order a win found now stands.
    std::int64_t order() const { return inTask ? taskOrder : 2 * nextTask - 1; }

    // Whether a win at the next tick could still be of use. Above the split
    // depth every thread must walk the same way, so nothing is cut there.
    bool nextTickCounts() const {
        if (tick >= tickLimit) {
            return false;
        }
        if (aim != Aim::Quickest || !inTask) {
            return true;
        }
        return best.beatenBy(tick + 1, taskOrder);
    }

    // Runs ticks until a tile needs deciding (true) or the run is over: won,
    // lost, looping or out of time (false).
    bool runToBranch(Branch& branch) {
        Vector3* focus = nullptr;
        for (;;) {
            if (findBranch(branch)) {
                return true;
            }
            if (!nextTickCounts()) {
                return false;
            }
            rememberBunnies();
            const StepResult result = stage.runningTick(focus);
            ++tick;
            if (result == StepResult::Won) {
                recordWin();
                return false;
            }
            if (result == StepResult::Lost || bunnyLoops()) {
                return false;
            }
        }
    }

    void recordWin() {
        ++tally().wins;
        if (aim == Aim::CountAll && keepLayouts) {
            std::vector<SolvedArrow> layout = laid;
            std::sort(layout.begin(), layout.end());
            tally().layouts.push_back(std::move(layout));
        }
        if (aim != Aim::CountAll && best.beatenBy(tick, order())) {
            best.ticks = tick;
            best.order = order();
            best.arrows = laid;
        }
        finished = aim == Aim::First;
    }

    // The first tile, by actor in list order (bunnies, then enemies), that the
    // next tick may bring within the arrow window of that actor's centre and
    // whose arrow would make a difference the search has not yet decided.
    bool findBranch(Branch& branch) const {
        for (const auto& bunny : stage.bunnies) {
            if (branchUnder(*bunny, branch)) {
                return true;
            }
        }
        for (const auto& enemy : stage.enemies) {
            if (branchUnder(*enemy, branch)) {
                return true;
            }
        }
        return false;
    }

    bool branchUnder(const GameObject& actor, Branch& branch) const {
        // One tick moves a centre by the actor's speed before the step looks
        // at the arrows, so a tile this close may be reached by then.
        const double reach =
            ArrowWindow + std::fabs(static_cast<double>(actor.speed)) + RoundingMargin;
        const Vector3& origin = stage.tiles[0][0].centre;
        // Columns grow towards +x and rows towards -z from the south-west tile.
        const double x = static_cast<double>(actor.position.x) - origin.x;
        const double y = static_cast<double>(origin.z) - actor.position.z;
        // Tile centres lie a whole unit apart, so at everyday speeds only
        // the nearest tile can be in reach.
        const double nearestColumn = std::round(x);
        const double nearestRow = std::round(y);
        if (reach < 0.5 &&
            (std::fabs(x - nearestColumn) > reach || std::fabs(y - nearestRow) > reach)) {
            return false;
        }
        const int firstColumn = std::max(0, static_cast<int>(std::ceil(x - reach)));
        const int lastColumn = std::min(columns - 1, static_cast<int>(std::floor(x + reach)));
        const int firstRow = std::max(0, static_cast<int>(std::ceil(y - reach)));
        const int lastRow = std::min(rows - 1, static_cast<int>(std::floor(y + reach)));
        for (int i = firstColumn; i <= lastColumn; ++i) {
            for (int j = firstRow; j <= lastRow; ++j) {
                const Vector3& centre = stage.tiles[i][j].centre;
                if (std::fabs(static_cast<double>(actor.position.x) - centre.x) > reach ||
                    std::fabs(static_cast<double>(actor.position.z) - centre.z) > reach) {
                    continue;
                }
                const TileDecision& decision = decisions[static_cast<std::size_t>(i * rows + j)];
                const bool untouched = decision.state == TileState::Untouched;
                const bool told =
                    decision.state == TileState::Open && decision.direction != actor.direction;
                if (untouched || told) {
                    branch = Branch{i * rows + j, actor.direction};
                    return true;
                }
            }
        }
        return false;
    }

    bool canLay(Direction d) const { return static_cast<int>(laid.size()) < budget && left[d] > 0; }

    // The cheapest first: no arrow, then the arrows in stock that would turn
    // the arriving actor.
    std::vector<TileDecision> optionsAt(const Branch& branch) const {
        const TileDecision& decision = decisions[static_cast<std::size_t>(branch.tile)];
        std::vector<TileDecision> options;
        if (decision.state == TileState::Open) {
            options.push_back({TileState::Empty, NONE});
            if (canLay(decision.direction)) {
                options.push_back({TileState::Arrow, decision.direction});
            }
            return options;
        }
        if (branch.heading == NONE) {
            options.push_back({TileState::Empty, NONE});
        } else {
            options.push_back({TileState::Open, branch.heading});
        }
        for (const Direction d : ArrowOrder) {
            if (d != branch.heading && canLay(d)) {
                options.push_back({TileState::Arrow, d});
            }
        }
        return options;
    }

    void decide(int tile, const TileDecision& option) {
        decisions[static_cast<std::size_t>(tile)] = option;
        if (option.state != TileState::Arrow) {
            return;
        }
        const SolvedArrow arrow{tile / rows, tile % rows, option.direction};
        stage.layArrowObject(arrow.i, arrow.j, arrow.direction);
        arrowOn[static_cast<std::size_t>(tile)] = option.direction;
        --left[option.direction];
        laid.push_back(arrow);
    }

    // Takes back decide, leaving the tile as it was before.
    void undecide(int tile, const TileDecision& option, const TileDecision& before) {
        decisions[static_cast<std::size_t>(tile)] = before;
        if (option.state == TileState::Arrow) {
            stage.arrows.erase(tileKey(tile / rows, tile % rows));
            arrowOn[static_cast<std::size_t>(tile)] = NONE;
            ++left[option.direction];
            laid.pop_back();
        }
    }

    // Remembers each bunny's heading before a tick, to see which ones turn.
    void rememberBunnies() {
        headingsBefore.clear();
        bunniesBefore.clear();
        for (const auto& bunny : stage.bunnies) {
            headingsBefore.push_back(bunny->direction);
            bunniesBefore.push_back(bunny.get());
        }
    }

    // Follows the bunnies through the tick just run: those that reached home
    // left the list, and each one that turned is checked against its earlier
    // turns. True when one of them turned from the same place, the same way, as
    // before: it has found a loop it can never leave.
    bool bunnyLoops() {
        if (stage.bunnies.size() != bunniesBefore.size()) {
            std::vector<int> ids;
            std::vector<Direction> headings;
            for (const auto& bunny : stage.bunnies) {
                const auto at = std::find(bunniesBefore.begin(), bunniesBefore.end(), bunny.get());
                const std::size_t k = static_cast<std::size_t>(at - bunniesBefore.begin());
                ids.push_back(bunnyIds[k]);
                headings.push_back(headingsBefore[k]);
            }
            bunnyIds = std::move(ids);
            headingsBefore = std::move(headings);
        }
        for (std::size_t k = 0; k < stage.bunnies.size(); ++k) {
            const CelShadedObject& bunny = *stage.bunnies[k];
            if (bunny.direction == headingsBefore[k]) {
                continue;
            }
            const Turn turn{bunnyIds[k], bunny.position.x, bunny.position.y, bunny.position.z,
                            bunny.direction};
            if (std::find(turns.begin(), turns.end(), turn) != turns.end()) {
                return true;
            }
            turns.push_back(turn);
        }
        return false;
    }

    Snapshot capture() const {
        Snapshot snapshot{{}, {}, {}, stage.score, tick, turns.size(), bunnyIds};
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
        turns.resize(snapshot.turns);
        bunnyIds = snapshot.bunnyIds;
    }

    Stage& stage;
    const int tickLimit;
    const std::uint64_t nodeLimit;
    const std::atomic<bool>* const cancel;
    const bool keepLayouts;
    // Decisions tried over every search of this worker, against nodeLimit.
    std::uint64_t spent = 0;
    bool stopped = false;
    // A win was found and the aim asks for no more.
    bool finished = false;
    const int columns;
    const int rows;
    HomeBound homeBound;
    // By tile, i * rows + j.
    std::vector<TileDecision> decisions;
    // The direction of the arrow laid on each tile, NONE where there is none.
    std::vector<Direction> arrowOn;
    std::uint32_t left[4] = {0, 0, 0, 0};
    int budget = 0;
    Aim aim = Aim::Quickest;
    std::vector<SolvedArrow> laid;
    int tick = 0;
    // Every turn of every bunny in the run so far, in order.
    std::vector<Turn> turns;
    // Which bunny of the stage's start each entry of stage.bunnies is.
    std::vector<int> bunnyIds;
    std::vector<Direction> headingsBefore;
    std::vector<const CelShadedObject*> bunniesBefore;

    std::atomic<std::int64_t>* tasks = nullptr;
    // Task roots met so far in the walk, and the one this thread holds.
    std::int64_t nextTask = 0;
    std::int64_t claimedTask = 0;
    bool inTask = false;
    std::int64_t taskOrder = 0;
    Win best;
    Tally top;
    Tally claimed;
};

} // namespace

namespace {

// Never more arrows than tiles, nor than the caller's limit, and never more
// than the stock (counted as unsigned, so a negative allowance has no limit).
int mostArrows(const Stage& stage, int arrowLimit) {
    std::uint64_t most = 0;
    for (const Direction d : ArrowOrder) {
        most += static_cast<std::uint32_t>(stage.arrowsLeft[d]);
    }
    const std::uint64_t tiles =
        stage.tiles.size() * (stage.tiles.empty() ? 0 : stage.tiles[0].size());
    const int fewer = static_cast<int>(std::min(most, tiles));
    return arrowLimit < 0 ? fewer : std::min(fewer, arrowLimit);
}

bool anyGaveUp(const std::vector<SearchWorker>& workers) {
    return std::any_of(workers.begin(), workers.end(),
                       [](const SearchWorker& worker) { return worker.gaveUp(); });
}

// Searches every placement of at most budget arrows on all the threads.
void searchAll(std::vector<SearchWorker>& workers, int budget, Aim aim) {
    std::atomic<std::int64_t> taskCounter{0};
    onEachThread(workers.size(),
                 [&](std::size_t k) { workers[k].search(budget, aim, taskCounter); });
}

std::vector<SearchWorker> makeWorkers(std::vector<std::unique_ptr<Stage>>& stages,
                                      const SearchOptions& options) {
    std::vector<SearchWorker> workers;
    for (const auto& stage : stages) {
        workers.emplace_back(*stage, options);
    }
    return workers;
}

// The levels above the split depth are walked by every thread alike, so they
// are counted from one; each task is counted by the thread that claimed it.
Tally total(const std::vector<SearchWorker>& workers) {
    Tally sum = workers[0].topTally();
    for (const SearchWorker& worker : workers) {
        const Tally& task = worker.taskTally();
        sum.nodes += task.nodes;
        sum.wins += task.wins;
        sum.layouts.insert(sum.layouts.end(), task.layouts.begin(), task.layouts.end());
    }
    std::sort(sum.layouts.begin(), sum.layouts.end());
    return sum;
}

} // namespace

Solution solveStage(const std::string& path, AssetRegistry& registry,
                    const SearchOptions& options) {
    std::vector<std::unique_ptr<Stage>> stages = stageCopies(path, registry, options.threads);
    std::vector<SearchWorker> workers = makeWorkers(stages, options);
    const int most = mostArrows(*stages[0], options.arrowLimit);
    for (int budget = options.fewestArrows; budget <= most; ++budget) {
        searchAll(workers, budget, options.anyWin ? Aim::First : Aim::Quickest);
        if (anyGaveUp(workers)) {
            Solution unknown;
            unknown.gaveUp = true;
            return unknown;
        }
        const Win* best = nullptr;
        for (const SearchWorker& worker : workers) {
            const Win& win = worker.bestWin();
            if (win.arrows.size() <= static_cast<std::size_t>(budget) &&
                win.ticks != std::numeric_limits<int>::max() &&
                (best == nullptr || best->beatenBy(win.ticks, win.order))) {
                best = &win;
            }
        }
        if (best != nullptr) {
            Solution solution;
            solution.solved = true;
            solution.arrows = best->arrows;
            solution.ticks = best->ticks;
            return solution;
        }
    }
    return Solution();
}

MinimalLayouts countMinimalLayouts(const std::string& path, AssetRegistry& registry,
                                   const SearchOptions& options) {
    std::vector<std::unique_ptr<Stage>> stages = stageCopies(path, registry, options.threads);
    std::vector<SearchWorker> workers = makeWorkers(stages, options);
    const int most = mostArrows(*stages[0], options.arrowLimit);
    MinimalLayouts result;
    for (int budget = options.fewestArrows; budget <= most; ++budget) {
        searchAll(workers, budget, Aim::CountAll);
        Tally tally = total(workers);
        result.searchNodes += tally.nodes;
        if (anyGaveUp(workers)) {
            result.gaveUp = true;
            return result;
        }
        if (tally.wins > 0) {
            result.solved = true;
            result.minimum = static_cast<std::size_t>(budget);
            result.layouts = tally.wins;
            result.winning = std::move(tally.layouts);
            return result;
        }
    }
    return result;
}

bool operator==(const SolvedArrow& a, const SolvedArrow& b) {
    return a.i == b.i && a.j == b.j && a.direction == b.direction;
}

bool operator<(const SolvedArrow& a, const SolvedArrow& b) {
    if (a.i != b.i) {
        return a.i < b.i;
    }
    if (a.j != b.j) {
        return a.j < b.j;
    }
    return a.direction < b.direction;
}

void layArrows(Stage& stage, const std::vector<SolvedArrow>& arrows) {
    stage.resetAll();
    for (const SolvedArrow& arrow : arrows) {
        stage.layArrowObject(arrow.i, arrow.j, arrow.direction);
        --stage.arrowsLeft[arrow.direction];
    }
}

RunOutcome playArrows(Stage& stage, const std::vector<SolvedArrow>& arrows, int tickLimit) {
    layArrows(stage, arrows);

    RunOutcome outcome;
    Vector3* focus = nullptr;
    while (outcome.ticks < tickLimit && outcome.result == StepResult::Continue) {
        outcome.result = stage.runningTick(focus);
        ++outcome.ticks;
    }
    return outcome;
}
