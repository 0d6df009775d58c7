// poolexam's command line and the values of its options.
#include "poolexam/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/command_line.h"

namespace {

using Parsed = ReadArguments<ExamArguments>;

Parsed parse(std::vector<std::string> words) {
    return read_arguments<ExamArguments>(read_exam_arguments, "poolexam", std::move(words));
}

std::string seed_of(const ExamArguments& args) { return args.seed ? std::to_string(*args.seed) : "-"; }

TEST(ExamArguments, OptionsWithValuesInBothFormsAndOneNameInAnyOrder) {
    struct Case {
        std::vector<std::string> words;
        std::size_t questions;
        int pass;
        std::string seed, name;
        int minutes = 0;
        bool shuffle = true;
    };
    const Case cases[] = {
        {{"pool"}, 0, 74, "-", "pool"},
        {{"--questions", "35", "--pass=80", "--seed", "7", "pool.txt"}, 35, 80, "7", "pool.txt"},
        {{"pool", "--pass", "60"}, 0, 60, "-", "pool"},
        {{"--pass", "70", "pool", "--pass", "60"}, 0, 60, "-", "pool"},
        {{"pool", "--seed=0"}, 0, 74, "0", "pool"},
        {{"--", "--pass"}, 0, 74, "-", "--pass"},
        {{"-"}, 0, 74, "-", "-"},
        {{"--minutes", "45", "pool"}, 0, 74, "-", "pool", 45},
        {{"pool", "--no-shuffle", "--minutes=1"}, 0, 74, "-", "pool", 1, false},
        {{"--questions=32767", "pool"}, 32767, 74, "-", "pool"},
    };
    for (const Case& c : cases) {
        const std::string call = described_call(c.words);
        const Parsed p = parse(c.words);
        ASSERT_TRUE(p.run) << call << ": " << p.failure.message;
        EXPECT_EQ(p.args.questions, c.questions) << call;
        EXPECT_EQ(p.args.pass_percent, c.pass) << call;
        EXPECT_EQ(seed_of(p.args), c.seed) << call;
        EXPECT_EQ(p.args.name, c.name) << call;
        EXPECT_EQ(p.args.minutes, c.minutes) << call;
        EXPECT_EQ(p.args.shuffle, c.shuffle) << call;
    }
}

TEST(ExamArguments, AWrongCallOrAValueOutOfRangeEndsBeforeAnyFileIsOpened) {
    const std::string usage = "Usage:\n\n   poolexam [--questions N] [--pass PERCENT] [--minutes M] [--no-shuffle] [--seed S]\n"
                              "            pool.idx\n";
    struct Case {
        std::vector<std::string> words;
        std::string message;  // its first line; a wrong call's usage follows it
        bool usage_follows;
    };
    const Case cases[] = {
        {{}, "poolexam: pool.idx is needed\n", true},
        {{"pool", "extra"}, "poolexam: too many arguments\n", true},
        {{"--passes", "60", "pool"}, "poolexam: unknown option `--passes'\n", true},
        {{"--cutoff=2", "pool"}, "poolexam: unknown option `--cutoff=2'\n", true},
        {{"pool", "--seed"}, "poolexam: --seed needs a value\n", true},
        {{"--questions"}, "poolexam: --questions needs a value\n", true},
        {{"--seed=", "pool"}, "Invalid seed: `'\n", false},
        {{"pool", "--pass"}, "poolexam: --pass needs a value\n", true},
        {{"--pass=", "pool"}, "poolexam: --pass needs a value\n", true},
        {{"pool", "--minutes", ""}, "poolexam: --minutes needs a value\n", true},
        {{"--questions", "0", "pool"}, "Invalid number of questions: `0'\n", false},
        // A count no pool can hold says so, not that the pool holds fewer.
        {{"--questions", "32768", "pool"},
         "Invalid number of questions: `32768': out of range, a pool holds at most 32767 questions\n", false},
        {{"--questions=99999999999999999999", "pool"},
         "Invalid number of questions: `99999999999999999999': out of range, a pool holds at most 32767 questions\n",
         false},
        {{"--minutes", "0", "pool"}, "Invalid time limit: `0'\n", false},
        {{"--minutes", "1000", "pool"}, "Invalid time limit: `1000'\n", false},
        {{"--minutes", "1.5", "pool"}, "Invalid time limit: `1.5'\n", false},
        {{"pool", "--pass=101"}, "Invalid pass mark: `101'\n", false},
        {{"--seed", "-1", "pool"}, "Invalid seed: `-1'\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Parsed p = parse(c.words);
        ASSERT_FALSE(p.run);
        EXPECT_EQ(p.failure.status, 1);
        EXPECT_EQ(p.failure.message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(p.failure.message.size() > c.message.size(), c.usage_follows);
        if (c.usage_follows) {
            EXPECT_EQ(p.failure.message.substr(c.message.size(), usage.size()), usage);
        }
        EXPECT_EQ(p.failure.output, "");
    }
    const Parsed help = parse({"--help", "--bogus"});
    ASSERT_FALSE(help.run);
    EXPECT_EQ(help.failure.status, 0);
    EXPECT_EQ(help.failure.output.substr(0, usage.size()), usage);
}

TEST(ExamArguments, MinutesAreWholeNumbersFromOneTo999) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"0", false},    {"100", true},   {"999", true},  {"1000", false},
        {"32767", false}, {"", false},  {"-1", false},   {"+5", false},  {" 5", false},
        {"5x", false}, {"99999999999", false},
    };
    for (const auto& [text, taken] : cases) {
        int minutes = 0;
        EXPECT_EQ(parse_minutes(text, minutes), taken) << text;
    }
    int minutes = 0;
    ASSERT_TRUE(parse_minutes("90", minutes));
    EXPECT_EQ(minutes, 90);
}

}  // namespace
