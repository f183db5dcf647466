// Preloaded into a program under measurement: at its first buffer swap it
// writes the monotonic clock (nanoseconds) and its resident memory (kB, VmRSS
// of /proc/self/status) as one line to the file named by
// BURROWBOUND_FIRST_FRAME_FILE, and ends the process. The swap itself runs
// first, so the frame is complete and shown when the clock is read. With
// BURROWBOUND_FIRST_FRAME_SKIP set to n, the first n swaps pass untouched.
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

long residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kilobytes = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

// Counts a swap; at the one measured, records and ends the process.
void afterSwap() {
    static long skipped = 0;
    const char* skip = std::getenv("BURROWBOUND_FIRST_FRAME_SKIP");
    if (skip && skipped++ < std::strtol(skip, nullptr, 10))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = now.tv_sec * 1000000000LL + now.tv_nsec;
    const char* path = std::getenv("BURROWBOUND_FIRST_FRAME_FILE");
    if (path) {
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld %ld\n", nanoseconds, residentKilobytes());
            std::fclose(out);
        }
    }
    // No exit handlers: the measured program's shutdown is not part of it.
    _exit(0);
}

template <class Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// GLUT swaps through glXSwapBuffers, and so would any other toolkit.
extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto real = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    real(display, drawable);
    afterSwap();
}
