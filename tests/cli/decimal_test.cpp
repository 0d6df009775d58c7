/*
 * Checks which texts the number parsers take and what they store, by running them over tables of
 * texts that lean on the edges of each range. The parsers return whether they accepted the text
 * and write the number through a reference. Where a refusal must store nothing, the variable
 * starts from a marker value that has to survive the call.
 */
#include "cli/decimal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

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
    // A line feed in front is refused although a space or a tab is accepted above, and 32768 is
    // the first number too large for the 16-bit cutoff.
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
        // Compared for accepted rows only; in refused rows the 0 is a filler, and the variable
        // must still hold its starting 12345.
        unsigned long value;
    };
    // With 32768 as the cap, 32769 and the long row of nines are accepted but stored as 32768, so
    // a result equal to the cap can stand for any larger number.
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

// The exam's and the report's numbers: a count of questions, a pass mark, a seed.
TEST(ExamValues, AreWholeNumbersInTheirRange) {
    struct Case {
        const char* text;
        // The rows fix the ranges: 1 to 32767 for the count, 1 to 100 for the pass mark, 0 to
        // 4294967295 for the seed.
        bool count, pass, seed;  // taken by each parser
    };
    const Case cases[] = {
        {"1", true, true, true},           {"0", false, false, true},
        {"100", true, true, true},         {"101", true, false, true},
        {"35", true, true, true},          {"999", true, false, true},
        {"32767", true, false, true},      {"32768", false, false, true},
        {"99999999999", false, false, false},
        {"4294967295", false, false, true}, {"4294967296", false, false, false},
        {"", false, false, false},         {"-1", false, false, false},
        {"+5", false, false, false},       {" 5", false, false, false},
        {"5x", false, false, false},       {"74%", false, false, false},
    };
    for (const Case& c : cases) {
        std::size_t count = 0;
        int pass = 0;
        std::uint32_t seed = 0;
        EXPECT_EQ(parse_question_count(c.text, count), c.count) << c.text;
        EXPECT_EQ(parse_pass_percent(c.text, pass), c.pass) << c.text;
        EXPECT_EQ(parse_seed(c.text, seed), c.seed) << c.text;
    }
    std::uint32_t seed = 0;
    ASSERT_TRUE(parse_seed("4294967295", seed));
    EXPECT_EQ(seed, 4294967295u);
    int pass = 0;
    ASSERT_TRUE(parse_pass_percent("74", pass));
    EXPECT_EQ(pass, 74);
    std::size_t count = 0;
    bool out_of_range = false;
    ASSERT_TRUE(parse_question_count("32767", count, &out_of_range));
    EXPECT_EQ(count, 32767u);
    // Digits only but above 32767, so the call both refuses the text and sets the flag.
    EXPECT_FALSE(parse_question_count("40000", count, &out_of_range));
    EXPECT_TRUE(out_of_range);
}

}  // namespace
