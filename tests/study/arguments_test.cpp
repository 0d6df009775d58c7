// study's command line: the options before NAME, --topic's two forms, and the words
// that end the options.
#include "study/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool fits;
    StudyArguments args;
};

Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "study");
    static std::vector<std::string> kept;  // argv's strings must outlive the parse
    kept = words;
    std::vector<char*> argv;
    for (std::string& word : kept) argv.push_back(word.data());
    Parsed parsed;
    parsed.fits = parse_study_arguments(static_cast<int>(argv.size()), argv.data(), parsed.args);
    return parsed;
}

std::string or_none(const char* text) { return text == nullptr ? "(none)" : text; }

TEST(StudyArguments, TopicAndMissedComeBeforeTheNameInEitherForm) {
    struct Case {
        std::vector<std::string> words;
        bool fits;
        std::string topic, name, cutoff;
        bool missed, topic_without_prefix;
    };
    const Case cases[] = {
        {{"pool"}, true, "(none)", "pool", "(none)", false, false},
        {{"--topic", "E2B", "pool", "2"}, true, "E2B", "pool", "2", false, false},
        {{"--topic=E2", "--missed", "pool"}, true, "E2", "pool", "(none)", true, false},
        {{"--missed", "--", "-pool"}, true, "(none)", "-pool", "(none)", true, false},
        // The word after --topic is its prefix even when it looks like an option.
        {{"--topic", "--missed", "pool"}, true, "--missed", "pool", "(none)", false, false},
        // After NAME nothing is an option: the cutoff check sees the word.
        {{"pool", "--missed"}, true, "(none)", "pool", "--missed", false, false},
        {{"--topic", "pool"}, false, "pool", "(none)", "(none)", false, false},
        {{"--missed"}, false, "(none)", "(none)", "(none)", true, false},
        {{"pool", "--topic"}, true, "(none)", "pool", "--topic", false, false},
        {{"--topic"}, true, "(none)", "(none)", "(none)", false, true},
        {{"--topic=", "pool"}, true, "", "(none)", "(none)", false, true},
        {{"--topic", "", "pool"}, true, "", "(none)", "(none)", false, true},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& w : c.words) call += " [" + w + "]";
        const Parsed p = parse(c.words);
        EXPECT_EQ(p.fits, c.fits) << call;
        EXPECT_EQ(or_none(p.args.topic), c.topic) << call;
        EXPECT_EQ(p.args.missed, c.missed) << call;
        EXPECT_EQ(p.args.topic_without_prefix, c.topic_without_prefix) << call;
        EXPECT_EQ(or_none(p.args.name), c.name) << call;
        EXPECT_EQ(or_none(p.args.cutoff), c.cutoff) << call;
        EXPECT_EQ(p.args.unknown, "") << call;
    }
}

TEST(StudyArguments, TheSeedComesBeforeTheNameInEitherFormAndIsAWholeNumber) {
    struct Case {
        std::vector<std::string> words;
        bool fits;
        std::string seed, name;
        bool without_value;
    };
    const Case cases[] = {
        {{"--seed", "42", "pool"}, true, "42", "pool", false},
        {{"--seed=0", "--missed", "pool", "3"}, true, "0", "pool", false},
        {{"--seed"}, true, "(none)", "(none)", true},
        // After NAME nothing is an option: the word is the cutoff.
        {{"pool", "--seed"}, true, "(none)", "pool", false},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& w : c.words) call += " [" + w + "]";
        const Parsed p = parse(c.words);
        EXPECT_EQ(p.fits, c.fits) << call;
        EXPECT_EQ(or_none(p.args.seed), c.seed) << call;
        EXPECT_EQ(or_none(p.args.name), c.name) << call;
        EXPECT_EQ(p.args.seed_without_value, c.without_value) << call;
    }
    struct Value {
        const char* text;
        bool taken;
        std::uint32_t seed;
    };
    for (const Value& v : {Value{"0", true, 0}, Value{"4294967295", true, 4294967295u}, Value{"4294967296", false, 0},
                           Value{"-1", false, 0}, Value{"12x", false, 0}, Value{"", false, 0}, Value{" 7", false, 0}}) {
        std::uint32_t seed = 0;
        EXPECT_EQ(parse_drill_seed(v.text, seed), v.taken) << v.text;
        if (v.taken) EXPECT_EQ(seed, v.seed) << v.text;
    }
}

TEST(StudyArguments, AnUnknownOptionIsKeptWhateverElseIsWrong) {
    const Parsed p = parse({"--missed", "--topics", "E2"});
    EXPECT_TRUE(p.fits);
    EXPECT_EQ(p.args.unknown, "--topics");
}

}  // namespace
