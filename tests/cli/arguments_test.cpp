// The one reading of a command line, by a small program's table: where options may
// stand, how values follow them, which words are names, and what a call that does not
// run the program ends with.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace {

enum DemoOption { kFlag, kValue, kColour, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--flag", 'f', false, "  -f, --flag      a flag\n"},
    {"--value", 0, true, "  --value V       a value\n"},
    {"--colour", 0, true, "  --colour C      only with --help\n", true, "a colour"},
    {"--help", 'h', false, "  -h, --help      this text\n", true},
    {"--version", 0, false, "  --version       the version\n", true},
};

CommandLineRules demo_rules() {
    return {
        .program = "demo",
        .options = kOptions,
        .usage = "Usage: %s NAME [NAME]\n",
        .help_gap = "\n",
        .usage_end = "That is all for %s.\n",
        .least_names = 1,
        .most_names = 2,
        .missing_names = "NAME is needed",
        .extra_names = "too many arguments",
        .unknown_words_are_names = false,
        .usage_on_standard_error = true,
        .wrong_call_status = 9,
    };
}

const std::string kUsage = "Usage: demo NAME [NAME]\n  -f, --flag      a flag\n  --value V       a value\nThat is all for %s.\n";
const std::string kHelpText = "Usage: demo NAME [NAME]\n  -f, --flag      a flag\n  --value V       a value\n\n"
                              "  --colour C      only with --help\n  -h, --help      this text\n"
                              "  --version       the version\nThat is all for %s.\n";

// What a reading gave. The line's names and values point into `words`, as a program's
// point into its argv: a Read is filled in place and never copied.
struct Read {
    Read() = default;
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;
    std::vector<std::string> words;
    bool run = false;
    CommandLine line;
    Failure failure;
};

void read(const CommandLineRules& rules, std::vector<std::string> words, Read& got) {
    got.words = std::move(words);
    got.words.insert(got.words.begin(), "demo");
    std::vector<char*> argv;
    for (std::string& word : got.words) argv.push_back(word.data());
    got.run = read_command_line(rules, static_cast<int>(argv.size()), argv.data(), got.line, &got.failure);
}

std::string joined(const std::vector<const char*>& names) {
    std::string text;
    for (const char* name : names) text += std::string("[") + name + "]";
    return text;
}

std::string or_none(const char* value) { return value == nullptr ? "(none)" : value; }

TEST(ReadCommandLine, OptionsBeforeOrAfterTheNamesWithTheirValuesInEitherForm) {
    const struct {
        std::vector<std::string> words;
        std::string names;
        bool flag;
        std::string value, colour;
    } cases[] = {
        {{"a"}, "[a]", false, "(none)", "(none)"},
        {{"a", "--flag"}, "[a]", true, "(none)", "(none)"},
        {{"--flag", "a", "b"}, "[a][b]", true, "(none)", "(none)"},
        {{"-f", "a"}, "[a]", true, "(none)", "(none)"},
        {{"--value", "3", "a"}, "[a]", false, "3", "(none)"},
        {{"a", "--value=3"}, "[a]", false, "3", "(none)"},
        {{"--value=", "a"}, "[a]", false, "", "(none)"},
        {{"--value=x=y", "a"}, "[a]", false, "x=y", "(none)"},
        {{"--value", "1", "a", "--value", "2"}, "[a]", false, "2", "(none)"},
        // The word after an option that takes a value is its value, whatever it looks like.
        {{"--value", "--flag", "a"}, "[a]", false, "--flag", "(none)"},
        {{"--colour", "red", "a"}, "[a]", false, "(none)", "red"},
        // "--" ends the options; "-" alone and a negative number are names.
        {{"--", "--flag", "-f"}, "[--flag][-f]", false, "(none)", "(none)"},
        {{"a", "--", "--value"}, "[a][--value]", false, "(none)", "(none)"},
        {{"a", "-3"}, "[a][-3]", false, "(none)", "(none)"},
        {{"-0x", "--flag"}, "[-0x]", true, "(none)", "(none)"},
        {{"-"}, "[-]", false, "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        const std::string call = described_call(c.words);
        Read got;
        read(demo_rules(), c.words, got);
        ASSERT_TRUE(got.run) << call << ": " << got.failure.message;
        EXPECT_EQ(joined(got.line.names), c.names) << call;
        EXPECT_EQ(got.line.has(kFlag), c.flag) << call;
        EXPECT_EQ(or_none(got.line.value(kValue)), c.value) << call;
        EXPECT_EQ(got.line.has(kValue), c.value != "(none)") << call;
        EXPECT_EQ(or_none(got.line.value(kColour)), c.colour) << call;
    }
}

TEST(ReadCommandLine, AWrongCallSaysWhatIsWrongAndShowsTheUsage) {
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{}, "NAME is needed"},
        {{"--flag"}, "NAME is needed"},
        {{"a", "b", "c"}, "too many arguments"},
        {{"--bogus", "a"}, "unknown option `--bogus'"},
        {{"a", "-x"}, "unknown option `-x'"},
        {{"-fx", "a"}, "unknown option `-fx'"},
        {{"--flag=yes", "a"}, "unknown option `--flag=yes'"},
        {{"--fla", "a"}, "unknown option `--fla'"},
        {{"a", "--value"}, "--value needs a value"},
        {{"--colour=", "a"}, "--colour needs a colour"},
        {{"--colour", "", "a"}, "--colour needs a colour"},
        // The first fault found is the one told, and --help after it does not help.
        {{"--bogus", "--value", "--help"}, "unknown option `--bogus'"},
        // Control characters of a word show as \xHH.
        {{"--\x1b]2;x\a", "a"}, "unknown option `--\\x1B]2;x\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Read got;
        read(demo_rules(), c.words, got);
        ASSERT_FALSE(got.run);
        EXPECT_EQ(got.failure.status, 9);
        EXPECT_EQ(got.failure.message, "demo: " + c.reason + "\n" + kUsage);
        EXPECT_EQ(got.failure.output, "");
    }
}

TEST(ReadCommandLine, HelpAndVersionEndTheReadingWithTheirTextWhereverTheyStand) {
    const struct {
        std::vector<std::string> words;
        std::string output;
    } cases[] = {
        {{"--help"}, kHelpText},
        {{"-h", "a", "b", "c"}, kHelpText},
        {{"a", "--help", "--bogus"}, kHelpText},
        {{"--version", "--help"}, "demo (pool-study) " POOL_STUDY_VERSION "\n"},
        {{"a", "b", "c", "--version"}, "demo (pool-study) " POOL_STUDY_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front());
        Read got;
        read(demo_rules(), c.words, got);
        ASSERT_FALSE(got.run);
        EXPECT_EQ(got.failure.status, 0);
        EXPECT_EQ(got.failure.message, "");
        EXPECT_EQ(got.failure.output, c.output);
    }
    Read after_dashes;
    read(demo_rules(), {"--", "--help"}, after_dashes);
    EXPECT_TRUE(after_dashes.run);
    EXPECT_EQ(joined(after_dashes.line.names), "[--help]");
}

TEST(ReadCommandLine, AProgramThatTakesEveryOtherWordForANameAndShowsItsUsageOnStandardOutput) {
    CommandLineRules rules = demo_rules();
    rules.unknown_words_are_names = true;
    rules.usage_on_standard_error = false;
    rules.missing_names = nullptr;
    rules.extra_names = nullptr;
    const struct {
        std::vector<std::string> words;
        std::string names;
        bool flag;
    } cases[] = {
        {{"-x"}, "[-x]", false},
        {{"--bogus", "-f"}, "[--bogus]", true},
        {{"--flag=yes"}, "[--flag=yes]", false},
        {{"--", "-f"}, "[-f]", false},
    };
    for (const auto& c : cases) {
        Read got;
        read(rules, c.words, got);
        ASSERT_TRUE(got.run) << c.names;
        EXPECT_EQ(joined(got.line.names), c.names);
        EXPECT_EQ(got.line.has(kFlag), c.flag) << c.names;
    }
    // A wrong count: the usage alone, on standard output.
    for (const std::vector<std::string>& words : {std::vector<std::string>{}, {"a", "b", "c"}}) {
        Read got;
        read(rules, words, got);
        ASSERT_FALSE(got.run);
        EXPECT_EQ(got.failure.status, 9);
        EXPECT_EQ(got.failure.message, "");
        EXPECT_EQ(got.failure.output, kUsage);
    }
    // A fault the program finds itself: its line on standard error, the usage on standard output.
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    Failure failure;
    EXPECT_FALSE(wrong_call(rules, 1, argv, "NAME looks odd", &failure));
    EXPECT_EQ(failure.message, "demo: NAME looks odd\n");
    EXPECT_EQ(failure.output, kUsage);
}

TEST(UsageText, NamesTheProgramAsStartedWithItsControlCharactersShownSafely) {
    const CommandLineRules rules = demo_rules();
    EXPECT_EQ(usage_text(rules, "/usr/bin/demo\x1b"), "Usage: /usr/bin/demo\\x1B NAME [NAME]\n"
                                                      "  -f, --flag      a flag\n  --value V       a value\n"
                                                      "That is all for %s.\n");
    EXPECT_EQ(program_as_started(rules, 0, nullptr), std::string("demo"));
    char name[] = "./demo";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(program_as_started(rules, 1, argv), std::string("./demo"));
}

}  // namespace
