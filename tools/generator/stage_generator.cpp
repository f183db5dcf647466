#include "tools/generator/stage_generator.h"

#include "stage/stage.h"
#include "stage/stage_writer.h"
#include "tools/generator/candidate_stage.h"
#include "tools/generator/split_mix.h"
#include "tools/solver/board_places.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/run_explanation.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Candidates judged between two looks at the results: fixed, so which
// candidate wins does not depend on the thread count.
constexpr std::uint64_t BatchSize = 16;

// A candidate whose search tries more decisions than this is dropped rather
// than proved: there are always more candidates, and one thread on one
// candidate stays within a few seconds. Fixed, so every run drops the same.
constexpr std::uint64_t NodeLimit = 400000;

using Layout = std::vector<SolvedArrow>;
using Allowance = std::array<int, 4>;

bool writeFile(const std::string& path, const StageDescription& stage) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << StageWriter::write(stage);
    out.close();
    return static_cast<bool>(out);
}

bool fits(const Layout& layout, const Allowance& allowance) {
    Allowance used{};
    for (const SolvedArrow& arrow : layout) {
        if (++used[static_cast<std::size_t>(arrow.direction)] >
            allowance[static_cast<std::size_t>(arrow.direction)]) {
            return false;
        }
    }
    return true;
}

// What one candidate came to.
struct Verdict {
    bool accepted = false;
    // The fewest arrows it needed, when that was found; 0 otherwise.
    std::size_t minimum = 0;
    StageDescription stage;
};

// Judges candidates on one thread, each in the worker's own files.
class CandidateJudge {
public:
    CandidateJudge(const GeneratorSettings& settings, AssetRegistry& registry, int worker,
                   const std::atomic<bool>& cancel)
        : settings(settings), registry(registry), cancel(cancel),
          path(settings.scratchFolder + "/candidate-" + std::to_string(worker) + ".xml") {}

    Verdict judge(std::uint64_t seed) const {
        Verdict verdict;
        CandidateShape shape;
        shape.width = settings.width;
        shape.height = settings.height;
        shape.arrows = settings.arrows;
        shape.name = settings.name;
        StageDescription stage = candidateStage(shape, seed);
        const std::size_t wanted = static_cast<std::size_t>(settings.arrows);

        // Cheapest first: one play with no arrow, then a search for any
        // win with fewer arrows than asked for, which stops at the first it
        // meets; only a candidate proved to need as many is searched for
        // every answer, and only at that many arrows. A candidate that
        // needs more is never proved to.
        if (!writeFile(path, stage) || wonWithoutArrows()) {
            return verdict;
        }
        if (wanted > 1) {
            const Solution fewer = anyWinWithin(wanted - 1);
            if (fewer.solved) {
                verdict.minimum = fewer.arrows.size();
            }
            if (fewer.solved || fewer.gaveUp) {
                return verdict;
            }
        }
        const MinimalLayouts broad = minimalLayouts(wanted);
        if (!broad.solved) {
            return verdict;
        }
        verdict.minimum = broad.minimum;

        // The allowance: the directions of one answer and one arrow more,
        // chosen to leave as few answers as can be. An answer of exactly N
        // arrows fits a tighter allowance only if it fitted the broad one, so
        // the answers left are those of the broad search that fit.
        Allowance allowance{};
        std::vector<Layout> answers;
        chooseAllowance(broad.winning, allowance, answers);
        if (wanted >= TightRulesFrom && answers.size() > MostMinimalLayouts) {
            return verdict;
        }
        setAllowance(stage, allowance);
        if (!writeFile(path, stage)) {
            return verdict;
        }
        Stage played(path.c_str(), &registry);
        const Layout* quickest = nullptr;
        int quickestTicks = 0;
        for (const Layout& answer : answers) {
            const RunOutcome run = playArrows(played, answer);
            if (run.result == StepResult::Won &&
                (quickest == nullptr || run.ticks < quickestTicks)) {
                quickest = &answer;
                quickestTicks = run.ticks;
            }
        }
        if (quickest == nullptr || quickestTicks < ShortestWin || quickestTicks > LongestWin ||
            nearMissInTheOpen(explainRun(played, *quickest).closestInTheOpen)) {
            return verdict;
        }
        if (wanted >= ChanceRuleFrom && tooManyChanceWins(played)) {
            return verdict;
        }
        if (!everyEnemyMatters(stage, answers)) {
            return verdict;
        }
        placeBonuses(stage, wayOf(played, *quickest), seed);
        verdict.accepted = true;
        verdict.stage = std::move(stage);
        return verdict;
    }

private:
    bool wonWithoutArrows() const {
        Stage stage(path.c_str(), &registry);
        return playArrows(stage, {}).result == StepResult::Won;
    }

    // A win with at most `most` arrows, the first the search meets with the
    // fewest; the arrows it took are then the candidate's fewest.
    Solution anyWinWithin(std::size_t most) const {
        SearchOptions options;
        options.arrowLimit = static_cast<int>(most);
        options.nodeLimit = NodeLimit;
        options.cancel = &cancel;
        options.anyWin = true;
        options.tickLimit = LongestWin;
        return solveStage(path, registry, options);
    }

    // Every answer of exactly `wanted` arrows, fewer being known not to win.
    MinimalLayouts minimalLayouts(std::size_t wanted) const {
        SearchOptions options;
        options.arrowLimit = static_cast<int>(wanted);
        options.fewestArrows = static_cast<int>(wanted);
        options.nodeLimit = NodeLimit;
        options.cancel = &cancel;
        options.keepLayouts = true;
        // A win slower than the rules allow is of no use, so runs stop there;
        // a slower win with fewer arrows is caught by the final grade.
        options.tickLimit = LongestWin;
        return countMinimalLayouts(path, registry, options);
    }

    void chooseAllowance(const std::vector<Layout>& winning, Allowance& allowance,
                         std::vector<Layout>& answers) const {
        std::size_t fewest = SIZE_MAX;
        for (const Layout& layout : winning) {
            Allowance base{};
            for (const SolvedArrow& arrow : layout) {
                ++base[static_cast<std::size_t>(arrow.direction)];
            }
            for (std::size_t spare = 0; spare < 4; ++spare) {
                Allowance tried = base;
                ++tried[spare];
                const std::size_t left = static_cast<std::size_t>(
                    std::count_if(winning.begin(), winning.end(),
                                  [&](const Layout& other) { return fits(other, tried); }));
                if (left < fewest) {
                    fewest = left;
                    allowance = tried;
                }
            }
        }
        answers.clear();
        std::copy_if(winning.begin(), winning.end(), std::back_inserter(answers),
                     [&](const Layout& layout) { return fits(layout, allowance); });
    }

    // The grade's random layouts, stopped as soon as enough of them win to
    // break the rule.
    bool tooManyChanceWins(Stage& stage) const {
        int wins = 0;
        for (const Layout& layout : randomLayouts(stage, GradeLayouts, GradeSeed)) {
            if (playArrows(stage, layout).result == StepResult::Won && ++wins >= ChanceWins) {
                return true;
            }
        }
        return false;
    }

    // Taking any one enemy away must change the fewest arrows or the answers.
    // The search with the enemy gone is held to the arrows asked for: an
    // enemy only ever ends runs, so without it the fewest can only fall.
    bool everyEnemyMatters(const StageDescription& stage,
                           const std::vector<Layout>& answers) const {
        const std::string lessPath = path + ".less.xml";
        for (int enemy = 0; enemy < enemyCount(stage); ++enemy) {
            if (!writeFile(lessPath, withoutEnemy(stage, enemy))) {
                return false;
            }
            SearchOptions options;
            options.arrowLimit = settings.arrows;
            options.nodeLimit = NodeLimit;
            options.cancel = &cancel;
            options.keepLayouts = true;
            const MinimalLayouts without = countMinimalLayouts(lessPath, registry, options);
            if (without.gaveUp) {
                return false;
            }
            const bool same = without.solved &&
                              without.minimum == static_cast<std::size_t>(settings.arrows) &&
                              without.winning == answers;
            if (same) {
                return false;
            }
        }
        return true;
    }

    // The tiles the bunnies cross on the winning run, in order.
    static std::vector<std::pair<int, int>> wayOf(Stage& stage, const Layout& answer) {
        std::vector<std::pair<int, int>> way;
        layArrows(stage, answer);
        Vector3* focus = nullptr;
        for (int tick = 0; tick < DefaultTickLimit; ++tick) {
            for (const auto& bunny : stage.bunnies) {
                const TileIndex tile = tileUnder(stage, bunny->position);
                const std::pair<int, int> here{tile.i, tile.j};
                if (way.empty() || way.back() != here) {
                    way.push_back(here);
                }
            }
            if (stage.runningTick(focus) != StepResult::Continue) {
                break;
            }
        }
        // The arrows' own tiles stay clear, so a bonus never hides an arrow.
        way.erase(std::remove_if(way.begin(), way.end(),
                                 [&](const std::pair<int, int>& tile) {
                                     return std::any_of(
                                         answer.begin(), answer.end(), [&](const SolvedArrow& a) {
                                             return a.i == tile.first && a.j == tile.second;
                                         });
                                 }),
                  way.end());
        return way;
    }

    const GeneratorSettings& settings;
    AssetRegistry& registry;
    const std::atomic<bool>& cancel;
    const std::string path;
};

// Judges candidates first .. first + BatchSize - 1 on the threads, each
// taking the next not yet taken. Null entries were cut short by the cancel
// flag.
std::vector<std::optional<Verdict>>
judgeBatch(const GeneratorSettings& settings, AssetRegistry& registry, std::uint64_t first,
           std::atomic<std::uint64_t>& tried, std::atomic<std::size_t>& bestMinimum,
           const std::atomic<bool>& cancel, const std::function<void()>& waitAndReport) {
    std::vector<std::optional<Verdict>> verdicts(BatchSize);
    std::atomic<std::uint64_t> next{0};
    std::atomic<int> running{settings.threads};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < settings.threads; ++worker) {
        threads.emplace_back([&, worker] {
            const CandidateJudge judge(settings, registry, worker, cancel);
            for (std::uint64_t k = next++; k < BatchSize && !cancel; k = next++) {
                Verdict verdict = judge.judge(candidateSeed(settings.seed, first + k));
                if (cancel) {
                    break;
                }
                std::size_t best = bestMinimum.load();
                while (verdict.minimum > best &&
                       !bestMinimum.compare_exchange_weak(best, verdict.minimum)) {
                }
                verdicts[k] = std::move(verdict);
                ++tried;
            }
            --running;
        });
    }
    while (running > 0) {
        waitAndReport();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return verdicts;
}

} // namespace

bool generateStage(const GeneratorSettings& settings, AssetRegistry& registry,
                   GeneratedStage& generated,
                   const std::function<void(const GeneratorProgress&)>& progress) {
    std::atomic<std::uint64_t> tried{0};
    std::atomic<std::size_t> bestMinimum{0};
    std::atomic<bool> cancel{false};
    auto lastReport = std::chrono::steady_clock::time_point();
    const auto waitAndReport = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = std::chrono::steady_clock::now();
        if (now >= settings.deadline || (settings.stop != nullptr && settings.stop->load())) {
            cancel = true;
        }
        if (now - lastReport >= std::chrono::milliseconds(500)) {
            lastReport = now;
            progress({tried.load(), bestMinimum.load()});
        }
    };
    const std::string finalPath = settings.scratchFolder + "/final.xml";
    for (std::uint64_t first = 0;; first += BatchSize) {
        const std::vector<std::optional<Verdict>> verdicts =
            judgeBatch(settings, registry, first, tried, bestMinimum, cancel, waitAndReport);
        if (cancel) {
            return false;
        }
        for (const std::optional<Verdict>& verdict : verdicts) {
            if (!verdict || !verdict->accepted || !writeFile(finalPath, verdict->stage)) {
                continue;
            }
            // The file as it will be written, graded from scratch on every
            // thread (the grade does not depend on their number).
            SearchOptions options;
            options.threads = settings.threads;
            const StageGrade grade = gradeStage(finalPath, registry, options);
            if (!brokenRules(grade).empty() ||
                grade.minimal.minimum != static_cast<std::size_t>(settings.arrows)) {
                continue;
            }
            generated.description = verdict->stage;
            generated.grade = grade;
            generated.tried = tried;
            return true;
        }
    }
}
