#include "poolstat/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options point into `args`, which must outlive them.
bool split(std::vector<std::string>& args, Options& options) {
    args.insert(args.begin(), "poolstat");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return split_command_line(static_cast<int>(args.size()), argv.data(), options);
}

std::string text(const char* value) { return value ? value : "(none)"; }

TEST(SplitCommandLine, OptionsComeFirstAndTheRestIsNameAndCutoff) {
    struct Case {
        std::vector<std::string> args;
        bool csv;
        std::string weakest, name, cutoff;
    };
    const Case cases[] = {
        {{"pool"}, false, "(none)", "pool", "(none)"},
        {{"pool", "7"}, false, "(none)", "pool", "7"},
        {{"--csv", "pool"}, true, "(none)", "pool", "(none)"},
        {{"--weakest", "3", "pool", "2"}, false, "3", "pool", "2"},
        {{"--weakest=0", "--csv", "pool"}, true, "0", "pool", "(none)"},
        // A negative cutoff is the cutoff check's business, not an unknown option.
        {{"pool", "-1"}, false, "(none)", "pool", "-1"},
        // Options end at the first name, and "--" lets a name start with a dash.
        {{"pool", "--csv"}, false, "(none)", "pool", "--csv"},
        {{"--", "--csv"}, false, "(none)", "--csv", "(none)"},
        {{"-"}, false, "(none)", "-", "(none)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        Options options;
        ASSERT_TRUE(split(args, options)) << c.args[0];
        EXPECT_EQ(options.csv, c.csv) << c.args[0];
        EXPECT_EQ(text(options.weakest_text), c.weakest) << c.args[0];
        EXPECT_EQ(text(options.name), c.name) << c.args[0];
        EXPECT_EQ(text(options.cutoff_text), c.cutoff) << c.args[0];
    }
}

TEST(SplitCommandLine, RefusesWhatDoesNotFitTheUsage) {
    const std::vector<std::vector<std::string>> refused = {
        {}, {"pool", "5", "extra"}, {"--csv"}, {"--bogus", "pool"}, {"-c", "pool"}, {"--weakest"},
        {"--weakest", "3"},
    };
    for (const auto& refused_args : refused) {
        std::vector<std::string> args = refused_args;
        Options options;
        EXPECT_FALSE(split(args, options)) << refused_args.size();
    }
}

TEST(SplitCommandLine, HelpNeedsNoName) {
    std::vector<std::string> args = {"--help"};
    Options options;
    EXPECT_TRUE(split(args, options));
    EXPECT_TRUE(options.help);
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
