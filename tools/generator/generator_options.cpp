/*
 * Turns the generator's command-line arguments into GeneratorOptions, checking each value's form
 * and range. parseGeneratorOptions walks the arguments once. An option that takes a value consumes
 * the next argument, and the one bare argument becomes the output. The helpers report a bad value
 * through the shared error string. After the loop it requires an output, picks the board from the
 * arrow count when --size was absent, and refuses a board with too few tiles.
 */
#include "tools/generator/generator_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A whole decimal number, all of text, into value; false otherwise.
bool readWhole(const char* text, std::uint64_t& value) {
    // strtoull would accept leading spaces, a sign or empty text, so the first character must be a
    // digit: "-1", "+3", " 5" and "" are all refused.
    if (*text < '0' || *text > '9') {
        return false;
    }
    // errno is cleared so that an ERANGE seen next comes from this call alone, that is a number
    // past 18446744073709551615.
    errno = 0;
    char* end = nullptr;
    const unsigned long long read = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    value = read;
    return true;
}

bool readInRange(const char* option, const char* text, int low, int high, int& value,
                 std::string& error) {
    std::uint64_t read = 0;
    // The comparison is done on the unsigned 64-bit value, before narrowing to int, so a huge
    // number cannot wrap into the range.
    if (!readWhole(text, read) || read < static_cast<std::uint64_t>(low) ||
        read > static_cast<std::uint64_t>(high)) {
        error = std::string(option) + " takes a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + text + "\"";
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

bool readSize(const char* text, int& width, int& height, std::string& error) {
    const char* cross = std::strchr(text, 'x');
    // The message is set before any check, so every false return already carries it; success
    // clears it below.
    error = std::string("--size takes WxH, each side from ") + std::to_string(SmallestSide) +
            " to " + std::to_string(LargestSide) + " tiles, not \"" + text + "\"";
    if (cross == nullptr) {
        return false;
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    // Only the text before the first 'x' is copied, so readWhole sees it whole: "8x7" gives 8 and
    // 7, while "8x7x2" fails because "7x2" does not end at its last digit.
    const std::string first(text, cross);
    if (!readWhole(first.c_str(), w) || !readWhole(cross + 1, h) || w < SmallestSide ||
        h < SmallestSide || w > LargestSide || h > LargestSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    error.clear();
    return true;
}

} // namespace

void defaultBoard(int arrows, int& width, int& height) {
    // Both tables are indexed by arrows - 1, which readInRange keeps within 0..7; the default of 4
    // arrows gives 8 x 7.
    static constexpr int Widths[] = {6, 7, 7, 8, 9, 9, 9, 9};
    static constexpr int Heights[] = {5, 6, 7, 7, 8, 8, 8, 8};
    width = Widths[arrows - 1];
    height = Heights[arrows - 1];
}

int fewestTiles(int arrows) {
    // For example, 4 arrows need 24 tiles and 8 arrows need 40.
    return 4 * arrows + 8;
}

bool parseGeneratorOptions(int argc, const char* const* argv, GeneratorOptions& options,
                           std::string& error) {
    bool sized = false;
    for (int k = 0; k < argc; ++k) {
        const std::string argument = argv[k];
        // Help returns at once, so the arguments after it are ignored and no output file is
        // required.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        const bool takesValue = argument == "--data-root" || argument == "--arrows" ||
                                argument == "--size" || argument == "--seed" ||
                                argument == "--name" || argument == "--time-limit" ||
                                argument == "--threads";
        if (takesValue && k + 1 >= argc) {
            error = argument + " needs a value";
            return false;
        }
        const char* value = takesValue ? argv[++k] : nullptr;
        if (argument == "--data-root") {
            options.dataRoot = value;
        } else if (argument == "--arrows") {
            if (!readInRange("--arrows", value, FewestArrows, MostArrows, options.arrows, error)) {
                return false;
            }
        } else if (argument == "--size") {
            if (!readSize(value, options.width, options.height, error)) {
                return false;
            }
            sized = true;
        } else if (argument == "--seed") {
            if (!readWhole(value, options.seed)) {
                error = std::string("--seed takes a whole number from 0 to 18446744073709551615, "
                                    "not \"") +
                        value + "\"";
                return false;
            }
            options.seedGiven = true;
        } else if (argument == "--name") {
            options.name = value;
            if (options.name.empty()) {
                error = "--name cannot be empty";
                return false;
            }
        } else if (argument == "--time-limit") {
            if (!readInRange("--time-limit", value, 1, LongestTimeLimit, options.timeLimit,
                             error)) {
                return false;
            }
        } else if (argument == "--threads") {
            if (!readInRange("--threads", value, 1, MostThreads, options.threads, error)) {
                return false;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (!options.output.empty()) {
            error = "one output file only, not " + options.output + " and " + argument;
            return false;
        } else {
            options.output = argument;
        }
    }
    if (options.output.empty()) {
        error = "no output file: name the stage file to write";
        return false;
    }
    // The default is chosen after the loop, so --arrows counts wherever it appears.
    if (!sized) {
        defaultBoard(options.arrows, options.width, options.height);
    }
    // For example, --size 4x4 with 4 arrows gives 16 tiles, fewer than 24, so it is refused.
    if (options.width * options.height < fewestTiles(options.arrows)) {
        error = "a board of " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " is too small for " +
                std::to_string(options.arrows) + " arrows: it needs at least " +
                std::to_string(fewestTiles(options.arrows)) + " tiles";
        return false;
    }
    return true;
}
