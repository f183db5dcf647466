// burrowbound-generate: makes a stage file whose fewest winning arrows are
// exactly N, graded and held to the rules the shipped stages keep, from a
// seed. Like burrowbound-solve it reads the game's content from data/ in the
// working directory, or under --data-root, and names OUT.xml from the working
// directory. Bad input is refused with one line and status 2, nothing written;
// a time limit passed with no stage is status 1, nothing written.
#include "stage/stage.h"
#include "stage/stage_writer.h"
#include "tools/generator/candidate_stage.h"
#include "tools/generator/generator_options.h"
#include "tools/generator/stage_generator.h"
#include "tools/generator/stage_names.h"
#include "tools/solver/content_root.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/stage_rules.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Made = 0;
constexpr int TimeRanOut = 1;
constexpr int Refused = 2;

void printUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: burrowbound-generate [--arrows N] [--size WxH] [--seed S] [--name NAME]\n"
        "                            [--time-limit SECONDS] [--threads K] OUT.xml\n"
        "  writes to OUT.xml a stage whose fewest winning arrows are exactly N\n"
        "  (default 4, from %d to %d) on a board of W x H tiles (default chosen from N),\n"
        "  made from seed S (default: from the clock) and named NAME (default: from\n"
        "  the seed), giving up after SECONDS (default 300) with status 1; K threads\n"
        "  (default: one per core) make the same stage as one\n"
        "  --data-root DIR first reads the game's content from DIR/data instead of ./data\n",
        FewestArrows, MostArrows);
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "burrowbound-generate: %s\n", why.c_str());
    return Refused;
}

// The folder OUT.xml goes in must exist and take new files: the stage is
// written beside the file and renamed over it.
bool outputFolderWritable(const std::string& output, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    const std::string name = folder.empty() ? "." : folder.string();
    struct stat status {};
    if (stat(name.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = output + ": the folder " + name + " does not exist";
        return false;
    }
    if (access(name.c_str(), W_OK | X_OK) != 0) {
        error = output + ": the folder " + name + " cannot be written";
        return false;
    }
    return true;
}

std::uint64_t seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                      std::chrono::nanoseconds(1));
}

// An interrupt (Ctrl+C, a closed terminal, kill) stops the search instead of
// the process, so that the scratch folder is removed on the way out; the
// process then ends by the same signal, as the shell that sent it expects.
std::atomic<bool> interrupted{false};
volatile std::sig_atomic_t interruptSignal = 0;

void noteInterrupt(int signal) {
    interruptSignal = signal;
    interrupted = true;
}

// A signal the process was started ignoring (SIGINT for a background job of
// a shell) stays ignored.
void catchInterrupts() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = noteInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// A private folder for the candidates' files, removed with them at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/burrowbound-generate-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~ScratchFolder() {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

// The first tile of a width x height board that the game's camera does not
// show clear of the panels, or empty.
std::string boardOutOfView(const GeneratorOptions& options, const std::string& scratch,
                           AssetRegistry& registry) {
    CandidateShape shape;
    shape.width = options.width;
    shape.height = options.height;
    shape.arrows = options.arrows;
    const std::string path = scratch + "/board.xml";
    std::string error;
    if (!StageWriter::save(candidateStage(shape, 0), path, error)) {
        return error;
    }
    const Stage stage(path.c_str(), &registry);
    const std::vector<std::string> out = tilesOutOfView(stage);
    return out.empty() ? std::string() : out.front();
}

int generate(int argc, char** argv) {
    GeneratorOptions options;
    std::string error;
    if (!parseGeneratorOptions(argc - 1, argv + 1, options, error)) {
        return refuse(error);
    }
    if (options.help) {
        printUsage(stdout);
        return Made;
    }
    if (!outputFolderWritable(options.output, error)) {
        return refuse(error);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t seed = options.seedGiven ? options.seed : seedFromClock();
    const std::unique_ptr<AssetRegistry> registry = loadContent(options.dataRoot.c_str());
    if (!registry) {
        return Refused;
    }
    assetRegistry = registry.get();
    catchInterrupts();
    const ScratchFolder scratch;
    if (scratch.path.empty()) {
        return refuse("cannot make a folder for the candidates under the temporary folder");
    }
    const std::string offScreen = boardOutOfView(options, scratch.path, *registry);
    if (!offScreen.empty()) {
        return refuse("a board of " + std::to_string(options.width) + "x" +
                      std::to_string(options.height) +
                      " does not fit the 800 x 600 window: " + offScreen);
    }

    GeneratorSettings settings;
    settings.arrows = options.arrows;
    settings.width = options.width;
    settings.height = options.height;
    settings.seed = seed;
    settings.name = options.name.empty() ? stageNameFromSeed(seed) : options.name;
    settings.threads = options.threads > 0
                           ? options.threads
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.deadline = start + std::chrono::seconds(options.timeLimit);
    settings.scratchFolder = scratch.path;
    settings.stop = &interrupted;

    const bool showProgress = isatty(STDERR_FILENO) != 0;
    const auto seconds = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    GeneratedStage generated;
    const bool made =
        generateStage(settings, *registry, generated, [&](const GeneratorProgress& progress) {
            if (showProgress) {
                std::fprintf(stderr, "\r%llu candidates tried, best minimum %zu, %.0f s\033[K",
                             static_cast<unsigned long long>(progress.tried), progress.bestMinimum,
                             seconds());
                std::fflush(stderr);
            }
        });
    if (showProgress) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    if (!made && interrupted) {
        std::fprintf(stderr, "%s: interrupted; nothing written\n", options.output.c_str());
        return TimeRanOut;
    }
    if (!made) {
        std::fprintf(stderr,
                     "%s: no stage needing exactly %d arrows kept every rule within %d s "
                     "(seed %llu); nothing written\n",
                     options.output.c_str(), options.arrows, options.timeLimit,
                     static_cast<unsigned long long>(seed));
        return TimeRanOut;
    }
    if (!StageWriter::save(generated.description, options.output, error)) {
        return refuse(error);
    }
    const StageGrade& grade = generated.grade;
    std::printf("%s: minimum %zu arrows, %llu minimal layouts, %d of %d random layouts win, "
                "seed %llu, %.1f s\n",
                options.output.c_str(), grade.minimal.minimum,
                static_cast<unsigned long long>(grade.minimal.layouts), grade.randomWins,
                GradeLayouts, static_cast<unsigned long long>(seed), seconds());
    assetRegistry = nullptr;
    return Made;
}

} // namespace

int main(int argc, char** argv) {
    const int status = generate(argc, argv);
    if (interrupted) {
        // Everything is cleaned up by now: end as the signal would have.
        std::signal(interruptSignal, SIG_DFL);
        std::raise(interruptSignal);
    }
    return status;
}
