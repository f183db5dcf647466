// Not a test: measures from outside the process how long the built game takes
// from launch to its first swapped frame, and how much memory it holds then,
// beside an empty GLUT window of the same size and mode (the floor) measured
// in the same run. Cases take turns run after run, so a machine whose speed
// drifts slows all of them alike; each figure is the median of the runs, and
// the times are also given as multiples of the floor's. A preloaded shim
// (first_frame_shim.cpp) records the clock and VmRSS at the swap and ends the
// program. Run from the project root (the game reads data/ relative to the
// working directory), with a display:
//   startup_benchmark [RUNS]
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Far beyond any start-up, on any machine: only a program that never reaches
// the measured frame takes this long.
constexpr long long GiveUpSeconds = 120;

struct Case {
    const char* label;
    // Relative to the directory of this program.
    const char* program;
    std::vector<std::string> arguments;
    // Swaps let pass before the one measured.
    int skippedFrames;
};

struct Sample {
    double milliseconds;
    double residentMiB;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string ownDirectory() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    std::string own(path.data(), static_cast<std::size_t>(length));
    return own.substr(0, own.rfind('/'));
}

// Runs one case to its measured frame. False, after a message, when the
// program ended without reaching it.
bool measure(const Case& measured, const std::string& directory, const std::string& resultFile,
             Sample& sample) {
    std::remove(resultFile.c_str());
    // The inherited environment, less the variables set here.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "LD_PRELOAD" && name != "ALSOFT_DRIVERS" &&
            name.rfind("BURROWBOUND_FIRST_FRAME_", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("LD_PRELOAD=" + directory + "/libfirst_frame_shim.so");
    environment.push_back("BURROWBOUND_FIRST_FRAME_FILE=" + resultFile);
    environment.push_back("BURROWBOUND_FIRST_FRAME_SKIP=" + std::to_string(measured.skippedFrames));
    // A machine without a sound card measures the same as one with.
    environment.push_back("ALSOFT_DRIVERS=null");
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    std::string program = directory + "/" + measured.program;
    std::vector<std::string> arguments = measured.arguments;
    std::vector<char*> argumentPointers{program.data()};
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    // The game's own messages would drown the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const long long launched = monotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr,
                                    argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return false;
    }
    // A program whose swap the shim does not catch would run on for ever.
    int status = 0;
    const long long deadline = launched + GiveUpSeconds * 1000000000LL;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (monotonicNanoseconds() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::fprintf(stderr, "%s drew no frame within %lld s\n", measured.label, GiveUpSeconds);
            return false;
        }
        usleep(5000);
    }

    long long swapped = 0;
    long residentKilobytes = 0;
    std::FILE* result = std::fopen(resultFile.c_str(), "r");
    const bool read = result && std::fscanf(result, "%lld %ld", &swapped, &residentKilobytes) == 2;
    if (result)
        std::fclose(result);
    if (!read) {
        std::fprintf(stderr, "%s ended without drawing a frame (status %d)\n", measured.label,
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return false;
    }
    sample.milliseconds = static_cast<double>(swapped - launched) / 1e6;
    sample.residentMiB = static_cast<double>(residentKilobytes) / 1024.0;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string directory = ownDirectory();
    char resultTemplate[] = "/tmp/burrowbound-first-frame-XXXXXX";
    const int resultDescriptor = mkstemp(resultTemplate);
    if (resultDescriptor < 0) {
        std::perror("mkstemp");
        return 1;
    }
    close(resultDescriptor);
    const std::string resultFile = resultTemplate;

    // The first case is the floor the others are compared with. The stage-6
    // case waits a few frames, so that what the first frames build is held.
    const std::vector<Case> cases = {
        {"empty window", "empty_window", {}, 0},
        {"title", "../../burrowbound", {}, 0},
        {"stage 1 (-g)", "../../burrowbound", {"-g"}, 0},
        {"stage 6, frame 5", "stage_start", {"6"}, 4},
    };
    std::vector<std::vector<Sample>> samples(cases.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            Sample sample{};
            if (!measure(cases[c], directory, resultFile, sample)) {
                std::remove(resultFile.c_str());
                return 1;
            }
            samples[c].push_back(sample);
        }
    }
    std::remove(resultFile.c_str());

    std::printf("%-18s %10s %8s %8s %9s %12s\n", "first frame of", "median_ms", "min_ms", "max_ms",
                "x_floor", "resident_MiB");
    double floorMilliseconds = 0;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<double> times, resident;
        for (const Sample& sample : samples[c]) {
            times.push_back(sample.milliseconds);
            resident.push_back(sample.residentMiB);
        }
        const double time = median(times);
        if (c == 0)
            floorMilliseconds = time;
        std::printf("%-18s %10.1f %8.1f %8.1f %9.2f %12.1f\n", cases[c].label, time,
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), time / floorMilliseconds,
                    median(resident));
    }
    std::printf("runs of each: %d\n", runs);
    return 0;
}
