/*
 * Escapes each special character with a backslash and anchors the result, so "a.b" becomes ^a\.b$.
 */
#include "tests/support/exact_match.h"

std::string exactly(const std::string& text) {
    std::string pattern = "^";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}
