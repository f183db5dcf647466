#pragma once

#include <string>

// A regular expression matching exactly text and nothing more, for
// GoogleTest's death-test matchers, which take a pattern, not a string:
// every character the matcher treats as special is escaped.
std::string exactly(const std::string& text);
