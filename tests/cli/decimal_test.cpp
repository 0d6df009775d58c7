#include "cli/decimal.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCutoff, AcceptsWhatAtoiReadsFromOneTo32767) {
    const std::pair<const char*, int> accepted[] = {
        {"1", 1}, {"5", 5}, {"3x", 3}, {" +2", 2}, {"\t7", 7}, {"007", 7}, {"32767", 32767}, {"2 5", 2},
    };
    for (const auto& [text, want] : accepted) {
        std::int16_t cutoff = 0;
        EXPECT_TRUE(parse_cutoff(text, cutoff)) << text;
        EXPECT_EQ(cutoff, want) << text;
    }
}

TEST(ParseCutoff, RefusesEverythingElse) {
    for (const char* text : {"0", "-1", "-0", "abc", "", " ", "+", "\n3", "x3", "32768", "40000",
                             "99999999999999999999999"}) {
        std::int16_t cutoff = 42;
        EXPECT_FALSE(parse_cutoff(text, cutoff)) << "`" << text << "'";
        EXPECT_EQ(cutoff, 42) << "a refused value leaves the cutoff alone";
    }
}

TEST(ParseWholeNumber, DigitsOnlyAndSaturatingAtTheCap) {
    struct Case {
        const char* text;
        bool accepted;
        unsigned long value;
    };
    const Case cases[] = {
        {"0", true, 0},       {"79", true, 79},    {"007", true, 7},    {"32768", true, 32768},
        {"32769", true, 32768}, {"99999999999999999999999999", true, 32768},
        {"", false, 0},       {"+1", false, 0},    {"-1", false, 0},    {" 1", false, 0},
        {"1 ", false, 0},     {"1x", false, 0},    {"x", false, 0},
    };
    for (const Case& c : cases) {
        unsigned long value = 12345;
        EXPECT_EQ(parse_whole_number(c.text, 32768, value), c.accepted) << "`" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.value : 12345) << "`" << c.text << "'";
    }
}

}  // namespace
