#include "tools/generator/stage_names.h"

#include "tools/generator/split_mix.h"

#include <array>

namespace {

constexpr std::array<const char*, 24> Places = {
    "Bramble", "Briar",    "Burrow", "Clover",  "Dandelion", "Dewdrop", "Fern",   "Foxglove",
    "Garden",  "Hawthorn", "Hedge",  "Lettuce", "Meadow",    "Mossy",   "Nettle", "Orchard",
    "Parsnip", "Primrose", "Radish", "Sorrel",  "Thistle",   "Turnip",  "Willow", "Woodland",
};

// None of the shipped names' second words, so no generated stage takes a
// shipped stage's name.
constexpr std::array<const char*, 24> Doings = {
    "Amble", "Bounce", "Caper",   "Chase",  "Crossing", "Dash",   "Detour", "Getaway",
    "Hop",   "Hustle", "Jaunt",   "Jumble", "Maze",     "Muddle", "Puzzle", "Ramble",
    "Romp",  "Round",  "Scamper", "Scurry", "Shuffle",  "Tangle", "Trail",  "Wander",
};

} // namespace

std::string stageNameFromSeed(std::uint64_t seed) {
    // A stream of its own, so the name does not take draws from the stage.
    SplitMix random(seed ^ 0x6E616D65ull);
    const char* place = Places[random.below(Places.size())];
    const char* doing = Doings[random.below(Doings.size())];
    return std::string(place) + " " + doing;
}
