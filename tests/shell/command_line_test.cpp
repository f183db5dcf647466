/*
 * Only an argument list whose second entry is exactly "-g" starts on the first stage. A different
 * case, extra or missing characters, a trailing space, or "-g" in a later position all give false,
 * and entries after "-g" do not matter.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StartsOnFirstStage, OnlyAnExactFirstArgumentCounts) {
    struct Case {
        std::vector<const char*> args;
        bool expected;
    };
    const Case cases[] = {
        {{"burrowbound"}, false},
        {{"burrowbound", "-g"}, true},
        {{"burrowbound", "-g", "extra"}, true},
        {{"burrowbound", "-G"}, false},
        {{"burrowbound", "-go"}, false},
        {{"burrowbound", "-g "}, false},
        {{"burrowbound", "g"}, false},
        {{"burrowbound", ""}, false},
        {{"burrowbound", "--g"}, false},
        {{"burrowbound", "x", "-g"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args)
            shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(startsOnFirstStage(static_cast<int>(c.args.size()), c.args.data()), c.expected);
    }
}

} // namespace
