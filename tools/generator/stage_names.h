#pragma once

#include <cstdint>
#include <string>

// A stage name made from a seed in the style of the shipped ones: two title-case
// words, the first from the garden, the second what the bunny does there
// ("Clover Caper"). The shipped six's own names are never made.
std::string stageNameFromSeed(std::uint64_t seed);
