#include "poolstat/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Split {
    bool ok = false;
    Options options;
};

Split split(std::vector<std::string> args) {
    args.insert(args.begin(), "poolstat");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Split result;
    result.ok = split_command_line(static_cast<int>(args.size()), argv.data(), result.options);
    return result;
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
        const Split s = split(c.args);
        ASSERT_TRUE(s.ok) << c.args[0];
        EXPECT_EQ(s.options.csv, c.csv) << c.args[0];
        EXPECT_EQ(text(s.options.weakest_text), c.weakest) << c.args[0];
        EXPECT_EQ(text(s.options.name), c.name) << c.args[0];
        EXPECT_EQ(text(s.options.cutoff_text), c.cutoff) << c.args[0];
    }
}

TEST(SplitCommandLine, RefusesWhatDoesNotFitTheUsage) {
    const std::vector<std::vector<std::string>> refused = {
        {}, {"pool", "5", "extra"}, {"--csv"}, {"--bogus", "pool"}, {"-c", "pool"}, {"--weakest"},
        {"--weakest", "3"},
    };
    for (const auto& args : refused) EXPECT_FALSE(split(args).ok) << args.size();
}

TEST(SplitCommandLine, HelpNeedsNoName) {
    const Split s = split({"--help"});
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.options.help);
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
