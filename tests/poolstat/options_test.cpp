/*
 * Checks how a poolstat command line becomes either filled-in options or a refusal. Tables of word
 * lists go through parse, which calls the shared argument reader with read_poolstat_options. The
 * result says with `run` whether the program should go on: if so `args` is compared, if not
 * `failure` with its message, status and output. The number reader behind --weakest is also called
 * directly, since it has its own rule for very large values.
 */
#include "poolstat/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace {

using Parsed = ReadArguments<Options>;

// The name "poolstat" given here is the one that starts the refusal messages and stands in the
// usage text.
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
        // The members with defaults come last so that rows can leave them out. 74 and 0 are what
        // the options hold when --pass and --questions are not given.
        bool history = false;
        int pass = 74;
        std::size_t questions = 0;
    };
    // After `--` the word --csv is a name, and a lone `-` is a name too. The last rows hold the
    // limits that are still accepted: 1 and 100 for the pass mark, 1 and 32767 for the questions.
    const Case cases[] = {
        {{"pool"}, false, 10, "pool", 5},
        {{"pool", "7"}, false, 10, "pool", 7},
        {{"--csv", "pool"}, true, 10, "pool", 5},
        {{"pool", "--csv"}, true, 10, "pool", 5},
        {{"--weakest", "3", "pool", "2"}, false, 3, "pool", 2},
        {{"pool", "2", "--weakest=0", "--csv"}, true, 0, "pool", 2},
        {{"--", "--csv"}, false, 10, "--csv", 5},
        {{"-"}, false, 10, "-", 5},
        {{"--history", "pool"}, false, 10, "pool", 5, true},
        {{"pool", "3", "--csv", "--history"}, true, 10, "pool", 3, true},
        {{"--pass", "80", "pool", "--questions=35"}, false, 10, "pool", 5, false, 80, 35},
        {{"--pass=100", "--questions", "32767", "pool"}, false, 10, "pool", 5, false, 100, 32767},
        {{"--questions", "1", "--pass", "1", "pool"}, false, 10, "pool", 5, false, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string call = described_call(c.words);
        const Parsed p = parse(c.words);
        // A refused case stops here, as its `args` would have nothing worth comparing.
        ASSERT_TRUE(p.run) << call << ": " << p.failure.message;
        EXPECT_EQ(p.args.csv, c.csv) << call;
        EXPECT_EQ(p.args.weakest, c.weakest) << call;
        EXPECT_EQ(p.args.name, c.name) << call;
        EXPECT_EQ(p.args.cutoff, c.cutoff) << call;
        EXPECT_EQ(p.args.history, c.history) << call;
        EXPECT_EQ(p.args.pass_percent, c.pass) << call;
        EXPECT_EQ(p.args.questions, c.questions) << call;
    }
}

TEST(PoolstatOptions, RefusesWhatDoesNotFitTheUsageWithTheReasonFirst) {
    // Just the start of the usage text; the explanations of the options that follow it are left
    // out of the comparison.
    const std::string usage =
        "Usage:\n\n   poolstat [--csv] [--weakest N] [--pass PERCENT] [--questions N]\n"
        "            pool.idx [cutoff]\n"
        "   poolstat --history [--csv] pool.idx [cutoff]\n";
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
        {{"pool", "--pass"}, "--pass needs a value"},
        {{"pool", "--pass="}, "--pass needs a value"},
        {{"--questions"}, "--questions needs a value"},
        {{"--history=1", "pool"}, "unknown option `--history=1'"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.words);
        ASSERT_FALSE(p.run) << c.reason;
        EXPECT_EQ(p.failure.status, 1) << c.reason;
        const std::string first = "poolstat: " + c.reason + "\n";
        // Compares a prefix as long as reason and usage together, so the reason has to come first
        // and the usage right after it.
        EXPECT_EQ(p.failure.message.substr(0, first.size() + usage.size()), first + usage);
        EXPECT_EQ(p.failure.output, "");
    }
    // A value that is no number of its kind: its own message, no usage.
    const Parsed negative = parse({"pool", "-1"});
    // A minus followed by a digit gets as far as the cutoff check, while `-c' above is refused as
    // an unknown option.
    ASSERT_FALSE(negative.run);
    EXPECT_EQ(negative.failure.message, "Invalid cutoff point: `-1'\n");
    // The values lie just outside the limits: 0 and 101 for the pass mark, 0 and 32768 for the
    // questions. The twenty nines do not fit 64 bits and must still give the out-of-range message,
    // not a wrapped number.
    const std::pair<std::vector<std::string>, std::string> values[] = {
        {{"--weakest=-2", "pool"}, "Invalid number of weakest questions: `-2'\n"},
        {{"--pass", "0", "pool"}, "Invalid pass mark: `0'\n"},
        {{"--pass", "101", "pool"}, "Invalid pass mark: `101'\n"},
        {{"--pass=7x", "pool"}, "Invalid pass mark: `7x'\n"},
        {{"--questions", "0", "pool"}, "Invalid number of questions: `0'\n"},
        {{"--questions", "32768", "pool"},
         "Invalid number of questions: `32768': out of range, a pool holds at most 32767 questions\n"},
        {{"--questions", "99999999999999999999", "pool"},
         "Invalid number of questions: `99999999999999999999': out of range, a pool holds at most 32767 questions\n"},
        {{"--questions=", "pool"}, "Invalid number of questions: `'\n"},
        {{"--questions=-3", "pool"}, "Invalid number of questions: `-3'\n"},
    };
    for (const auto& [words, message] : values) {
        const Parsed p = parse(words);
        ASSERT_FALSE(p.run) << message;
        EXPECT_EQ(p.failure.status, 1) << message;
        EXPECT_EQ(p.failure.message, message);
    }
}

TEST(PoolstatOptions, HelpNeedsNoName) {
    const Parsed p = parse({"--help"});
    ASSERT_FALSE(p.run);
    EXPECT_EQ(p.failure.status, 0);
    // rfind from position 0 can match only at the start, so this asks whether the output begins
    // with the usage.
    EXPECT_EQ(p.failure.output.rfind("Usage:\n\n   poolstat [--csv]", 0), 0u) << p.failure.output;
}

TEST(ParseWeakest, DigitsOnlyAndLargeValuesMeanAll) {
    // A number too large to hold becomes 32768, one more than the 32767 questions a pool can have,
    // so it still means all of them.
    const std::pair<const char*, std::size_t> accepted[] = {
        {"0", 0}, {"10", 10}, {"007", 7}, {"32767", 32767}, {"99999999999999999999999", 32768},
    };
    for (const auto& [value, want] : accepted) {
        std::size_t count = 99;
        EXPECT_TRUE(parse_weakest(value, count)) << value;
        EXPECT_EQ(count, want) << value;
    }
    for (const char* value : {"", "-1", "+3", " 3", "3x", "abc"}) {
        // 99 is a marker: a refused value must leave the caller's count as it was.
        std::size_t count = 99;
        EXPECT_FALSE(parse_weakest(value, count)) << value;
        EXPECT_EQ(count, 99u) << value;
    }
}

}  // namespace
