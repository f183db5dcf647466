// The generator's parts that make a seed into the same stage everywhere: its
// own random numbers, fixed by their definition, and the names it makes.
#include "tools/generator/split_mix.h"
#include "tools/generator/stage_names.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// SplitMix64's published outputs from seed 0: the same on every machine and
// library, which the standard distributions are not.
TEST(SplitMix, GivesTheDefinedSequence) {
    SplitMix random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.next(), 0x06C45D188009454Full);
}

// Every value below the bound comes up, none at or past it, and none is
// favoured far past chance.
TEST(SplitMix, BelowCoversItsRangeEvenly) {
    SplitMix random(42);
    std::vector<int> seen(7, 0);
    for (int k = 0; k < 7000; ++k) {
        const std::uint64_t value = random.below(7);
        ASSERT_LT(value, 7u);
        ++seen[value];
    }
    for (const int count : seen) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    EXPECT_EQ(random.between(3, 3), 3);
}

TEST(SplitMix, EachCandidateHasAStreamOfItsOwn) {
    std::set<std::uint64_t> seeds;
    for (std::uint64_t k = 0; k < 1000; ++k) {
        seeds.insert(candidateSeed(5, k));
    }
    EXPECT_EQ(seeds.size(), 1000u);
    EXPECT_NE(candidateSeed(5, 0), candidateSeed(6, 0));
    EXPECT_EQ(candidateSeed(5, 3), candidateSeed(5, 3));
}

// Two title-case words, the same for the same seed, varied across seeds, and
// never a shipped stage's name.
TEST(StageNames, AreTwoTitleCaseWordsFromTheSeedAndNeverAShippedName) {
    const std::set<std::string> shipped = {"Hedge Clippers", "Rabbit Rumble", "Garden Gauntlet",
                                           "Elite Escape",   "Polluted Path", "Forest Frolic"};
    std::set<std::string> names;
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        const std::string name = stageNameFromSeed(seed);
        EXPECT_TRUE(std::regex_match(name, std::regex("[A-Z][a-z]+ [A-Z][a-z]+"))) << name;
        EXPECT_EQ(shipped.count(name), 0u) << name;
        EXPECT_EQ(stageNameFromSeed(seed), name);
        names.insert(name);
    }
    EXPECT_GT(names.size(), 300u);
}

} // namespace
