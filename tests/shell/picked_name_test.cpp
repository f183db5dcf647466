/*
 * Checks pickedName, which walks hitCount records in a flat word buffer, each a name count, two
 * further words, then that many names, and returns the first non-zero name of the first record
 * holding one. It returns 0 when the hit count is zero or negative, when no record has a non-zero
 * name, or when a record runs past the buffer.
 */
#include "shell/picking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::uint32_t> records;
    int hitCount;
    std::uint32_t expected;
};

TEST(PickedName, TakesTheFirstNonZeroNameOfTheFirstQualifyingRecord) {
    // Trace of "background behind the nameless start": the record {1,0,0,0} has one name, 0, so
    // the walk moves on to {1,3,4,42} and returns 42. In "first drawn wins over nearer", 1003 wins
    // although the later record's two header words are smaller.
    const Case cases[] = {
        {"no hit", {1, 5, 9, 7}, 0, 0},
        {"overflow", {1, 5, 9, 7}, -1, 0},
        {"one button", {1, 5, 9, 7}, 1, 7},
        {"background behind the nameless start", {1, 0, 0, 0, 1, 3, 4, 42}, 2, 42},
        {"first drawn wins over nearer", {1, 9, 9, 1003, 1, 1, 1, 500}, 2, 1003},
        {"only nothing-in-particular", {1, 0, 0, 0}, 1, 0},
        {"a record with no names is skipped", {0, 2, 2, 1, 2, 2, 1004}, 2, 1004},
        {"the first of several names", {2, 0, 0, 11, 12}, 1, 11},
        {"records past the count are not read", {1, 0, 0, 0, 1, 0, 0, 8}, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedName(c.records.data(), c.records.size(), c.hitCount), c.expected) << c.what;
}

TEST(PickedName, ARecordRunningPastTheBufferGivesNothing) {
    // Each buffer ends before a record it claims is complete, and none of these returns a name.
    const Case cases[] = {
        {"name count past the end", {5, 0, 0, 7}, 1, 0},
        {"header cut short", {1, 0, 0, 0, 1, 0}, 2, 0},
        {"more records claimed than stored", {1, 0, 0, 0}, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedName(c.records.data(), c.records.size(), c.hitCount), c.expected) << c.what;
}

} // namespace
