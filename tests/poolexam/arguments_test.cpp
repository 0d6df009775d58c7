// poolexam's command line and the values of its options.
#include "poolexam/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool fits;
    ExamArguments args;
    std::vector<std::string> words;  // the strings argv points into
};

void parse(std::vector<std::string> words, Parsed& parsed) {
    parsed.words = std::move(words);
    parsed.words.insert(parsed.words.begin(), "poolexam");
    std::vector<char*> argv;
    for (std::string& word : parsed.words) argv.push_back(word.data());
    parsed.fits = parse_exam_arguments(static_cast<int>(argv.size()), argv.data(), parsed.args);
}

std::string or_none(const char* text) { return text == nullptr ? "-" : text; }

TEST(ExamArguments, OptionsWithValuesInBothFormsThenOneName) {
    struct Case {
        std::vector<std::string> words;
        bool fits;
        std::string questions, pass, seed, name, unknown, without_value;
    };
    const Case cases[] = {
        {{"pool"}, true, "-", "-", "-", "pool", "", ""},
        {{"--questions", "35", "--pass=80", "--seed", "7", "pool.txt"}, true, "35", "80", "7", "pool.txt", "", ""},
        {{"--seed=", "pool"}, true, "-", "-", "", "pool", "", ""},
        {{"--pass", "70", "--pass", "60", "pool"}, true, "-", "60", "-", "pool", "", ""},
        {{"--", "--pass"}, true, "-", "-", "-", "--pass", "", ""},
        {{"-", }, true, "-", "-", "-", "-", "", ""},
        {{}, false, "-", "-", "-", "-", "", ""},
        {{"pool", "extra"}, false, "-", "-", "-", "-", "", ""},
        {{"pool", "--pass", "60"}, false, "-", "-", "-", "-", "", ""},
        {{"--passes", "60", "pool"}, true, "-", "-", "-", "-", "--passes", ""},
        {{"--cutoff=2", "pool"}, true, "-", "-", "-", "-", "--cutoff=2", ""},
        {{"--questions"}, true, "-", "-", "-", "-", "", "--questions"},
        {{"pool", "--seed"}, false, "-", "-", "-", "-", "", ""},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& w : c.words) call += " [" + w + "]";
        Parsed p;
        parse(c.words, p);
        EXPECT_EQ(p.fits, c.fits) << call;
        EXPECT_EQ(or_none(p.args.questions), c.questions) << call;
        EXPECT_EQ(or_none(p.args.pass), c.pass) << call;
        EXPECT_EQ(or_none(p.args.seed), c.seed) << call;
        EXPECT_EQ(or_none(p.args.name), c.name) << call;
        EXPECT_EQ(p.args.unknown, c.unknown) << call;
        EXPECT_EQ(p.args.without_value, c.without_value) << call;
    }
    Parsed help;
    parse({"--help", "--bogus"}, help);
    EXPECT_TRUE(help.args.help);
    EXPECT_EQ(help.args.unknown, "--bogus");
}

TEST(ExamArguments, ValuesAreWholeNumbersInTheirRange) {
    struct Case {
        const char* text;
        bool count, pass, seed;  // taken by each parser
    };
    const Case cases[] = {
        {"1", true, true, true},           {"0", false, false, true},         {"100", true, true, true},
        {"101", true, false, true},        {"35", true, true, true},          {"32767", true, false, true},
        {"99999999999", true, false, false}, {"4294967295", true, false, true}, {"4294967296", true, false, false},
        {"", false, false, false},         {"-1", false, false, false},       {"+5", false, false, false},
        {" 5", false, false, false},       {"5x", false, false, false},       {"74%", false, false, false},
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
    ASSERT_TRUE(parse_question_count("99999999999", count));
    EXPECT_GT(count, 32767u) << "more than any pool holds, and no smaller";
}

}  // namespace
