// study's command line: the options in any place, --topic's two forms, the words that
// end the options, and the checks of the cutoff and the seed before any file is opened.
#include "study/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace {

using Parsed = ReadArguments<StudyArguments>;

// The words are those after the program's name. The name goes in separately and comes back at the
// front of the option messages, but not of the cutoff and seed messages.
Parsed parse(std::vector<std::string> words) {
    return read_arguments<StudyArguments>(read_study_arguments, "study", std::move(words));
}

// Compared to the byte: a wrong call must print exactly this, and the --help output must begin
// with it, followed by an empty line.
const std::string kUsage =
    "Usage:\n\n   study pool.idx [cutoff]\n\n"
    "        pool.idx         - path/filename of index file\n"
    "        cutoff           - number of consecutive correct answers required\n"
    "                           to close a question\n";

TEST(StudyArguments, TopicMissedAndSeedBeforeOrAfterTheName) {
    struct Case {
        std::vector<std::string> words;
        std::string topic;  // "(none)" without --topic
        bool missed;
        std::string name;
        int cutoff;
        // 4294967295 must fit here beside -1, so this needs a long of more than 32 bits.
        long seed;  // -1 without --seed
    };
    // Rows without a second plain word expect 5, the cutoff used when none is given. 4294967295 is
    // the largest seed accepted; the test of wrong calls has the next number refused.
    const Case cases[] = {
        {{"pool"}, "(none)", false, "pool", 5, -1},
        {{"--topic", "OHM", "pool", "2"}, "OHM", false, "pool", 2, -1},
        {{"--topic=SAFE", "--missed", "pool"}, "SAFE", true, "pool", 5, -1},
        {{"pool", "--missed"}, "(none)", true, "pool", 5, -1},
        {{"pool", "3", "--topic", "OHM0"}, "OHM0", false, "pool", 3, -1},
        {{"--missed", "--", "-pool"}, "(none)", true, "-pool", 5, -1},
        // The word after --topic is its prefix even when it looks like an option.
        {{"--topic", "--missed", "pool"}, "--missed", false, "pool", 5, -1},
        {{"pool", "--seed", "4294967295"}, "(none)", false, "pool", 5, 4294967295},
        {{"--seed=0", "pool", "1"}, "(none)", false, "pool", 1, 0},
    };
    for (const Case& c : cases) {
        const std::string call = described_call(c.words);
        const Parsed p = parse(c.words);
        // A refused call ends the test here, with the refusal's own message, before args is
        // compared.
        ASSERT_TRUE(p.run) << call << ": " << p.failure.message;
        EXPECT_EQ(p.args.set.by_topic ? p.args.set.prefix : "(none)", c.topic) << call;
        EXPECT_EQ(p.args.set.missed, c.missed) << call;
        EXPECT_EQ(p.args.name, c.name) << call;
        EXPECT_EQ(p.args.cutoff, c.cutoff) << call;
        // Whether a seed is present is asked first, so --seed=0 gives 0 and stays distinct from a
        // call without a seed, which gives -1.
        EXPECT_EQ(p.args.seed ? static_cast<long>(*p.args.seed) : -1, c.seed) << call;
    }
}

TEST(StudyArguments, ShuffleBeforeOrAfterTheName) {
    EXPECT_FALSE(parse({"pool"}).args.shuffle);
    EXPECT_TRUE(parse({"--shuffle", "pool"}).args.shuffle);
    EXPECT_TRUE(parse({"pool", "2", "--shuffle"}).args.shuffle);
    // After two plain words the option must not count as a third, which would be a wrong call, and
    // must leave the cutoff as read.
    EXPECT_EQ(parse({"pool", "2", "--shuffle"}).args.cutoff, 2);
}

TEST(StudyArguments, AWrongCallShowsTheUsageOnStandardOutputAndABadValueItsMessage) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
        bool usage;  // the usage as output
    };
    // Several rows depend on which word is taken for what. In `--topic pool` the prefix takes the
    // only word, so no name is left and the usage appears without a message. In `-1 pool` the name
    // is `-1`, so `pool` fails as the cutoff. After `--`, `--missed` is a plain word and lands in
    // the cutoff's place.
    const Case cases[] = {
        {{}, "", true},
        {{"a", "b", "c"}, "", true},
        {{"--missed"}, "", true},
        {{"--topic", "pool"}, "", true},
        {{"--missed", "--topics", "OHM"}, "study: unknown option `--topics'\n", true},
        {{"pool", "--missed=yes"}, "study: unknown option `--missed=yes'\n", true},
        {{"--topic"}, "study: --topic needs the start of a question ID\n", true},
        {{"pool", "--topic"}, "study: --topic needs the start of a question ID\n", true},
        {{"--topic=", "pool"}, "study: --topic needs the start of a question ID\n", true},
        {{"--topic", "", "pool"}, "study: --topic needs the start of a question ID\n", true},
        // A negative cutoff is the cutoff check's, not an unknown option.
        {{"pool", "-3"}, "Invalid cutoff point: `-3'\n", false},
        {{"-1", "pool"}, "Invalid cutoff point: `pool'\n", false},
        {{"pool", "0"}, "Invalid cutoff point: `0'\n", false},
        {{"pool", "--", "--missed"}, "Invalid cutoff point: `--missed'\n", false},
        {{"pool", "--seed", "4294967296"}, "Invalid seed: `4294967296'\n", false},
        {{"pool", "--seed=-1"}, "Invalid seed: `-1'\n", false},
    };
    for (const Case& c : cases) {
        const std::string call = described_call(c.words);
        const Parsed p = parse(c.words);
        ASSERT_FALSE(p.run) << call;
        EXPECT_EQ(p.failure.status, 1) << call;
        EXPECT_EQ(p.failure.message, c.message) << call;
        // A bad value gives its message alone; the usage is output only when the call itself has
        // the wrong form.
        EXPECT_EQ(p.failure.output, c.usage ? kUsage : "") << call;
    }
    // --help stops the run even beside a valid name, but with status 0, unlike the refusals above.
    const Parsed help = parse({"pool", "--help"});
    ASSERT_FALSE(help.run);
    EXPECT_EQ(help.failure.status, 0);
    // One character more than the usage is compared, to take in the newline that makes the empty
    // line after it.
    EXPECT_EQ(help.failure.output.substr(0, kUsage.size() + 1), kUsage + "\n");
    EXPECT_NE(help.failure.output.find("--seed S"), std::string::npos) << help.failure.output;
}

}  // namespace
