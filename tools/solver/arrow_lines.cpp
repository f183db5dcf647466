/*
 * Parses lines of "i j direction" against a stage, checking each line in turn and stopping at the
 * first bad one with a message that names it. A copy of each direction's allowance is counted down
 * as arrows are taken, and a set of used tiles rejects a second arrow on a tile, so both rules
 * hold across all the lines read, not just within one.
 */
#include "tools/solver/arrow_lines.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

namespace {

// A whole decimal number in int range, and nothing else.
bool readInt(const std::string& text, int& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // strtol accepts a leading sign, but end must reach the terminator, so "12x" fails; the range
    // check stops long's wider values from being narrowed into int.
    if (errno != 0 || *end != '\0' || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool readArrowDirection(const std::string& text, Direction& d) {
    for (const Direction candidate : {NORTH, SOUTH, EAST, WEST}) {
        // The word must match directionName exactly, case included.
        if (text == directionName(candidate)) {
            d = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

ArrowLines readArrowLines(std::istream& in, const Stage& stage) {
    const StageDescription& description = stage.description;
    const std::int32_t allowances[4] = {description.northArrows, description.southArrows,
                                        description.eastArrows, description.westArrows};
    // As the game counts them, unsigned: a negative allowance has no limit.
    std::uint32_t left[4];
    // An allowance of -1 becomes 4294967295 here, which no list of arrow lines will count down to
    // zero.
    for (int d = 0; d < 4; ++d) {
        left[d] = static_cast<std::uint32_t>(allowances[d]);
    }
    std::set<std::pair<int, int>> used;
    ArrowLines result;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) {
            words.push_back(word);
        }
        std::ostringstream fault;
        fault << "line " << number << ": ";
        SolvedArrow arrow{0, 0, NONE};
        // A blank line splits into no fields, so it is a fault too; number counts every line read,
        // blank or not.
        if (words.size() != 3) {
            fault << "expected \"i j direction\", found " << words.size() << " fields";
        } else if (!readInt(words[0], arrow.i) || !readInt(words[1], arrow.j) || arrow.i < 0 ||
                   arrow.j < 0 || static_cast<std::uint32_t>(arrow.i) >= description.xSize ||
                   static_cast<std::uint32_t>(arrow.j) >= description.ySize) {
            fault << "tile (" << words[0] << ", " << words[1] << ") is off the "
                  << description.xSize << " x " << description.ySize << " board";
        } else if (!readArrowDirection(words[2], arrow.direction)) {
            fault << "unknown direction \"" << words[2] << "\" (north, south, east or west)";
        } else if (!used.insert({arrow.i, arrow.j}).second) {
            fault << "a second arrow on tile (" << arrow.i << ", " << arrow.j << ")";
        } else if (left[arrow.direction] == 0) {
            fault << "no " << words[2] << " arrow left: the stage allows "
                  << allowances[arrow.direction];
        } else {
            --left[arrow.direction];
            result.arrows.push_back(arrow);
            continue;
        }
        // Only a failing branch reaches this point, since a line that is taken continues the loop.
        result.fault = fault.str();
        return result;
    }
    return result;
}
