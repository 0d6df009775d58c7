#include "poolstat/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace {

using Parsed = ReadArguments<Options>;

Parsed parse(std::vector<std::string> words) {
    return read_arguments<Options>(read_poolstat_options, "poolstat", std::move(words));
}

TEST(PoolstatOptions, TheOptionsInAnyPlaceAndTheRestIsNameAndCutoff) {
    struct Case {
        std::vector<std::string> words;
        bool csv;
        std::size_t weakest;
        std::string name;
        int cutoff;
    };
    const Case cases[] = {
        {{"pool"}, false, 10, "pool", 5},
        {{"pool", "7"}, false, 10, "pool", 7},
        {{"--csv", "pool"}, true, 10, "pool", 5},
        {{"pool", "--csv"}, true, 10, "pool", 5},
        {{"--weakest", "3", "pool", "2"}, false, 3, "pool", 2},
        {{"pool", "2", "--weakest=0", "--csv"}, true, 0, "pool", 2},
        {{"--", "--csv"}, false, 10, "--csv", 5},
        {{"-"}, false, 10, "-", 5},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.words);
        ASSERT_TRUE(p.run) << c.words[0] << ": " << p.failure.message;
        EXPECT_EQ(p.args.csv, c.csv) << c.words[0];
        EXPECT_EQ(p.args.weakest, c.weakest) << c.words[0];
        EXPECT_EQ(p.args.name, c.name) << c.words[0];
        EXPECT_EQ(p.args.cutoff, c.cutoff) << c.words[0];
    }
}

TEST(PoolstatOptions, RefusesWhatDoesNotFitTheUsageWithTheReasonFirst) {
    const std::string usage = "Usage:\n\n   poolstat [--csv] [--weakest N] pool.idx [cutoff]\n";
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{}, "pool.idx is needed"},
        {{"--csv"}, "pool.idx is needed"},
        {{"--weakest", "3"}, "pool.idx is needed"},
        {{"pool", "5", "extra"}, "too many arguments"},
        {{"--bogus", "pool"}, "unknown option `--bogus'"},
        {{"-c", "pool"}, "unknown option `-c'"},
        {{"pool", "--weakest"}, "--weakest needs a value"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.words);
        ASSERT_FALSE(p.run) << c.reason;
        EXPECT_EQ(p.failure.status, 1) << c.reason;
        const std::string first = "poolstat: " + c.reason + "\n";
        EXPECT_EQ(p.failure.message.substr(0, first.size() + usage.size()), first + usage);
        EXPECT_EQ(p.failure.output, "");
    }
    // A value that is no number of its kind: its own message, no usage.
    const Parsed negative = parse({"pool", "-1"});
    ASSERT_FALSE(negative.run);
    EXPECT_EQ(negative.failure.message, "Invalid cutoff point: `-1'\n");
    const Parsed weakest = parse({"--weakest=-2", "pool"});
    ASSERT_FALSE(weakest.run);
    EXPECT_EQ(weakest.failure.message, "Invalid number of weakest questions: `-2'\n");
}

TEST(PoolstatOptions, HelpNeedsNoName) {
    const Parsed p = parse({"--help"});
    ASSERT_FALSE(p.run);
    EXPECT_EQ(p.failure.status, 0);
    EXPECT_EQ(p.failure.output.rfind("Usage:\n\n   poolstat [--csv]", 0), 0u) << p.failure.output;
}

TEST(ParseWeakest, DigitsOnlyAndLargeValuesMeanAll) {
    const std::pair<const char*, std::size_t> accepted[] = {
        {"0", 0}, {"10", 10}, {"007", 7}, {"32767", 32767}, {"99999999999999999999999", 32768},
    };
    for (const auto& [value, want] : accepted) {
        std::size_t count = 99;
        EXPECT_TRUE(parse_weakest(value, count)) << value;
        EXPECT_EQ(count, want) << value;
    }
    for (const char* value : {"", "-1", "+3", " 3", "3x", "abc"}) {
        std::size_t count = 99;
        EXPECT_FALSE(parse_weakest(value, count)) << value;
        EXPECT_EQ(count, 99u) << value;
    }
}

}  // namespace
