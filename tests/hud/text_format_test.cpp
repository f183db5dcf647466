/*
 * Tests the text formatters. Each one takes a TextBinding, made of a value pointer and a label,
 * and returns the label followed by the value. Floats get two decimals with rounding, a null label
 * counts as empty, a null value gives the label alone, and long labels or values are never cut
 * short.
 */
#include "hud/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace {

struct FloatCase {
    const char* label;
    float value;
    std::string expected;
};

TEST(FormatFloat, PrintsLabelThenTwoDecimals) {
    const FloatCase cases[] = {
        {"FPS: ", 2.5f, "FPS: 2.50"},     {"FPS: ", 0.0f, "FPS: 0.00"},
        {"FPS: ", 59.996f, "FPS: 60.00"}, {"", -1.234f, "-1.23"},
        {"", 123456.0f, "123456.00"},     {nullptr, 0.1f, "0.10"},
    };
    for (const FloatCase& c : cases) {
        // TextBinding takes the value pointer first and the label second.
        const TextBinding binding{&c.value, c.label};
        EXPECT_EQ(formatFloat(binding), c.expected) << c.value;
    }
}

TEST(FormatFloat, TheLargestFloatIsPrintedWhole) {
    // 39 integer digits, far more than a label + 10 buffer would hold.
    const float value = FLT_MAX;
    const std::string text = formatFloat({&value, "FPS: "});
    // rfind with position 0 is a prefix check: the text must start with the label and then all 39
    // integer digits.
    EXPECT_EQ(text.rfind("FPS: 340282346638528859811704183484516925440", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    // 5 for the label, 39 digits, and 3 for ".00".
    EXPECT_EQ(text.size(), 5u + 39u + 3u);
}

struct IntCase {
    const char* label;
    int value;
    std::string expected;
};

TEST(FormatInt, PrintsLabelThenTheNumber) {
    const IntCase cases[] = {
        {"", 0, "0"},
        {"Score: ", 500, "Score: 500"},
        {"", -1, "-1"},
        {"", INT_MIN, "-2147483648"},
        {"Score: ", INT_MAX, "Score: 2147483647"},
        {nullptr, 7, "7"},
    };
    for (const IntCase& c : cases) {
        const TextBinding binding{&c.value, c.label};
        EXPECT_EQ(formatInt(binding), c.expected) << c.value;
    }
}

TEST(FormatString, PrintsLabelThenTheText) {
    EXPECT_EQ(formatString({"Hedge Clippers", ""}), "Hedge Clippers");
    EXPECT_EQ(formatString({"", ""}), "");
    // The label "a" comes before the value "b".
    EXPECT_EQ(formatString({"b", "a"}), "ab");
    EXPECT_EQ(formatString({"x", nullptr}), "x");
}

TEST(Formatters, LongLabelsAndValuesAreKeptWhole) {
    // Thousands of characters, so any small fixed buffer would overflow or cut the text.
    const std::string label(5000, 'L');
    const std::string name(7000, 'n');
    const int score = -123456789;
    const float fps = 12.5f;
    EXPECT_EQ(formatString({name.c_str(), label.c_str()}), label + name);
    EXPECT_EQ(formatInt({&score, label.c_str()}), label + "-123456789");
    EXPECT_EQ(formatFloat({&fps, label.c_str()}), label + "12.50");
}

TEST(Formatters, AnUnboundValueGivesTheLabelAlone) {
    EXPECT_EQ(formatFloat({nullptr, "FPS: "}), "FPS: ");
    EXPECT_EQ(formatInt({nullptr, "Score: "}), "Score: ");
    EXPECT_EQ(formatString({nullptr, ""}), "");
}

} // namespace
